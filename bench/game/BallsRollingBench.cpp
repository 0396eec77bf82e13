// A frame of the petanque level with its terrain, camera director, teams and thrower while thirteen balls roll, against
// Bullet stepping the same number of balls directly. Target: BM_BallsRolling/balls:13 at most 1.5x
// BM_RawBulletStep/balls:13.
#include "physics/RawBulletFixtures.h"

#include "DesignerContent.h"
#include "Levels.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"
#include "throwing/Ball.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
	using namespace PhysicsBench;

	constexpr float FrameSeconds = 1.0f / 60.0f;

	struct FRollingLevel
	{
		UWorld* World = nullptr;
		std::vector<UStaticMeshComponent*> Balls;

		explicit FRollingLevel(int NumBalls)
		{
			World = TolvaneContent::CreateLevelWorld(TolvaneContent::EMatchLevel::Petanque);
			UClass* BallClass = TolvaneContent::FindDesignerClass(TEXT("BP_Ball"));
			for (int Index = 0; Index < NumBalls; ++Index)
			{
				const btVector3 Start = BallStart(Index);
				const FTransform Where(FRotator::ZeroRotator, FVector(Start.x(), Start.y(), Start.z()));
				ABall* Ball = Cast<ABall>(World->SpawnActor(BallClass, &Where));
				Balls.push_back(Ball->FindComponentByClass<UStaticMeshComponent>());
			}
			Relaunch();
		}

		~FRollingLevel()
		{
			World->DestroyWorld();
			CollectGarbage();
		}

		// Every ball goes back to its start: left rolling on, they reach the out-of-bounds box after about 9000
		// frames and the game destroys them, which a long run would measure (and the pointers here would dangle).
		void Relaunch()
		{
			for (int Index = 0; Index < static_cast<int>(Balls.size()); ++Index)
			{
				const btVector3 Start = BallStart(Index);
				const btVector3 Roll = BallRoll(Index);
				Balls[Index]->SetWorldLocationAndRotation(FVector(Start.x(), Start.y(), Start.z()), FRotator::ZeroRotator, false, nullptr, ETeleportType::TeleportPhysics);
				Balls[Index]->SetPhysicsAngularVelocityInRadians(FVector::ZeroVector);
				Balls[Index]->SetPhysicsLinearVelocity(FVector(Roll.x(), Roll.y(), Roll.z()));
			}
		}
	};

	void BM_BallsRolling(benchmark::State& State)
	{
		FRollingLevel Level(static_cast<int>(State.range(0)));
		int Frame = 0;
		for (auto _ : State)
		{
			if (++Frame % RelaunchFrames == 0)
			{
				Level.Relaunch();
			}
			Level.World->Tick(FrameSeconds);
		}
		benchmark::DoNotOptimize(Level.Balls[0]->GetComponentLocation());
	}
	BENCHMARK(BM_BallsRolling)->ArgName("balls")->Arg(13);
}
