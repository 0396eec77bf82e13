#include "engine/framework/FrameworkTestWorld.h"
#include "StandIn/Framework.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/LocalPlayer.h"
#include "Engine/Level.h"
#include <algorithm>
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <limits>

using namespace FrameworkTest;

TEST(FrameworkActors, DestroyLeavesAtOnceAndCollectionClearsReflectedReferences)
{
	FTestWorld W;
	AFrameworkTestActor* Holder = W.Spawn<AFrameworkTestActor>(TEXT("Holder"));
	AFrameworkTestActor* Target = W.Spawn<AFrameworkTestActor>(TEXT("Target"));
	AFrameworkTestActor* Other = W.Spawn<AFrameworkTestActor>(TEXT("Other"));
	UFrameworkTestComponent* TargetComp = Target->Comp;
	Holder->Ref = Target;
	Holder->Refs = {Other, Target, Other};
	Holder->WeakRef = Target;
	const TWeakObjectPtr<UFrameworkTestComponent> WeakComp(TargetComp);

	EXPECT_TRUE(Target->Destroy());
	EXPECT_FALSE(IsValid(Target));
	EXPECT_FALSE(IsValid(TargetComp));
	EXPECT_TRUE(Target->IsPendingKillPending());
	EXPECT_EQ(Holder->WeakRef.Get(), nullptr);
	EXPECT_EQ(WeakComp.Get(), nullptr);
	EXPECT_FALSE(TargetComp->IsRegistered());
	EXPECT_EQ(Target->DestroyedCalls, 1);
	EXPECT_EQ(Target->EndPlayReasons, std::vector<int>{EEndPlayReason::Destroyed});
	// Until the frame's collection the reflected references still hold the (garbage) object.
	EXPECT_EQ(Holder->Ref, Target);
	TArray<AActor*> Found;
	UGameplayStatics::GetAllActorsOfClass(Holder, AFrameworkTestActor::StaticClass(), Found);
	EXPECT_EQ(Found, (TArray<AActor*>{Holder, Other}));

	EXPECT_TRUE(Target->Destroy());
	EXPECT_EQ(Target->DestroyedCalls, 1);

	Log().clear();
	W->Tick(0.01f);
	EXPECT_EQ(Holder->Ref, nullptr);
	EXPECT_EQ(Holder->Refs, (TArray<AActor*>{Other, nullptr, Other}));
	EXPECT_TRUE(Holder->WeakRef.IsStale());
	EXPECT_EQ(std::count(Log().begin(), Log().end(), "Target.Freed"), 1);
	EXPECT_EQ(std::count(Log().begin(), Log().end(), "Target.Tick"), 0);
	EXPECT_EQ(W->GetCurrentLevel()->Actors.Find(Target), INDEX_NONE);
}

TEST(FrameworkActors, DestroyedActorsAreHarmlessToCallUntilCollected)
{
	FTestWorld W;
	AFrameworkTestActor* Actor = W.Spawn<AFrameworkTestActor>(TEXT("Gone"), FVector(10.0, 0.0, 0.0));
	Actor->Destroy();
	EXPECT_FALSE(Actor->HasActorBegunPlay());
	Actor->SetActorLocation(FVector(1.0, 2.0, 3.0));
	Actor->SetActorTickEnabled(true);
	Actor->Comp->RegisterComponent();
	EXPECT_FALSE(Actor->Comp->IsRegistered());
	EXPECT_EQ(Actor->FindComponentByClass<UFrameworkTestComponent>(), Actor->Comp);
	Actor->Comp->DestroyComponent();
	const TWeakObjectPtr<AFrameworkTestActor> Weak(Actor);
	Log().clear();
	W->Tick(0.01f);
	EXPECT_EQ(Log(), std::vector<std::string>{"Gone.Freed"});
	EXPECT_TRUE(Weak.IsStale());
}

TEST(FrameworkActors, SpawnRejectsWhatIsNotASpawnableActorClass)
{
	FTestWorld W;
	const int32 Before = W->GetActorCount();
	EXPECT_EQ(W->SpawnActor(nullptr), nullptr);
	EXPECT_EQ(W->SpawnActor(UStaticMesh::StaticClass()), nullptr);
	EXPECT_EQ(W->SpawnActor(AController::StaticClass()), nullptr);
	EXPECT_EQ(W->SpawnActor<AFrameworkTestActor>(UStaticMeshComponent::StaticClass()), nullptr);
	// A class of the wrong kind for the requested type spawns nothing the caller can see.
	EXPECT_EQ(W->SpawnActor<APawn>(AFrameworkTestActor::StaticClass()), nullptr);
	EXPECT_EQ(W->GetActorCount(), Before + 1);
	EXPECT_EQ(W->DestroyActor(nullptr), false);
}

TEST(FrameworkActors, SpawnRefusesATransformThatIsNotFinite)
{
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
	constexpr double Inf = std::numeric_limits<double>::infinity();
	const FTransform Transforms[] = {
		FTransform(FRotator::ZeroRotator, FVector(NaN, 0.0, 0.0)),
		FTransform(FRotator(0.0, Inf, 0.0), FVector::ZeroVector),
		FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(1.0, 1.0, -Inf)),
	};
	FTestWorld W;
	const int32 Before = W->GetActorCount();
	for (const FTransform& Transform : Transforms)
	{
		EXPECT_EQ(W->SpawnActor<AFrameworkTestActor>(AFrameworkTestActor::StaticClass(), Transform), nullptr);
	}
	EXPECT_EQ(W->GetActorCount(), Before);
	const FVector NotANumber(NaN, NaN, NaN);
	EXPECT_EQ(W->SpawnActor<AFrameworkTestActor>(NotANumber, FRotator::ZeroRotator), nullptr);
	EXPECT_NE(W->SpawnActor<AFrameworkTestActor>(FVector(1e30, 0.0, 0.0), FRotator::ZeroRotator), nullptr) << "far away is still a place";
}

TEST(FrameworkActors, ActorSearchesFollowSpawnOrderAndSkipDestroyedActors)
{
	FTestWorld W;
	AFrameworkTestActor* A1 = W.Spawn<AFrameworkTestActor>(TEXT("A1"));
	AFrameworkTestSubActor* S1 = W.Spawn<AFrameworkTestSubActor>(TEXT("S1"));
	AFrameworkTestActor* A2 = W.Spawn<AFrameworkTestActor>(TEXT("A2"));
	AFrameworkTestSubActor* S2 = W.Spawn<AFrameworkTestSubActor>(TEXT("S2"));

	TArray<AActor*> Found{A1};
	UGameplayStatics::GetAllActorsOfClass(W.World, AFrameworkTestActor::StaticClass(), Found);
	EXPECT_EQ(Found, (TArray<AActor*>{A1, S1, A2, S2}));
	UGameplayStatics::GetAllActorsOfClass(A1->Comp, AFrameworkTestSubActor::StaticClass(), Found);
	EXPECT_EQ(Found, (TArray<AActor*>{S1, S2}));
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(W->GetGameInstance(), AFrameworkTestSubActor::StaticClass()), S1);

	S1->Destroy();
	A1->Destroy();
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(A2, AFrameworkTestSubActor::StaticClass()), S2);
	UGameplayStatics::GetAllActorsOfClass(A2, AFrameworkTestActor::StaticClass(), Found);
	EXPECT_EQ(Found, (TArray<AActor*>{A2, S2}));
	W->Tick(0.01f);
	AFrameworkTestSubActor* S3 = W.Spawn<AFrameworkTestSubActor>(TEXT("S3"));
	UGameplayStatics::GetAllActorsOfClass(A2, AFrameworkTestActor::StaticClass(), Found);
	EXPECT_EQ(Found, (TArray<AActor*>{A2, S2, S3}));
	// Marked as garbage with its component, without being destroyed, then freed: the searches after the collection
	// never see it.
	S3->Comp->UnregisterComponent();
	S3->Comp->MarkAsGarbage();
	S3->MarkAsGarbage();
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(A2, AFrameworkTestSubActor::StaticClass()), S2);
	CollectGarbage();
	UGameplayStatics::GetAllActorsOfClass(A2, AFrameworkTestActor::StaticClass(), Found);
	EXPECT_EQ(Found, (TArray<AActor*>{A2, S2}));
	UGameplayStatics::GetAllActorsOfClass(A2, AFrameworkTestSubActor::StaticClass(), Found);
	EXPECT_EQ(Found, (TArray<AActor*>{S2}));

	UGameplayStatics::GetAllActorsOfClass(A2, nullptr, Found);
	EXPECT_TRUE(Found.IsEmpty());
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(A2, nullptr), nullptr);
	UGameplayStatics::GetAllActorsOfClass(nullptr, AActor::StaticClass(), Found);
	EXPECT_TRUE(Found.IsEmpty());
}

TEST(FrameworkActors, StaticsReachTheWorldFromAnyObjectInIt)
{
	FTestWorld W;
	AFrameworkTestActor* Actor = W.Spawn<AFrameworkTestActor>(TEXT("A"));
	const UObject* Contexts[] = {W.World, Actor, Actor->Comp, W->GetGameInstance(), W->GetFirstPlayerController()};
	for (const UObject* Context : Contexts)
	{
		SCOPED_TRACE(*Context->GetName());
		EXPECT_EQ(UGameplayStatics::GetPlayerController(Context, 0), W->GetFirstPlayerController());
		EXPECT_EQ(UGameplayStatics::GetPlayerController(Context, 1), nullptr);
		EXPECT_EQ(UGameplayStatics::GetGameMode(Context), W->GetAuthGameMode());
		EXPECT_EQ(UGameplayStatics::GetGameInstance(Context), W->GetGameInstance());
		EXPECT_EQ(UGameplayStatics::GetPlayerPawn(Context, 0), nullptr);
		EXPECT_EQ(UGameplayStatics::GetPlayerCharacter(Context, 0), nullptr);
	}
	EXPECT_NE(W->GetAuthGameMode(), nullptr);
	EXPECT_NE(W->GetGameState(), nullptr);
	EXPECT_EQ(UGameplayStatics::GetGameMode(nullptr), nullptr);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(nullptr, 0), nullptr);
	EXPECT_FLOAT_EQ(W->GetGravityZ(), -980.0f);
}

TEST(FrameworkActors, ActorWithoutRootReportsNeutralTransform)
{
	FTestWorld W;
	AActor* Bare = W->SpawnActor<AActor>(FVector(5.0, 6.0, 7.0), FRotator(0.0, 90.0, 0.0));
	ASSERT_NE(Bare, nullptr);
	EXPECT_EQ(Bare->GetRootComponent(), nullptr);
	EXPECT_FALSE(Bare->SetActorLocation(FVector(1.0, 1.0, 1.0)));
	EXPECT_EQ(Bare->GetActorLocation(), FVector::ZeroVector);
	EXPECT_TRUE(Bare->GetActorTransform().Equals(FTransform::Identity));
	EXPECT_EQ(Bare->GetActorForwardVector(), FVector(1.0, 0.0, 0.0));
	EXPECT_EQ(Bare->GetActorRightVector(), FVector(0.0, 1.0, 0.0));
	EXPECT_EQ(Bare->GetActorUpVector(), FVector(0.0, 0.0, 1.0));
	EXPECT_EQ(Bare->GetActorScale3D(), FVector(1.0, 1.0, 1.0));
	EXPECT_EQ(Bare->GetVelocity(), FVector::ZeroVector);
	EXPECT_FALSE(Bare->GetComponentsBoundingBox(true).IsValid);
}

TEST(FrameworkActors, BoundingBoxUnitesCollidingComponentsUnlessAskedForAll)
{
	FTestWorld W;
	AFrameworkTestActor* Actor = W.Spawn<AFrameworkTestActor>(TEXT("A"), FVector(100.0, 0.0, 0.0));
	Actor->Comp->BoundsExtent = FVector(10.0, 10.0, 10.0);
	UFrameworkTestComponent* Extra = NewObject<UFrameworkTestComponent>(Actor, FName(TEXT("Extra")));
	Extra->BoundsExtent = FVector(5.0, 5.0, 5.0);
	Extra->bHasCollision = false;
	Extra->SetupAttachment(Actor->Comp);
	Extra->SetRelativeLocation(FVector(0.0, 0.0, 50.0));
	EXPECT_FALSE(Actor->GetComponentsBoundingBox(true).Max.Z > 10.0) << "unregistered components do not count";
	Extra->RegisterComponent();

	const FBox Colliding = Actor->GetComponentsBoundingBox();
	EXPECT_TRUE(Colliding.Equals(FBox(FVector(90.0, -10.0, -10.0), FVector(110.0, 10.0, 10.0))));
	const FBox All = Actor->GetComponentsBoundingBox(true);
	EXPECT_TRUE(All.Equals(FBox(FVector(90.0, -10.0, -10.0), FVector(110.0, 10.0, 55.0))));
	Actor->SetActorEnableCollision(false);
	EXPECT_FALSE(Actor->GetComponentsBoundingBox().IsValid);
	EXPECT_TRUE(Actor->GetComponentsBoundingBox(true).IsValid);
}

TEST(FrameworkActors, GameInstanceOutlivesWorldsAndInitsOnce)
{
	struct FCounting
	{
		static int32& Inits() { static int32 N = 0; return N; }
	};
	static UClass* InstanceClass = [] {
		UClass* Class = UE::Designer::CreateClass(TEXT("CountingGameInstance"), UGameInstance::StaticClass());
		UE::Designer::ImplementEvent(Class, TEXT("ReceiveInit"), [](UObject*) { ++FCounting::Inits(); });
		return Class;
	}();
	ASSERT_NE(InstanceClass, nullptr);
	FCounting::Inits() = 0;

	UE::StandIn::FWorldSetup First;
	First.GameInstanceClass = InstanceClass;
	UWorld* WorldA = UWorld::CreateWorld(First);
	UGameInstance* Instance = WorldA->GetGameInstance();
	ASSERT_TRUE(Instance && Instance->IsA(InstanceClass));
	ULocalPlayer* Player = Instance->GetFirstGamePlayer();
	EXPECT_EQ(WorldA->GetFirstPlayerController()->GetLocalPlayer(), Player);
	AFrameworkTestActor* Actor = WorldA->SpawnActor<AFrameworkTestActor>();
	const TWeakObjectPtr<AFrameworkTestActor> WeakActor(Actor);

	// Hand the instance over, as a level change does: it stays, the old world's actors go.
	UE::StandIn::FWorldSetup Second;
	Second.GameInstance = Instance;
	UWorld* WorldB = UWorld::CreateWorld(Second);
	EXPECT_EQ(Instance->GetWorld(), WorldB);
	WorldA->DestroyWorld();
	EXPECT_FALSE(WeakActor.IsValid());
	ASSERT_TRUE(IsValid(Instance));
	EXPECT_EQ(WorldB->GetGameInstance(), Instance);
	EXPECT_EQ(Instance->GetFirstGamePlayer(), Player);
	EXPECT_EQ(WorldB->GetFirstPlayerController()->GetLocalPlayer(), Player);
	EXPECT_EQ(Player->PlayerController, WorldB->GetFirstPlayerController());
	EXPECT_EQ(FCounting::Inits(), 1);

	const TWeakObjectPtr<UGameInstance> WeakInstance(Instance);
	WorldB->DestroyWorld();
	EXPECT_FALSE(WeakInstance.IsValid());
}
