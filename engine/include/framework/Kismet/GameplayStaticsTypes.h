// Parameters and result of UGameplayStatics::PredictProjectilePath.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "GameplayStaticsTypes.generated.h"

// Carries the input and output of a projectile path prediction. The caller fills an
// FPredictProjectilePathParams, where the constructor it picks also picks the kind of collision
// tracing: none, by object type or by channel. The prediction hands back an
// FPredictProjectilePathResult, whose points each hold location, velocity and time, along with the
// hit and the end of the last trace. Both structs can be reused, but only the result has a Reset
// to clear the previous run.
class AActor;

// The namespace keeps short names such as None out of the global scope; the enum is therefore
// named EDrawDebugTrace::Type, which TEnumAsByte stores in one byte.
UENUM()
namespace EDrawDebugTrace
{
	enum Type
	{
		None,
		ForOneFrame,
		ForDuration,
		Persistent,
	};
}

/** One point of a predicted path. */
USTRUCT(BlueprintType)
struct ENGINE_API FPredictProjectilePathPointData
{
	GENERATED_BODY()

	FPredictProjectilePathPointData() : Location(ForceInit), Velocity(ForceInit), Time(0.0f) {}
	FPredictProjectilePathPointData(const FVector& InLocation, const FVector& InVelocity, float InTime) : Location(InLocation), Velocity(InVelocity), Time(InTime) {}

	void Set(const FVector& InLocation, const FVector& InVelocity, float InTime)
	{
		Location = InLocation;
		Velocity = InVelocity;
		Time = InTime;
	}
	// Gives the same values as the default constructor. A reset point cannot be told from a real
	// one at rest at the origin at time 0, so it does not work as a "no point" marker.
	void Reset() { Set(FVector::ZeroVector, FVector::ZeroVector, 0.0f); }
	// Exact comparison, without tolerance: points from two differently rounded simulations can
	// differ although they look the same.
	bool operator==(const FPredictProjectilePathPointData& Other) const { return Location == Other.Location && Velocity == Other.Velocity && Time == Other.Time; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathPointData)
	FVector Location;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathPointData)
	FVector Velocity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathPointData)
	float Time;
};

USTRUCT(BlueprintType)
struct ENGINE_API FPredictProjectilePathParams
{
	GENERATED_BODY()

	FPredictProjectilePathParams() { Init(); }
	/** No collision tracing. */
	FPredictProjectilePathParams(float InProjectileRadius, FVector InStartLocation, FVector InLaunchVelocity, float InMaxSimTime)
	{
		// Has to come first: the plain fields have no initialisers of their own, and a later Init
		// would overwrite the arguments. The tracing constructors delegate here and then change
		// only their own fields.
		Init();
		ProjectileRadius = InProjectileRadius;
		StartLocation = InStartLocation;
		LaunchVelocity = InLaunchVelocity;
		MaxSimTime = InMaxSimTime;
	}
	/** Traces by one object type. */
	FPredictProjectilePathParams(float InProjectileRadius, FVector InStartLocation, FVector InLaunchVelocity, float InMaxSimTime, EObjectTypeQuery ObjectType, AActor* ActorToIgnore = nullptr)
		: FPredictProjectilePathParams(InProjectileRadius, InStartLocation, InLaunchVelocity, InMaxSimTime)
	{
		// Both flags matter: the first turns tracing on, the second selects ObjectTypes over
		// TraceChannel. TraceChannel keeps its ECC_WorldStatic default here. The type of the fifth
		// argument, EObjectTypeQuery or ECollisionChannel, selects this constructor or the next.
		bTraceWithCollision = true;
		bTraceWithChannel = false;
		ObjectTypes.Add(ObjectType);
		// The default null means that nothing is ignored, and the check keeps a null entry out of
		// the array.
		if (ActorToIgnore) { ActorsToIgnore.Add(ActorToIgnore); }
	}
	/** Traces by one channel. */
	FPredictProjectilePathParams(float InProjectileRadius, FVector InStartLocation, FVector InLaunchVelocity, float InMaxSimTime, ECollisionChannel InTraceChannel, AActor* ActorToIgnore = nullptr)
		: FPredictProjectilePathParams(InProjectileRadius, InStartLocation, InLaunchVelocity, InMaxSimTime)
	{
		bTraceWithCollision = true;
		bTraceWithChannel = true;
		TraceChannel = InTraceChannel;
		if (ActorToIgnore) { ActorsToIgnore.Add(ActorToIgnore); }
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	FVector StartLocation;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	FVector LaunchVelocity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	bool bTraceWithCollision;

	/** At most 0 traces a line between points instead of a sphere. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	float ProjectileRadius;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	float MaxSimTime;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	bool bTraceWithChannel;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	TEnumAsByte<ECollisionChannel> TraceChannel;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	TArray<TEnumAsByte<EObjectTypeQuery>> ObjectTypes;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	TArray<AActor*> ActorsToIgnore;

	/** Steps per second of simulated time. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	float SimFrequency;

	/** Used instead of the world's gravity when not zero. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	float OverrideGravityZ;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	TEnumAsByte<EDrawDebugTrace::Type> DrawDebugType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	float DrawDebugTime;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathParams)
	bool bTraceComplex;

private:
	// Leaves ObjectTypes and ActorsToIgnore alone; they are empty because only constructors call
	// this. bTraceWithChannel starts true but has no effect until bTraceWithCollision is set as
	// well.
	void Init()
	{
		StartLocation = FVector::ZeroVector;
		// A unit vector, so a default launch moves at only 1 cm/s; callers normally supply a real
		// velocity.
		LaunchVelocity = FVector::ForwardVector;
		bTraceWithCollision = false;
		ProjectileRadius = 0.0f;
		MaxSimTime = 1.0f;
		bTraceWithChannel = true;
		TraceChannel = ECC_WorldStatic;
		// With the default MaxSimTime of 1 second this makes 20 steps of 0.05 seconds. Raising it
		// gives a finer path at the cost of more steps and traces.
		SimFrequency = 20.0f;
		OverrideGravityZ = 0.0f;
		DrawDebugType = EDrawDebugTrace::None;
		DrawDebugTime = 1.0f;
		bTraceComplex = false;
	}
};

USTRUCT(BlueprintType)
struct ENGINE_API FPredictProjectilePathResult
{
	GENERATED_BODY()

	/** Every simulated point, the start first; after a hit the last one is where the projectile's centre stops. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathResult)
	TArray<FPredictProjectilePathPointData> PathData;

	/** What the path hit; empty if nothing. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathResult)
	FHitResult HitResult;

	/** The end of the last segment traced. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PredictProjectilePathResult)
	FPredictProjectilePathPointData LastTraceDestination;

	// Clears all three members together, so a reused result does not keep a hit or points from an
	// earlier prediction. TArray::Reset keeps the allocation for the next path.
	void Reset()
	{
		PathData.Reset();
		HitResult.Init();
		LastTraceDestination.Reset();
	}
	// Appends without sorting, so points must be added in time order for PathData to read as a
	// path.
	void AddPoint(const FVector& Location, const FVector& Velocity, float Time) { PathData.Emplace(Location, Velocity, Time); }
};
