// Frame cost: spawning and destroying a designer actor, and an empty frame over N ticking actors (per-actor cost flat).
#include "CoreMinimal.h"
#include "StandIn/Framework.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

#include <benchmark/benchmark.h>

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
	UWorld* World = UWorld::CreateWorld(UE::StandIn::FWorldSetup());
	UClass* Class = TickingActorClass();
	for (int32 i = 0; i < NumActors; ++i)
	{
		const FTransform Transform(FVector(10.0 * i, 0.0, 0.0));
		World->SpawnActor(Class, &Transform);
	}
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
