// Frame cost: spawning and destroying a designer actor, and an empty frame over N ticking actors. Target: the per-actor
// cost flat from 10 to 1,000 actors, at most 1.5x (BM_EmptyFrameScaling's per_actor_ratio, measured in one run).
#include "CoreMinimal.h"
#include "StandIn/Framework.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace
{
	UClass* MeshActorClass()
	{
		static UClass* Class = [] {
			UClass* C = UE::Designer::CreateClass(TEXT("BP_BenchMeshActor"), AActor::StaticClass());
			UE::Designer::AddComponent(C, UStaticMeshComponent::StaticClass(), FName(TEXT("Mesh")));
			return C;
		}();
		return Class;
	}

	UClass* TickingActorClass();

	UWorld* CreateWorldOfTickingActors(int32 NumActors)
	{
		UWorld* World = UWorld::CreateWorld(UE::StandIn::FWorldSetup());
		for (int32 i = 0; i < NumActors; ++i)
		{
			const FTransform Transform(FVector(10.0 * i, 0.0, 0.0));
			World->SpawnActor(TickingActorClass(), &Transform);
		}
		return World;
	}

	UClass* TickingActorClass()
	{
		static UClass* Class = [] {
			UClass* C = UE::Designer::CreateClass(TEXT("BP_BenchTickingActor"), AActor::StaticClass());
			UE::Designer::AddComponent(C, USceneComponent::StaticClass(), FName(TEXT("Root")));
			UE::Designer::AddInitializer(C, [](UObject* Object) { static_cast<AActor*>(Object)->PrimaryActorTick.bCanEverTick = true; });
			return C;
		}();
		return Class;
	}
}

static void BM_SpawnDestroyActor(benchmark::State& State)
{
	UWorld* World = UWorld::CreateWorld(UE::StandIn::FWorldSetup());
	UClass* Class = MeshActorClass();
	const FTransform Transform(FVector(100.0, 0.0, 0.0));
	for (auto _ : State)
	{
		AActor* Actor = World->SpawnActor(Class, &Transform);
		benchmark::DoNotOptimize(Actor);
		Actor->Destroy();
		World->Tick(1.0f / 60.0f);
	}
	World->DestroyWorld();
}
BENCHMARK(BM_SpawnDestroyActor);

static void BM_EmptyFrame(benchmark::State& State)
{
	const int32 NumActors = static_cast<int32>(State.range(0));
	UWorld* World = CreateWorldOfTickingActors(NumActors);
	for (auto _ : State)
	{
		World->Tick(1.0f / 60.0f);
	}
	State.counters["actors"] = NumActors;
	State.counters["per_actor"] = benchmark::Counter(static_cast<double>(State.iterations()) * NumActors,
		benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
	World->DestroyWorld();
}
BENCHMARK(BM_EmptyFrame)->ArgName("actors")->Arg(10)->Arg(100)->Arg(1000);

// The frames of worlds of 10, 100 and 1,000 ticking actors, and of an empty one, interleaved in one run so that their
// costs compare under the same load. per_actor_ns_N is a frame's time over its N actors and per_actor_ratio that cost
// at 1,000 over the cost at 10; marginal_ns_N leaves out the empty world's frame, and marginal_ratio compares those.
static void BM_EmptyFrameScaling(benchmark::State& State)
{
	constexpr int32 Sizes[] = {0, 10, 100, 1000};
	constexpr int32 NumSizes = static_cast<int32>(sizeof(Sizes) / sizeof(Sizes[0]));
	constexpr int32 Fewest = 1;
	constexpr int32 Most = NumSizes - 1;
	UWorld* Worlds[NumSizes];
	double Seconds[NumSizes] = {};
	for (int32 Index = 0; Index < NumSizes; ++Index)
	{
		Worlds[Index] = CreateWorldOfTickingActors(Sizes[Index]);
	}
	for (auto _ : State)
	{
		for (int32 Index = 0; Index < NumSizes; ++Index)
		{
			const auto Start = std::chrono::steady_clock::now();
			Worlds[Index]->Tick(1.0f / 60.0f);
			Seconds[Index] += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
		}
	}
	const double Frames = static_cast<double>(State.iterations());
	const double EmptyNs = Seconds[0] * 1e9 / Frames;
	double PerActorNs[NumSizes] = {};
	double MarginalNs[NumSizes] = {};
	for (int32 Index = Fewest; Index < NumSizes; ++Index)
	{
		const double FrameNs = Seconds[Index] * 1e9 / Frames;
		PerActorNs[Index] = FrameNs / Sizes[Index];
		MarginalNs[Index] = (FrameNs - EmptyNs) / Sizes[Index];
		State.counters["per_actor_ns_" + std::to_string(Sizes[Index])] = PerActorNs[Index];
		State.counters["marginal_ns_" + std::to_string(Sizes[Index])] = MarginalNs[Index];
	}
	for (UWorld* World : Worlds)
	{
		World->DestroyWorld();
	}
	State.counters["empty_frame_ns"] = EmptyNs;
	State.counters["per_actor_ratio"] = PerActorNs[Most] / PerActorNs[Fewest];
	State.counters["marginal_ratio"] = MarginalNs[Fewest] > 0.0 ? MarginalNs[Most] / MarginalNs[Fewest] : 0.0;
}
BENCHMARK(BM_EmptyFrameScaling)->Unit(benchmark::kMicrosecond);
