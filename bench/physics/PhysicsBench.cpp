// The engine's physics frame and trajectory prediction against Bullet driven directly with the same work.
// Targets: BM_PhysicsFrame/balls:13 at most 1.5x BM_RawBulletStep/balls:13; BM_PredictProjectilePath/full at most 2x
// BM_RawBulletSweeps/full.
#include "physics/RawBulletFixtures.h"
#include "StandIn/Framework.h"

#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace PhysicsBench;

constexpr float FrameSeconds = 1.0f / 60.0f;

FVector ToVector(const btVector3& V) { return FVector(V.x(), V.y(), V.z()); }

template <typename ComponentType>
ComponentType* SpawnWithRoot(UWorld* World, const FVector& Location)
{
	AActor* Actor = World->SpawnActor<AActor>(Location, FRotator::ZeroRotator);
	ComponentType* Component = NewObject<ComponentType>(Actor);
	Actor->SetRootComponent(Component);
	Component->SetWorldLocation(Location);
	Component->RegisterComponent();
	return Component;
}

// The terrain and balls of FRawWorld, as engine actors.
struct FEngineWorld
{
	UWorld* World = nullptr;
	std::vector<USphereComponent*> Balls;

	explicit FEngineWorld(int NumBalls)
	{
		World = UWorld::CreateWorld(UE::StandIn::FWorldSetup());
		UBoxComponent* Floor = SpawnWithRoot<UBoxComponent>(World, FVector(0.0, 0.0, -FloorHalfThickness));
		Floor->SetCollisionProfileName(FName(TEXT("BlockAll")));
		Floor->SetBoxExtent(FVector(FloorHalfSize, FloorHalfSize, FloorHalfThickness));
		for (int Index = 0; Index < NumBalls; ++Index)
		{
			USphereComponent* Ball = SpawnWithRoot<USphereComponent>(World, ToVector(BallStart(Index)));
			Ball->SetSphereRadius(static_cast<float>(BallRadius));
			Ball->SetCollisionProfileName(FName(TEXT("PhysicsActor")));
			Ball->SetNotifyRigidBodyCollision(true);
			Ball->SetMassOverrideInKg(NAME_None, static_cast<float>(BallMass));
			Ball->SetSimulatePhysics(true);
			Balls.push_back(Ball);
		}
		Relaunch();
	}
	~FEngineWorld() { World->DestroyWorld(); }

	void Relaunch()
	{
		for (int Index = 0; Index < static_cast<int>(Balls.size()); ++Index)
		{
			if (Index % 2)
			{
				Balls[Index]->SetPhysicsLinearVelocity(ToVector(BallRoll(Index)));
			}
		}
	}
};

void BM_PhysicsFrame(benchmark::State& State)
{
	FEngineWorld Engine(static_cast<int>(State.range(0)));
	int Frame = 0;
	for (auto _ : State)
	{
		if (++Frame % RelaunchFrames == 0)
		{
			Engine.Relaunch();
		}
		Engine.World->Tick(FrameSeconds);
	}
	benchmark::DoNotOptimize(Engine.Balls[0]->GetComponentLocation());
}
BENCHMARK(BM_PhysicsFrame)->ArgName("balls")->Arg(1)->Arg(13)->Arg(50);

void BM_RawBulletStep(benchmark::State& State)
{
	FRawWorld Raw(static_cast<int>(State.range(0)));
	int Frame = 0;
	for (auto _ : State)
	{
		if (++Frame % RelaunchFrames == 0)
		{
			Raw.Relaunch();
		}
		Raw.Frame(FrameSeconds, 1);
	}
	benchmark::DoNotOptimize(Raw.Balls[0]->getWorldTransform().getOrigin());
}
BENCHMARK(BM_RawBulletStep)->ArgName("balls")->Arg(1)->Arg(13)->Arg(50);

// A 50 s flight upward that never comes down onto anything: 1000 steps, each traced.
FPredictProjectilePathParams FullPathParams()
{
	FPredictProjectilePathParams Params(4.0f, FVector(0.0, 0.0, 100.0), FVector(300.0, 0.0, 2000.0), 50.0f, ECC_WorldStatic);
	Params.OverrideGravityZ = 1.0f;
	return Params;
}

void BM_PredictProjectilePath(benchmark::State& State)
{
	FEngineWorld Engine(13);
	const FPredictProjectilePathParams Params = FullPathParams();
	FPredictProjectilePathResult Result;
	for (auto _ : State)
	{
		UGameplayStatics::PredictProjectilePath(Engine.World, Params, Result);
		benchmark::DoNotOptimize(Result.PathData.Num());
	}
	State.counters["points"] = static_cast<double>(Result.PathData.Num());
}
BENCHMARK(BM_PredictProjectilePath)->Name("BM_PredictProjectilePath/full");

void BM_RawBulletSweeps(benchmark::State& State)
{
	FRawWorld Raw(13);
	const FPredictProjectilePathParams Params = FullPathParams();
	const int Steps = static_cast<int>(Params.MaxSimTime * Params.SimFrequency);
	const double Dt = 1.0 / Params.SimFrequency;
	const btSphereShape Sphere{btScalar(Params.ProjectileRadius)};
	for (auto _ : State)
	{
		btVector3 Location(Params.StartLocation.X, Params.StartLocation.Y, Params.StartLocation.Z);
		btVector3 Velocity(Params.LaunchVelocity.X, Params.LaunchVelocity.Y, Params.LaunchVelocity.Z);
		int Hits = 0;
		for (int Index = 0; Index < Steps; ++Index)
		{
			const btVector3 NextVelocity = Velocity + btVector3(0, 0, btScalar(Params.OverrideGravityZ * Dt));
			const btVector3 Next = Location + (Velocity + NextVelocity) * btScalar(0.5 * Dt);
			btCollisionWorld::ClosestConvexResultCallback Callback(Location, Next);
			Raw.World.convexSweepTest(&Sphere, btTransform(btQuaternion::getIdentity(), Location), btTransform(btQuaternion::getIdentity(), Next), Callback);
			Hits += Callback.hasHit() ? 1 : 0;
			Location = Next;
			Velocity = NextVelocity;
		}
		benchmark::DoNotOptimize(Hits);
	}
}
BENCHMARK(BM_RawBulletSweeps)->Name("BM_RawBulletSweeps/full");
} // namespace
