// Spawned effect systems: where they go, who owns them, how long they run and what happens when they finish.
#include "engine/effects/EffectsTestTypes.h"
#include "StandIn/Objects.h"
#include "engine/framework/FrameworkTestWorld.h"

#include "GameFramework/WorldSettings.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

using namespace FrameworkTest;

namespace
{
	constexpr float FrameTime = 0.1f;

	UNiagaraSystem* MakeSystem(float Duration, bool bLooping = false)
	{
		UNiagaraSystem* System = NewObject<UNiagaraSystem>();
		System->Duration = Duration;
		System->bLooping = bLooping;
		return System;
	}

	struct FEffectsWorld : FTestWorld
	{
		FEffectsWorld() { Listener = World->SpawnActor<AEffectsTestListener>(); }

		UNiagaraComponent* SpawnSystem(UNiagaraSystem* System, bool bAutoDestroy = true, bool bAutoActivate = true)
		{
			UNiagaraComponent* Component = UNiagaraFunctionLibrary::SpawnSystemAtLocation(Listener, System, FVector(10.0, 20.0, 30.0),
				FRotator(0.0, 45.0, 0.0), FVector(2.0), bAutoDestroy, bAutoActivate);
			if (Component) { Component->OnSystemFinished.AddDynamic(Listener, &AEffectsTestListener::OnSystemFinished); }
			return Component;
		}

		void Frames(int32 Count)
		{
			for (int32 Index = 0; Index < Count; ++Index) { World->Tick(FrameTime); }
		}

		AEffectsTestListener* Listener = nullptr;
	};
}

TEST(NiagaraSpawn, SystemIsPlacedInTheWorldAndOwnedByItsSettings)
{
	FEffectsWorld W;
	AFrameworkTestActor* Parent = W.Spawn<AFrameworkTestActor>(TEXT("Parent"), FVector(500.0, 0.0, 0.0));
	UNiagaraSystem* System = MakeSystem(1.0f);
	UNiagaraComponent* Component = UNiagaraFunctionLibrary::SpawnSystemAtLocation(Parent, System, FVector(10.0, 20.0, 30.0), FRotator(0.0, 45.0, 0.0), FVector(2.0));
	ASSERT_NE(Component, nullptr);
	EXPECT_EQ(Component->GetOwner(), W->GetWorldSettings());
	EXPECT_EQ(Component->GetWorld(), W.World);
	EXPECT_EQ(Component->GetAttachParent(), nullptr);
	EXPECT_TRUE(Component->IsRegistered());
	EXPECT_TRUE(Component->IsActive());
	EXPECT_TRUE(Component->bAutoDestroy);
	EXPECT_EQ(Component->GetAsset(), System);
	EXPECT_TRUE(Component->IsUsingAbsoluteLocation() && Component->IsUsingAbsoluteRotation() && Component->IsUsingAbsoluteScale());
	EXPECT_TRUE(Component->GetComponentLocation().Equals(FVector(10.0, 20.0, 30.0), 1e-9));
	EXPECT_TRUE(Component->GetComponentRotation().Equals(FRotator(0.0, 45.0, 0.0), 1e-6));
	EXPECT_TRUE(Component->GetComponentScale().Equals(FVector(2.0), 1e-9));

	// Nothing ties it to the caller: moving or destroying the context leaves it be.
	Parent->SetActorLocation(FVector::ZeroVector);
	Parent->Destroy();
	W.Frames(1);
	EXPECT_TRUE(IsValid(Component));
	EXPECT_TRUE(Component->GetComponentLocation().Equals(FVector(10.0, 20.0, 30.0), 1e-9));
}

TEST(NiagaraSpawn, OneShotSystemFinishesOnceAtTheEndOfItsDuration)
{
	struct FCase
	{
		const char* Name;
		bool bAutoDestroy;
	};
	const FCase Cases[] = {{"AutoDestroy", true}, {"Kept", false}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FEffectsWorld W;
		UNiagaraComponent* Component = W.SpawnSystem(MakeSystem(0.25f), Case.bAutoDestroy);
		ASSERT_NE(Component, nullptr);
		// Destroyed inside a frame, it is freed at that frame's end: only a weak pointer may look afterwards.
		const TWeakObjectPtr<UNiagaraComponent> Weak(Component);
		W.Frames(2);
		EXPECT_TRUE(Component->IsActive());
		EXPECT_TRUE(W.Listener->Finished.IsEmpty());

		W.Frames(1);
		ASSERT_EQ(W.Listener->Finished.Num(), 1);
		EXPECT_EQ(W.Listener->Finished[0], Component);
		W.Listener->Finished.Empty();
		if (Case.bAutoDestroy)
		{
			EXPECT_FALSE(Weak.IsValid());
			EXPECT_EQ(W->GetWorldSettings()->GetComponentByClass(UNiagaraComponent::StaticClass()), nullptr);
			W.Frames(5);
			EXPECT_TRUE(W.Listener->Finished.IsEmpty());
			continue;
		}
		ASSERT_TRUE(Weak.IsValid());
		EXPECT_FALSE(Component->IsActive());
		W.Frames(5);
		EXPECT_TRUE(W.Listener->Finished.IsEmpty());

		// Activating again runs it from the start.
		Component->Activate(true);
		W.Frames(2);
		EXPECT_TRUE(W.Listener->Finished.IsEmpty());
		W.Frames(1);
		EXPECT_EQ(W.Listener->Finished.Num(), 1);
	}
}

TEST(NiagaraSpawn, LoopingSystemRunsUntilDeactivated)
{
	FEffectsWorld W;
	UNiagaraComponent* Component = W.SpawnSystem(MakeSystem(0.1f, true));
	ASSERT_NE(Component, nullptr);
	W.Frames(30);
	EXPECT_TRUE(IsValid(Component));
	EXPECT_TRUE(Component->IsActive());
	EXPECT_TRUE(W.Listener->Finished.IsEmpty());

	W.Listener->bDeactivateAgain = true;
	Component->Deactivate();
	EXPECT_EQ(W.Listener->Finished.Num(), 1);
	EXPECT_FALSE(IsValid(Component));
	W.Frames(1);
	EXPECT_EQ(W.Listener->Finished.Num(), 1);
}

TEST(NiagaraSpawn, SystemSpawnedInactiveWaitsForActivation)
{
	FEffectsWorld W;
	UNiagaraComponent* Component = W.SpawnSystem(MakeSystem(0.15f), true, false);
	ASSERT_NE(Component, nullptr);
	const TWeakObjectPtr<UNiagaraComponent> Weak(Component);
	EXPECT_FALSE(Component->IsActive());
	Component->Deactivate();
	W.Frames(10);
	ASSERT_TRUE(Weak.IsValid());
	EXPECT_TRUE(W.Listener->Finished.IsEmpty());

	Component->Activate();
	W.Frames(2);
	EXPECT_EQ(W.Listener->Finished.Num(), 1);
	EXPECT_FALSE(Weak.IsValid());
}

TEST(NiagaraSpawn, NothingSpawnsWithoutATemplateAWorldOrAViewer)
{
	FEffectsWorld W;
	UNiagaraSystem* System = MakeSystem(1.0f);
	EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAtLocation(W.Listener, nullptr, FVector::ZeroVector), nullptr);
	EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAtLocation(nullptr, System, FVector::ZeroVector), nullptr);
	EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAtLocation(System, System, FVector::ZeroVector), nullptr);

	// Without a local player nothing would ever see it: culled, unless the caller skips the check.
	W->GetFirstPlayerController()->Destroy();
	EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAtLocation(W.Listener, System, FVector::ZeroVector), nullptr);
	UNiagaraComponent* Unchecked = UNiagaraFunctionLibrary::SpawnSystemAtLocation(W.Listener, System, FVector::ZeroVector, FRotator::ZeroRotator,
		FVector(1.f), true, true, ENCPoolMethod::None, false);
	ASSERT_NE(Unchecked, nullptr);
	EXPECT_TRUE(Unchecked->IsActive());
}

TEST(NiagaraSpawn, SystemAssetsLoadByPath)
{
	UNiagaraSystem* System = NewObject<UNiagaraSystem>(CreatePackage(TEXT("/Game/FX/NS_TestBurst")), FName(TEXT("NS_TestBurst")));
	UE::StandIn::RegisterAsset(TEXT("/Game/FX/NS_TestBurst.NS_TestBurst"), System);
	const TCHAR* Paths[] = {
		TEXT("/Game/FX/NS_TestBurst.NS_TestBurst"),
		TEXT("/Game/FX/NS_TestBurst"),
		TEXT("NiagaraSystem'/Game/FX/NS_TestBurst.NS_TestBurst'"),
		TEXT("/Script/Niagara.NiagaraSystem'/Game/FX/NS_TestBurst.NS_TestBurst'"),
	};
	for (const TCHAR* Path : Paths) { EXPECT_EQ(LoadObject<UNiagaraSystem>(nullptr, Path), System) << Path; }
	EXPECT_EQ(LoadObject<UNiagaraComponent>(nullptr, Paths[0]), nullptr);
}
