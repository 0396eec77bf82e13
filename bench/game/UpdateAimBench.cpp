// The thrower's heaviest aim: a 50 s throw that hits nothing, previewed in full, as every hand event rebuilds it.
// Target: BM_UpdateAim/full at most 2x BM_UpdateAimPredictionOnly/full, i.e. destroying and spawning the preview adds at
// most as much again as the prediction itself (BM_PredictProjectilePath/full is the engine's own figure beside them).
#include "DesignerContent.h"
#include "Levels.h"
#include "ThrowerContent.h"

#include "Components/MeshComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"
#include "throwing/PetanqueCharacter.h"

#include <benchmark/benchmark.h>

namespace
{
	// So high above the level that fifty seconds of fall reach nothing it holds.
	const FVector HighAboveTheLevel(-700.0, 0.0, 2.0e6);

	struct FAimWorld
	{
		UWorld* World = nullptr;
		APetanqueCharacter* Thrower = nullptr;

		FAimWorld()
		{
			TolvaneContent::RegisterThrowerContent();
			TolvaneContent::FLevelOptions Options;
			Options.bCreateTeams = false;
			World = TolvaneContent::CreateLevelWorld(TolvaneContent::EMatchLevel::Petanque, Options);
			const FTransform Where(FRotator::ZeroRotator, HighAboveTheLevel);
			Thrower = Cast<APetanqueCharacter>(World->SpawnActor(TolvaneContent::FindDesignerClass(TEXT("BP_PetanqueCharacter")), &Where));
			UE::Designer::SetValue(Thrower, TEXT("isShooting"), true);
			UE::Designer::SetValue(Thrower, TEXT("handOffset"), FVector2D(10.0, 60.0));
			Thrower->launchForce = 25.0f;
			Thrower->showFullTrajectory = true;
		}
		~FAimWorld()
		{
			World->DestroyWorld();
			CollectGarbage();
		}
	};
}

static void BM_UpdateAim(benchmark::State& State)
{
	FAimWorld Aim;
	for (auto _ : State)
	{
		Aim.Thrower->UpdateAim();
		// The destroyed preview is freed here rather than piling up until the engine's periodic collection.
		CollectGarbage();
		benchmark::DoNotOptimize(Aim.Thrower->arrows.Num());
	}
	State.counters["points"] = static_cast<double>(Aim.Thrower->PathResult.PathData.Num());
	State.counters["previews"] = static_cast<double>(Aim.Thrower->arrows.Num());
}
BENCHMARK(BM_UpdateAim)->Name("BM_UpdateAim/full")->Unit(benchmark::kMicrosecond);

// The same prediction the aim makes, from the same hand in the same world, without the preview.
static void BM_UpdateAimPredictionOnly(benchmark::State& State)
{
	FAimWorld Aim;
	Aim.Thrower->UpdateAim();
	const UMeshComponent* Hand = nullptr;
	UE::Designer::GetValue(Aim.Thrower, TEXT("Hand"), Hand);
	float BallForce = 0.0f;
	UE::Designer::GetValue(Aim.Thrower, TEXT("BallForce"), BallForce);
	const FVector Dir = Aim.Thrower->launchDirection;
	const float Force = Aim.Thrower->launchForce;
	FPredictProjectilePathParams Params(7.0f, Hand->GetComponentLocation(),
		FVector((Force * Dir.X) * BallForce, (Force * Dir.Y) * BallForce, (Force * Dir.Z) * BallForce), 50.0f, ECC_WorldStatic, Aim.Thrower);
	FPredictProjectilePathResult Result;
	for (auto _ : State)
	{
		UGameplayStatics::PredictProjectilePath(Aim.Thrower, Params, Result);
		benchmark::DoNotOptimize(Result.PathData.Num());
	}
	State.counters["points"] = static_cast<double>(Result.PathData.Num());
}
BENCHMARK(BM_UpdateAimPredictionOnly)->Name("BM_UpdateAimPredictionOnly/full")->Unit(benchmark::kMicrosecond);
