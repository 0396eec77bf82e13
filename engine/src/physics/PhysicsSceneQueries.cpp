// Queries: the closest blocking hit of a line or a sphere moved from one point to another.
#include "PhysicsSceneTypes.h"

#include "ShapeOverlap.h"

#include <algorithm>

namespace UE::Physics::Private
{
namespace
{
// A trace that starts this deep (cm) inside a body is stuck in it from the start.
constexpr double StartPenetrationTolerance = 0.01;

// Filters candidates and catches a start inside a body.
struct FTraceState
{
	const FBodyPredicate* Filter = nullptr;
	FVector Start;
	FVector End;
	double Radius = 0.0;
	const FBody* StartInside = nullptr;

	bool Accept(const btBroadphaseProxy* Proxy)
	{
		const FBody* Body = BodyOf(static_cast<const btCollisionObject*>(Proxy->m_clientObject));
		if (!Body || !Body->Desc.Filter.bQuery || (*Filter && !(*Filter)(*Body)))
		{
			return false;
		}
		if (SphereDepth(FPlacedShape{Body->Desc.Shape, GetLocation(*Body), GetRotation(*Body)}, Start, Radius) > StartPenetrationTolerance)
		{
			if (!StartInside || Body->Id < StartInside->Id)
			{
				StartInside = Body;
			}
			return false;
		}
		return true;
	}
};

// The closest hit Bullet reported along the path.
struct FCastHit
{
	const btCollisionObject* Object = nullptr;
	double Fraction = 1.0;
	FVector ImpactPoint = FVector::ZeroVector;
	btVector3 Normal{0, 0, 1};
};

// Of two hits at the same fraction the older body's is kept, so that the answer does not depend on Bullet's order.
bool KeepsBest(const btCollisionObject* Best, btScalar BestFraction, const btCollisionObject* Candidate, btScalar Fraction)
{
	return Best && Fraction == BestFraction && BodyOf(Best)->Id < BodyOf(Candidate)->Id;
}

struct FRayCallback : btCollisionWorld::RayResultCallback
{
	FTraceState* State = nullptr;
	const btCollisionObject* Best = nullptr;
	btVector3 BestNormal{0, 0, 1};

	bool needsCollision(btBroadphaseProxy* Proxy) const override { return State->Accept(Proxy); }

	btScalar addSingleResult(btCollisionWorld::LocalRayResult& Result, bool bNormalInWorldSpace) override
	{
		if (KeepsBest(Best, m_closestHitFraction, Result.m_collisionObject, Result.m_hitFraction))
		{
			return m_closestHitFraction;
		}
		m_closestHitFraction = Result.m_hitFraction;
		m_collisionObject = Result.m_collisionObject;
		Best = Result.m_collisionObject;
		BestNormal = bNormalInWorldSpace ? Result.m_hitNormalLocal : Best->getWorldTransform().getBasis() * Result.m_hitNormalLocal;
		return m_closestHitFraction;
	}
};

struct FSweepCallback : btCollisionWorld::ConvexResultCallback
{
	FTraceState* State = nullptr;
	const btCollisionObject* Best = nullptr;
	btVector3 BestNormal{0, 0, 1};
	btVector3 BestPoint{0, 0, 0};

	bool needsCollision(btBroadphaseProxy* Proxy) const override { return State->Accept(Proxy); }

	btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool bNormalInWorldSpace) override
	{
		if (KeepsBest(Best, m_closestHitFraction, Result.m_hitCollisionObject, Result.m_hitFraction))
		{
			return m_closestHitFraction;
		}
		m_closestHitFraction = Result.m_hitFraction;
		Best = Result.m_hitCollisionObject;
		BestNormal = bNormalInWorldSpace ? Result.m_hitNormalLocal : Best->getWorldTransform().getBasis() * Result.m_hitNormalLocal;
		BestPoint = Result.m_hitPointLocal;
		return m_closestHitFraction;
	}
};

// A line is Bullet's ray test; its impact point lies on the line.
FCastHit CastRay(const btCollisionWorld& World, FTraceState& State)
{
	FRayCallback Callback;
	Callback.State = &State;
	World.rayTest(ToBt(State.Start), ToBt(State.End), Callback);
	FCastHit Hit;
	if (Callback.Best)
	{
		Hit.Object = Callback.Best;
		Hit.Fraction = double(Callback.m_closestHitFraction);
		Hit.ImpactPoint = State.Start + (State.End - State.Start) * Hit.Fraction;
		Hit.Normal = Callback.BestNormal;
	}
	return Hit;
}

// A sphere is Bullet's convex sweep; its impact point is where the sphere touches the body.
FCastHit CastSphere(const btCollisionWorld& World, FTraceState& State)
{
	const btSphereShape Sphere{btScalar(State.Radius)};
	FSweepCallback Callback;
	Callback.State = &State;
	const btTransform From(btQuaternion::getIdentity(), ToBt(State.Start));
	const btTransform To(btQuaternion::getIdentity(), ToBt(State.End));
	World.convexSweepTest(&Sphere, From, To, Callback);
	FCastHit Hit;
	if (Callback.Best)
	{
		Hit.Object = Callback.Best;
		Hit.Fraction = double(Callback.m_closestHitFraction);
		Hit.ImpactPoint = ToUE(Callback.BestPoint);
		Hit.Normal = Callback.BestNormal;
	}
	return Hit;
}

void FillStartInside(const FTraceState& State, FQueryHit& OutHit)
{
	OutHit = FQueryHit();
	OutHit.Body = const_cast<FBody*>(State.StartInside);
	OutHit.Time = 0.0;
	OutHit.Distance = 0.0;
	OutHit.Location = State.Start;
	OutHit.ImpactPoint = State.Start;
	const FVector Direction = (State.End - State.Start).GetSafeNormal();
	OutHit.Normal = Direction.IsZero() ? FVector::UpVector : -Direction;
	OutHit.bStartPenetrating = true;
}

void FillHit(const FTraceState& State, const FCastHit& Hit, FQueryHit& OutHit)
{
	OutHit = FQueryHit();
	OutHit.Body = const_cast<FBody*>(BodyOf(Hit.Object));
	OutHit.Time = std::clamp(Hit.Fraction, 0.0, 1.0);
	OutHit.Location = State.Start + (State.End - State.Start) * OutHit.Time;
	OutHit.Distance = (OutHit.Location - State.Start).Size();
	OutHit.ImpactPoint = Hit.ImpactPoint;
	OutHit.Normal = ToUE(Hit.Normal).GetSafeNormal();
}
} // namespace

bool FPhysicsScene::LineTrace(const FVector& Start, const FVector& End, const FBodyPredicate& Filter, FQueryHit& OutHit) const
{
	return Cast(Start, End, 0.0, Filter, OutHit);
}

bool FPhysicsScene::SphereSweep(const FVector& Start, const FVector& End, double Radius, const FBodyPredicate& Filter, FQueryHit& OutHit) const
{
	return Cast(Start, End, Radius > 0.0 ? Radius : 0.0, Filter, OutHit);
}

bool FPhysicsScene::Cast(const FVector& Start, const FVector& End, double Radius, const FBodyPredicate& Filter, FQueryHit& OutHit) const
{
	FTraceState State{&Filter, Start, End, Radius, nullptr};
	if (Start.Equals(End, 1e-9))
	{
		// Nothing to sweep: only a start inside a body can hit.
		for (const std::unique_ptr<FBody>& Body : Bodies)
		{
			if (btBroadphaseProxy* Proxy = Body->Rigid->getBroadphaseHandle())
			{
				State.Accept(Proxy);
			}
		}
	}
	else
	{
		const FCastHit Hit = Radius > 0.0 ? CastSphere(Impl->World, State) : CastRay(Impl->World, State);
		if (!State.StartInside && Hit.Object)
		{
			FillHit(State, Hit, OutHit);
			return true;
		}
	}
	if (State.StartInside)
	{
		FillStartInside(State, OutHit);
		return true;
	}
	return false;
}
} // namespace UE::Physics::Private
