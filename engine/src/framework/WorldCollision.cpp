// The world's traces, and the query parameter types they take.
#include "Engine/World.h"

#include "PhysScene.h"

#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"

#include <algorithm>
#include <cmath>

using namespace UE::Physics::Private;

FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;
FCollisionObjectQueryParams FCollisionObjectQueryParams::DefaultObjectQueryParam;

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor) : TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
	AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
	if (InIgnoreActor)
	{
		IgnoredActors.AddUnique(InIgnoreActor);
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
{
	for (const AActor* Actor : InIgnoreActors)
	{
		AddIgnoredActor(Actor);
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<TWeakObjectPtr<AActor>>& InIgnoreActors)
{
	for (const TWeakObjectPtr<AActor>& Actor : InIgnoreActors)
	{
		AddIgnoredActor(Actor.Get());
	}
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
{
	if (InIgnoreComponent)
	{
		IgnoredComponents.AddUnique(InIgnoreComponent);
	}
}

bool FCollisionQueryParams::IsIgnored(const AActor* Actor, const UPrimitiveComponent* Component) const
{
	return (Actor && IgnoredActors.Contains(Actor)) || (Component && IgnoredComponents.Contains(Component));
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(InitType QueryType)
{
	switch (QueryType)
	{
	case AllStaticObjects: AddObjectTypesToQuery(ECC_WorldStatic); break;
	case AllObjects:
		AddObjectTypesToQuery(ECC_WorldStatic);
		[[fallthrough]];
	case AllDynamicObjects:
		AddObjectTypesToQuery(ECC_WorldDynamic);
		AddObjectTypesToQuery(ECC_Pawn);
		AddObjectTypesToQuery(ECC_PhysicsBody);
		AddObjectTypesToQuery(ECC_Vehicle);
		AddObjectTypesToQuery(ECC_Destructible);
		break;
	}
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes)
{
	for (const TEnumAsByte<EObjectTypeQuery>& ObjectType : ObjectTypes)
	{
		AddObjectTypesToQuery(UEngineTypes::ConvertToCollisionChannel(ObjectType.GetValue()));
	}
}

namespace
{
// The default project's object types: the engine's object channels in order, then the game channels.
const ECollisionChannel ObjectTypeChannels[] = {ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn, ECC_PhysicsBody, ECC_Vehicle, ECC_Destructible};
} // namespace

ECollisionChannel UEngineTypes::ConvertToCollisionChannel(EObjectTypeQuery ObjectType)
{
	const int32 Index = static_cast<int32>(ObjectType);
	if (Index >= 0 && Index < 6)
	{
		return ObjectTypeChannels[Index];
	}
	const int32 Game = static_cast<int32>(ECC_GameTraceChannel1) + Index - 6;
	return Game <= static_cast<int32>(ECC_GameTraceChannel18) ? static_cast<ECollisionChannel>(Game) : ECC_WorldStatic;
}

EObjectTypeQuery UEngineTypes::ConvertToObjectType(ECollisionChannel CollisionChannel)
{
	for (int32 Index = 0; Index < 6; ++Index)
	{
		if (ObjectTypeChannels[Index] == CollisionChannel)
		{
			return static_cast<EObjectTypeQuery>(Index);
		}
	}
	if (CollisionChannel >= ECC_GameTraceChannel1 && CollisionChannel <= ECC_GameTraceChannel18)
	{
		return static_cast<EObjectTypeQuery>(6 + CollisionChannel - ECC_GameTraceChannel1);
	}
	return ObjectTypeQuery_MAX;
}

namespace
{
FPhysScene* SceneOfWorld(const UWorld* World) { return World ? World->GetPhysicsScene() : nullptr; }

bool Trace(const UWorld* World, FHitResult& OutHit, const FVector& Start, const FVector& End, double Radius, const FCollisionQueryParams& Params, const FBodyPredicate& Accept)
{
	OutHit = FHitResult(Start, End);
	FPhysScene* Scene = SceneOfWorld(World);
	if (!Scene)
	{
		return false;
	}
	const FBodyPredicate Filter = [&](const FBody& Body) {
		const UPrimitiveComponent* Component = ComponentOf(&Body);
		return Component && IsValid(Component) && !Params.IsIgnored(Component->GetOwner(), Component) && Accept(Body);
	};
	FQueryHit Hit;
	const bool bHit = Radius > 0.0 ? Scene->Scene.SphereSweep(Start, End, Radius, Filter, Hit) : Scene->Scene.LineTrace(Start, End, Filter, Hit);
	if (!bHit)
	{
		return false;
	}
	UPrimitiveComponent* Component = ComponentOf(Hit.Body);
	OutHit.bBlockingHit = true;
	OutHit.bStartPenetrating = Hit.bStartPenetrating;
	OutHit.Time = static_cast<float>(Hit.Time);
	OutHit.Distance = static_cast<float>(Hit.Distance);
	OutHit.Location = Hit.Location;
	OutHit.ImpactPoint = Hit.ImpactPoint;
	OutHit.ImpactNormal = Hit.Normal;
	// For a sphere, Normal points from the impact to the sphere's centre; for a line it is the surface normal.
	const FVector CentreNormal = (Hit.Location - Hit.ImpactPoint).GetSafeNormal();
	OutHit.Normal = Radius > 0.0 && !Hit.bStartPenetrating && !CentreNormal.IsZero() ? CentreNormal : Hit.Normal;
	OutHit.Component = Component;
	OutHit.HitObjectHandle = Component ? Component->GetOwner() : nullptr;
	return true;
}

FBodyPredicate ByChannel(ECollisionChannel Channel, const FCollisionResponseParams& ResponseParam)
{
	return [Channel, &ResponseParam](const FBody& Body) {
		const FCollisionFilter& Filter = GetFilter(Body);
		return Filter.Responses[Channel % NumChannels] == ResponseBlock && ResponseParam.Responses[Filter.ObjectType % NumChannels] == ResponseBlock;
	};
}

FBodyPredicate ByObjectType(const FCollisionObjectQueryParams& ObjectParams)
{
	return [&ObjectParams](const FBody& Body) { return ObjectParams.HasObjectType(static_cast<ECollisionChannel>(GetFilter(Body).ObjectType)); };
}

double SweepRadius(const FCollisionShape& Shape)
{
	// Boxes and capsules are swept as their bounding sphere; the scene sweeps spheres and lines only.
	switch (Shape.ShapeType)
	{
	case ECollisionShape::Sphere: return Shape.Radius;
	case ECollisionShape::Box: return Shape.HalfExtent.Size();
	case ECollisionShape::Capsule: return std::max(Shape.Radius, Shape.HalfHeight);
	default: return 0.0;
	}
}
} // namespace

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
	const FCollisionResponseParams& ResponseParam) const
{
	return Trace(this, OutHit, Start, End, 0.0, Params, ByChannel(TraceChannel, ResponseParam));
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return Trace(this, OutHit, Start, End, SweepRadius(CollisionShape), Params, ByChannel(TraceChannel, ResponseParam));
}

bool UWorld::LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FCollisionObjectQueryParams& ObjectQueryParams,
	const FCollisionQueryParams& Params) const
{
	return Trace(this, OutHit, Start, End, 0.0, Params, ByObjectType(ObjectQueryParams));
}

bool UWorld::SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	return Trace(this, OutHit, Start, End, SweepRadius(CollisionShape), Params, ByObjectType(ObjectQueryParams));
}

bool UWorld::LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	FHitResult Hit;
	return LineTraceSingleByChannel(Hit, Start, End, TraceChannel, Params, ResponseParam);
}

// ---- Projectile prediction

namespace
{
// Keeps a huge MaxSimTime x SimFrequency from running away.
constexpr int32 MaxPredictionSteps = 100000;
} // namespace

bool UGameplayStatics::PredictProjectilePath(const UObject* WorldContextObject, const FPredictProjectilePathParams& PredictParams, FPredictProjectilePathResult& PredictResult)
{
	PredictResult.Reset();
	const FVector Start = PredictParams.StartLocation;
	FVector Velocity = PredictParams.LaunchVelocity;
	PredictResult.AddPoint(Start, Velocity, 0.0f);
	PredictResult.LastTraceDestination.Set(Start, Velocity, 0.0f);

	const double Frequency = PredictParams.SimFrequency;
	const double MaxSimTime = PredictParams.MaxSimTime;
	if (!(Frequency > 0.0) || !(MaxSimTime > 0.0) || !std::isfinite(Frequency) || !std::isfinite(MaxSimTime))
	{
		return false;
	}
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	const double GravityZ = !FMath::IsNearlyZero(PredictParams.OverrideGravityZ) ? PredictParams.OverrideGravityZ : (World ? World->GetGravityZ() : -980.0);

	const bool bTrace = PredictParams.bTraceWithCollision && World;
	FCollisionQueryParams QueryParams(FName(TEXT("PredictProjectilePath")), PredictParams.bTraceComplex);
	QueryParams.AddIgnoredActors(PredictParams.ActorsToIgnore);
	const FCollisionObjectQueryParams ObjectParams(PredictParams.ObjectTypes);
	const bool bByObjects = bTrace && ObjectParams.IsValid();
	const bool bByChannel = bTrace && PredictParams.bTraceWithChannel;
	const FCollisionShape Shape = FCollisionShape::MakeSphere(std::max(0.0f, PredictParams.ProjectileRadius));
	const ECollisionChannel Channel = PredictParams.TraceChannel;

	const double Step = 1.0 / Frequency;
	const int32 NumSteps = static_cast<int32>(std::min<double>(MaxPredictionSteps, std::ceil(MaxSimTime * Frequency - 1e-6)));
	FVector Location = Start;
	double Time = 0.0;
	PredictResult.PathData.Reserve(NumSteps + 1);
	for (int32 Index = 0; Index < NumSteps; ++Index)
	{
		const double NextTime = Index + 1 == NumSteps ? MaxSimTime : std::min(MaxSimTime, (Index + 1) * Step);
		const double Dt = NextTime - Time;
		const FVector NextVelocity = Velocity + FVector(0.0, 0.0, GravityZ * Dt);
		const FVector NextLocation = Location + (Velocity + NextVelocity) * (0.5 * Dt);
		PredictResult.LastTraceDestination.Set(NextLocation, NextVelocity, static_cast<float>(NextTime));

		if (bByObjects || bByChannel)
		{
			FHitResult ObjectHit;
			FHitResult ChannelHit;
			const bool bObjectHit = bByObjects && World->SweepSingleByObjectType(ObjectHit, Location, NextLocation, FQuat::Identity, ObjectParams, Shape, QueryParams);
			const bool bChannelHit = bByChannel && World->SweepSingleByChannel(ChannelHit, Location, NextLocation, FQuat::Identity, Channel, Shape, QueryParams);
			if (bObjectHit || bChannelHit)
			{
				PredictResult.HitResult = bObjectHit && (!bChannelHit || ObjectHit.Time <= ChannelHit.Time) ? ObjectHit : ChannelHit;
				const double HitTime = Time + Dt * PredictResult.HitResult.Time;
				const FVector HitVelocity = Velocity + FVector(0.0, 0.0, GravityZ * Dt * PredictResult.HitResult.Time);
				PredictResult.AddPoint(PredictResult.HitResult.Location, HitVelocity, static_cast<float>(HitTime));
				return true;
			}
		}
		PredictResult.AddPoint(NextLocation, NextVelocity, static_cast<float>(NextTime));
		Location = NextLocation;
		Velocity = NextVelocity;
		Time = NextTime;
	}
	return false;
}
