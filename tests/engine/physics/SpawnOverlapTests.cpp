// Overlaps that exist when an actor begins play or a component registers begin at once, not at the next step.
#include "engine/physics/PhysicsTestTypes.h"
#include "StandIn/Framework.h"

#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	struct FOverlapWorld
	{
		explicit FOverlapWorld(bool bBeginPlay = true)
		{
			UE::StandIn::FWorldSetup Setup;
			Setup.bBeginPlay = bBeginPlay;
			World = UWorld::CreateWorld(Setup);
		}
		~FOverlapWorld() { World->DestroyWorld(); }
		FOverlapWorld(const FOverlapWorld&) = delete;
		FOverlapWorld& operator=(const FOverlapWorld&) = delete;

		APhysicsTestBox* Trigger()
		{
			APhysicsTestBox* Box = World->SpawnActor<APhysicsTestBox>(FVector::ZeroVector, FRotator::ZeroRotator);
			Box->Box->SetCollisionProfileName(FName(TEXT("OverlapAll")));
			Box->Box->SetBoxExtent(FVector(50.0));
			Box->Listen(Box->Box);
			return Box;
		}

		UWorld* World = nullptr;
	};
}

TEST(SpawnOverlaps, ActorSpawnedInsideATriggerBeginsOverlappingDuringTheSpawn)
{
	FOverlapWorld W;
	APhysicsTestBox* Trigger = W.Trigger();
	const uint64 Frame = W.World->GetFrameCounter();
	APhysicsTestListeningBall* Ball = W.World->SpawnActor<APhysicsTestListeningBall>(FVector(10.0, 0.0, 0.0), FRotator::ZeroRotator);
	ASSERT_NE(Ball, nullptr);
	EXPECT_EQ(W.World->GetFrameCounter(), Frame);
	EXPECT_EQ(Trigger->BeginOthers, (TArray<AActor*>{Ball}));
	// After BeginPlay, so a handler bound there hears of it.
	EXPECT_EQ(Ball->BeginOthersAtBeginPlay, 0);
	EXPECT_EQ(Ball->BeginOthers, (TArray<AActor*>{Trigger}));
	EXPECT_TRUE(Trigger->Box->IsOverlappingActor(Ball));

	W.World->Tick(1.0f / 60.0f);
	EXPECT_EQ(Trigger->BeginOthers.Num(), 1);
	EXPECT_EQ(Ball->BeginOthers.Num(), 1);

	APhysicsTestListeningBall* Outside = W.World->SpawnActor<APhysicsTestListeningBall>(FVector(200.0, 0.0, 0.0), FRotator::ZeroRotator);
	EXPECT_TRUE(Outside->BeginOthers.IsEmpty());
	EXPECT_EQ(Trigger->BeginOthers.Num(), 1);
}

TEST(SpawnOverlaps, ComponentRegisteredInsideATriggerBeginsOverlappingAtRegistration)
{
	FOverlapWorld W;
	APhysicsTestBox* Trigger = W.Trigger();
	APhysicsTestActor* Owner = W.World->SpawnActor<APhysicsTestActor>();
	USphereComponent* Sphere = NewObject<USphereComponent>(Owner);
	Sphere->SetWorldLocation(FVector(0.0, 20.0, 0.0));
	Owner->Listen(Sphere);
	W.World->Tick(1.0f / 60.0f);
	EXPECT_TRUE(Trigger->BeginOthers.IsEmpty());

	Sphere->RegisterComponent();
	EXPECT_EQ(Trigger->BeginOthers, (TArray<AActor*>{Owner}));
	EXPECT_EQ(Owner->BeginOthers, (TArray<AActor*>{Trigger}));
	W.World->Tick(1.0f / 60.0f);
	EXPECT_EQ(Trigger->BeginOthers.Num(), 1);
}

TEST(SpawnOverlaps, LevelActorsBeginOverlappingWhenPlayBegins)
{
	FOverlapWorld W(false);
	APhysicsTestBox* Trigger = W.Trigger();
	APhysicsTestListeningBall* Ball = W.World->SpawnActor<APhysicsTestListeningBall>(FVector(0.0, 0.0, 30.0), FRotator::ZeroRotator);
	EXPECT_TRUE(Trigger->BeginOthers.IsEmpty());
	EXPECT_FALSE(Ball->HasActorBegunPlay());

	W.World->BeginPlay();
	EXPECT_EQ(Trigger->BeginOthers, (TArray<AActor*>{Ball}));
	EXPECT_EQ(Ball->BeginOthers, (TArray<AActor*>{Trigger}));
}
