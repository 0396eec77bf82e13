// Components made and destroyed while the game runs, and the text render component.
#include "engine/framework/FrameworkTestWorld.h"
#include "engine/physics/PhysicsTestTypes.h"

#include "Components/StaticMeshComponent.h"
#include "Components/TextRenderComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/StaticMesh.h"

#include <gtest/gtest.h>

using namespace FrameworkTest;

namespace
{
	bool TraceAlongX(UWorld* World, FHitResult& OutHit)
	{
		return World->LineTraceSingleByChannel(OutHit, FVector::ZeroVector, FVector(1000.0, 0.0, 0.0), ECC_Visibility);
	}
}

TEST(RuntimeComponents, StaticMeshMadeAtRunTimeCollidesOnlyOnceRegistered)
{
	FTestWorld W;
	AFrameworkTestActor* Owner = W.Spawn<AFrameworkTestActor>(TEXT("Owner"));
	UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Owner);
	EXPECT_EQ(Mesh->GetOwner(), Owner);
	EXPECT_TRUE(Mesh->CastShadow);
	EXPECT_TRUE(Mesh->bCastDynamicShadow);
	ASSERT_TRUE(Mesh->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("StaticMesh'/Engine/BasicShapes/Cube.Cube'"))));
	Mesh->SetWorldLocation(FVector(300.0, 0.0, 0.0));
	Mesh->SetWorldScale3D(FVector(2.0));
	Mesh->SetWorldRotation(FRotator(0.0, 45.0, 0.0));

	FHitResult Hit;
	W->Tick(0.01f);
	EXPECT_FALSE(Mesh->IsRegistered());
	EXPECT_FALSE(Mesh->IsPhysicsStateCreated());
	EXPECT_FALSE(TraceAlongX(W.World, Hit));
	EXPECT_FALSE(Owner->GetComponentsBoundingBox().IsValid);
	EXPECT_FALSE(Mesh->HasBegunPlay());

	Mesh->RegisterComponent();
	EXPECT_TRUE(Mesh->IsRegistered());
	EXPECT_TRUE(Mesh->HasBegunPlay());
	ASSERT_TRUE(TraceAlongX(W.World, Hit));
	EXPECT_EQ(Hit.GetComponent(), Mesh);
	EXPECT_EQ(Hit.GetActor(), Owner);
	// A 200-unit cube turned 45 degrees meets the trace at its corner.
	EXPECT_NEAR(Hit.ImpactPoint.X, 300.0 - 100.0 * FMath::Sqrt(2.0), 1e-3);
	const FBox Bounds = Owner->GetComponentsBoundingBox();
	ASSERT_TRUE(Bounds.IsValid);
	EXPECT_NEAR(Bounds.Max.Y, 100.0 * FMath::Sqrt(2.0), 1e-6);
	EXPECT_NEAR(Bounds.Max.Z, 100.0, 1e-6);

	Mesh->DestroyComponent();
	EXPECT_FALSE(TraceAlongX(W.World, Hit));
	EXPECT_EQ(Owner->FindComponentByClass<UStaticMeshComponent>(), nullptr);
}

TEST(RuntimeComponents, DestroyedPrimitiveEndsItsOverlapsForTheOthers)
{
	FTestWorld W;
	APhysicsTestBox* Trigger = W->SpawnActor<APhysicsTestBox>(FVector::ZeroVector, FRotator::ZeroRotator);
	Trigger->Box->SetCollisionProfileName(FName(TEXT("OverlapAll")));
	Trigger->Box->SetBoxExtent(FVector(50.0));
	Trigger->Listen(Trigger->Box);
	APhysicsTestBall* Ball = W->SpawnActor<APhysicsTestBall>(FVector(10.0, 0.0, 0.0), FRotator::ZeroRotator);
	Ball->Listen(Ball->Sphere);
	W->Tick(0.01f);
	ASSERT_TRUE(Trigger->Box->IsOverlappingActor(Ball));

	USphereComponent* Sphere = Ball->Sphere;
	Sphere->DestroyComponent();
	EXPECT_EQ(Trigger->EndOthers, (TArray<AActor*>{Ball}));
	EXPECT_TRUE(Ball->EndOthers.IsEmpty());
	EXPECT_FALSE(Trigger->Box->IsOverlappingActor(Ball));
	EXPECT_FALSE(IsValid(Sphere));
	EXPECT_EQ(Ball->GetRootComponent(), nullptr);
	EXPECT_TRUE(Ball->GetOwnedComponents().IsEmpty());

	W->Tick(0.01f);
	EXPECT_EQ(Ball->Sphere, nullptr);
	EXPECT_EQ(Trigger->BeginOthers.Num(), 1);
	EXPECT_EQ(Trigger->EndOthers.Num(), 1);
}

TEST(RuntimeComponents, DestroyedMiddleComponentHandsItsChildrenOnOrLetsThemGo)
{
	struct FCase
	{
		const char* Name;
		bool bPromoteChildren;
		bool bLeafFollowsRoot;
	};
	const FCase Cases[] = {{"Promoted", true, true}, {"Detached", false, false}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FTestWorld W;
		AFrameworkTestActor* Actor = W.Spawn<AFrameworkTestActor>(TEXT("A"), FVector(0.0, 0.0, 100.0));
		UFrameworkTestComponent* Middle = NewObject<UFrameworkTestComponent>(Actor, FName(TEXT("Middle")));
		Middle->SetupAttachment(Actor->Comp);
		Middle->SetRelativeLocation(FVector(10.0, 0.0, 0.0));
		Middle->RegisterComponent();
		UFrameworkTestComponent* Leaf = NewObject<UFrameworkTestComponent>(Actor, FName(TEXT("Leaf")));
		Leaf->SetupAttachment(Middle);
		Leaf->SetRelativeLocation(FVector(0.0, 5.0, 0.0));
		Leaf->RegisterComponent();

		Middle->DestroyComponent(Case.bPromoteChildren);
		EXPECT_EQ(Leaf->GetAttachParent(), Case.bPromoteChildren ? static_cast<USceneComponent*>(Actor->Comp) : nullptr);
		EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(10.0, 5.0, 100.0), 1e-9));
		EXPECT_EQ(Actor->GetRootComponent(), Actor->Comp);
		EXPECT_FALSE(Actor->Comp->GetAttachChildren().Contains(Middle));

		Actor->SetActorLocation(FVector(0.0, 0.0, 200.0));
		const FVector Expected = Case.bLeafFollowsRoot ? FVector(10.0, 5.0, 200.0) : FVector(10.0, 5.0, 100.0);
		EXPECT_TRUE(Leaf->GetComponentLocation().Equals(Expected, 1e-9));
	}
}

TEST(RuntimeComponents, TextRenderTextIsReflectedAndSetByDesignerContent)
{
	FTestWorld W;
	AFrameworkTestActor* Owner = W.Spawn<AFrameworkTestActor>(TEXT("Owner"));
	UTextRenderComponent* Label = NewObject<UTextRenderComponent>(Owner);
	Label->RegisterComponent();
	EXPECT_TRUE(Label->Text.EqualTo(FText::FromString(TEXT("Text"))));
	EXPECT_FLOAT_EQ(Label->WorldSize, 26.0f);
	EXPECT_EQ(Label->TextRenderColor, FColor::White);
	EXPECT_EQ(Label->HorizontalAlignment, EHTA_Left);
	EXPECT_EQ(Label->VerticalAlignment, EVRTA_TextBottom);

	Label->SetText(FText::AsNumber(42));
	FText Read;
	ASSERT_TRUE(UE::Designer::GetValue(Label, TEXT("Text"), Read));
	EXPECT_EQ(Read.ToString(), TEXT("42"));
	ASSERT_TRUE(UE::Designer::Call(Label, TEXT("K2_SetText"), FText::FromString(TEXT("1.25 m"))));
	EXPECT_EQ(Label->Text.ToString(), TEXT("1.25 m"));
	ASSERT_TRUE(UE::Designer::SetValue(Label, TEXT("Text"), FText::FromString(TEXT("Carreau"))));
	EXPECT_EQ(Label->Text.ToString(), TEXT("Carreau"));
}

TEST(RuntimeComponents, ActorMarkedAsGarbageAloneTakesItsComponentsOutOfTheWorldWhenCollected)
{
	FTestWorld W;
	AFrameworkTestActor* Owner = W.Spawn<AFrameworkTestActor>(TEXT("Owner"));
	UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Owner);
	ASSERT_TRUE(Mesh->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("StaticMesh'/Engine/BasicShapes/Cube.Cube'"))));
	Mesh->SetWorldLocation(FVector(300.0, 0.0, 0.0));
	Mesh->RegisterComponent();
	const TWeakObjectPtr<UStaticMeshComponent> WeakMesh(Mesh);
	const TWeakObjectPtr<UFrameworkTestComponent> WeakComp(Owner->Comp);
	FHitResult Hit;
	ASSERT_TRUE(TraceAlongX(W.World, Hit));

	// Not destroyed, only marked: its components go with it, and the scene no longer finds the freed mesh.
	Owner->MarkAsGarbage();
	CollectGarbage();
	EXPECT_EQ(WeakMesh.Get(), nullptr);
	EXPECT_EQ(WeakComp.Get(), nullptr);
	EXPECT_FALSE(TraceAlongX(W.World, Hit));
	W->Tick(0.01f);
}
