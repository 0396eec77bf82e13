// A frame of the petanque level while its jack and balls rest and the possessed thrower idles, with the heap
// allocations it makes (allocs_per_frame, through operator new). Target: 0 allocations per frame.
#include "physics/RawBulletFixtures.h"
#include "support/AllocationCounter.h"

#include "DesignerContent.h"
#include "Levels.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float FrameSeconds = 1.0f / 60.0f;
	constexpr int NumBalls = 6;
	// Long enough for the dropped balls to settle and for the match to take their rest into account.
	constexpr int SettleFrames = 1200;

	struct FRestingLevel
	{
		UWorld* World = nullptr;

		FRestingLevel()
		{
			World = TolvaneContent::CreateLevelWorld(TolvaneContent::EMatchLevel::Petanque);
			Place(TEXT("BP_Cochonet"), 0);
			for (int Index = 1; Index <= NumBalls; ++Index)
			{
				Place(TEXT("BP_Ball"), Index * 2);
			}
			for (int Frame = 0; Frame < SettleFrames; ++Frame)
			{
				World->Tick(FrameSeconds);
			}
		}

		~FRestingLevel()
		{
			World->DestroyWorld();
			CollectGarbage();
		}

		/** Every ball and the jack at rest, the thrower possessed and not aiming. */
		bool IsIdle() const
		{
			TArray<AActor*> Balls;
			UGameplayStatics::GetAllActorsOfClass(World, TolvaneContent::FindDesignerClass(TEXT("BP_Ball")), Balls);
			for (const AActor* Ball : Balls)
			{
				bool bStopped = false;
				if (!UE::Designer::GetValue(Ball, TEXT("isStoped"), bStopped) || !bStopped || Ball->GetVelocity().Size() > 0.0)
				{
					return false;
				}
			}
			const APawn* Thrower = UGameplayStatics::GetPlayerPawn(World, 0);
			bool bAiming = true;
			return Balls.Num() == NumBalls && Thrower && UE::Designer::GetValue(Thrower, TEXT("isShooting"), bAiming) && !bAiming;
		}

		void Place(const TCHAR* DesignerClass, int Spot)
		{
			const btVector3 Start = PhysicsBench::BallStart(Spot);
			const FTransform Where(FRotator::ZeroRotator, FVector(Start.x(), Start.y(), Start.z()));
			World->SpawnActor(TolvaneContent::FindDesignerClass(DesignerClass), &Where);
		}
	};

	void BM_IdleFrame(benchmark::State& State)
	{
		FRestingLevel Level;
		if (!Level.IsIdle())
		{
			State.SkipWithError("the level did not come to rest");
			return;
		}
		const uint64_t Before = BenchAllocations::GetCount();
		for (auto _ : State)
		{
			Level.World->Tick(FrameSeconds);
		}
		const uint64_t Made = BenchAllocations::GetCount() - Before;
		State.counters["allocs_per_frame"] = static_cast<double>(Made) / static_cast<double>(State.iterations());
		State.counters["actors"] = Level.World->GetActorCount();
	}
	BENCHMARK(BM_IdleFrame);
}
