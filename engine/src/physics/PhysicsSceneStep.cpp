// The step: sub-steps, the engine's drag and rolling resistance, merged contact reports, and sleeping by the engine's
// rule.
#include "PhysicsSceneTypes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace UE::Physics::Private
{
namespace
{
// Engine sleep rule: this many consecutive steps under both thresholds puts a body (with its island) to sleep.
constexpr int32 SleepStepCount = 4;
constexpr double SleepLinearThreshold = 1.0;	 // cm/s
constexpr double SleepAngularThreshold = 0.05; // rad/s
// Below this closing speed a contact does not bounce, so resting bodies settle instead of jittering.
constexpr double RestitutionVelocityThreshold = 20.0; // cm/s

// The engine averages both materials; Bullet multiplies them unless told otherwise.
btScalar CombineFriction(const btCollisionObject* A, const btCollisionObject* B) { return (A->getFriction() + B->getFriction()) * btScalar(0.5); }
btScalar CombineRestitution(const btCollisionObject* A, const btCollisionObject* B) { return (A->getRestitution() + B->getRestitution()) * btScalar(0.5); }
btScalar CombineSpinning(const btCollisionObject* A, const btCollisionObject* B) { return A->getSpinningFriction() + B->getSpinningFriction(); }

// Two bodies that do not block each other in the simulation; Bullet decides for anything that is not a body.
bool FilteredOut(const btCollisionObject* A, const btCollisionObject* B)
{
	const FBody* BodyA = BodyOf(A);
	const FBody* BodyB = BodyOf(B);
	return BodyA && BodyB && !PhysicsPair(*BodyA, *BodyB);
}
} // namespace

bool FDispatcher::needsCollision(const btCollisionObject* A, const btCollisionObject* B)
{
	return !FilteredOut(A, B) && btCollisionDispatcher::needsCollision(A, B);
}

bool FDispatcher::needsResponse(const btCollisionObject* A, const btCollisionObject* B)
{
	return !FilteredOut(A, B) && btCollisionDispatcher::needsResponse(A, B);
}

// A torque against rolling of (average coefficient) x (normal force) x (rolling radius), never reversing the spin;
// contact friction then slows the body's travel with it.
void FDynamicsWorld::ApplyRollingResistance()
{
	btDispatcher* Dispatcher = getDispatcher();
	const int NumManifolds = Dispatcher->getNumManifolds();
	for (int Index = 0; Index < NumManifolds; ++Index)
	{
		const btPersistentManifold* Manifold = Dispatcher->getManifoldByIndexInternal(Index);
		const FBody* BodyA = BodyOf(Manifold->getBody0());
		const FBody* BodyB = BodyOf(Manifold->getBody1());
		if (!BodyA || !BodyB || Manifold->getNumContacts() == 0 || !PhysicsPair(*BodyA, *BodyB))
		{
			continue;
		}
		const double Coefficient = 0.5 * (BodyA->Desc.RollingResistance + BodyB->Desc.RollingResistance);
		if (Coefficient <= 0.0)
		{
			continue;
		}
		double Impulse = 0.0;
		for (int PointIndex = 0; PointIndex < Manifold->getNumContacts(); ++PointIndex)
		{
			Impulse += std::max(0.0, double(Manifold->getContactPoint(PointIndex).getAppliedImpulse()));
		}
		if (Impulse <= 0.0)
		{
			continue;
		}
		const btVector3 Normal = Manifold->getContactPoint(0).m_normalWorldOnB;
		for (const FBody* Body : {BodyA, BodyB})
		{
			btRigidBody* Rigid = Body->Rigid.get();
			if (Body->Desc.Type != EBodyType::Dynamic || !Rigid->isActive())
			{
				continue;
			}
			btVector3 Spin = Rigid->getAngularVelocity();
			const btVector3 Rolling = Spin - Normal * Spin.dot(Normal);
			const btScalar Rate = Rolling.length();
			if (Rate <= btScalar(0))
			{
				continue;
			}
			const btVector3 Axis = Rolling / Rate;
			const btScalar Change = (Rigid->getInvInertiaTensorWorld() * Axis).dot(Axis) * btScalar(Coefficient * RollingRadius(Body->Desc.Shape) * Impulse);
			Rigid->setAngularVelocity(Spin - Axis * std::min(Rate, Change));
		}
	}
}

// A sphere touches a convex shape at one point. Bullet keeps older points of a rolling sphere in the manifold
// (they barely lift off), which turns the sphere into a polygon that gains or loses speed; only the deepest stays.
void FDynamicsWorld::KeepOnePointOnSpheres()
{
	btDispatcher* Dispatcher = getDispatcher();
	const int NumManifolds = Dispatcher->getNumManifolds();
	for (int Index = 0; Index < NumManifolds; ++Index)
	{
		btPersistentManifold* Manifold = Dispatcher->getManifoldByIndexInternal(Index);
		if (Manifold->getNumContacts() < 2)
		{
			continue;
		}
		const btCollisionShape* ShapeA = Manifold->getBody0()->getCollisionShape();
		const btCollisionShape* ShapeB = Manifold->getBody1()->getCollisionShape();
		if (ShapeA->getShapeType() != SPHERE_SHAPE_PROXYTYPE && ShapeB->getShapeType() != SPHERE_SHAPE_PROXYTYPE)
		{
			continue;
		}
		int Deepest = 0;
		for (int PointIndex = 1; PointIndex < Manifold->getNumContacts(); ++PointIndex)
		{
			if (Manifold->getContactPoint(PointIndex).getDistance() < Manifold->getContactPoint(Deepest).getDistance())
			{
				Deepest = PointIndex;
			}
		}
		for (int PointIndex = Manifold->getNumContacts() - 1; PointIndex >= 0; --PointIndex)
		{
			if (PointIndex != Deepest)
			{
				Manifold->removeContactPoint(PointIndex);
				if (Deepest == Manifold->getNumContacts())
				{
					// The removal moved the last point (the deepest) into the freed slot.
					Deepest = PointIndex;
				}
			}
		}
	}
}

void FDynamicsWorld::solveConstraints(btContactSolverInfo& SolverInfo)
{
	KeepOnePointOnSpheres();
	btDiscreteDynamicsWorld::solveConstraints(SolverInfo);
}

void FDynamicsWorld::integrateTransforms(btScalar TimeStep)
{
	ApplyRollingResistance();
	for (int Index = 0; Index < m_nonStaticRigidBodies.size(); ++Index)
	{
		btRigidBody* Rigid = m_nonStaticRigidBodies[Index];
		const FBody* Body = BodyOf(Rigid);
		if (!Body || !Rigid->isActive() || Rigid->isStaticOrKinematicObject())
		{
			continue;
		}
		const double Linear = std::max(0.0, 1.0 - Body->Desc.LinearDamping * double(TimeStep));
		const double Angular = std::max(0.0, 1.0 - Body->Desc.AngularDamping * double(TimeStep));
		if (Linear != 1.0)
		{
			Rigid->setLinearVelocity(Rigid->getLinearVelocity() * btScalar(Linear));
		}
		if (Angular != 1.0)
		{
			Rigid->setAngularVelocity(Rigid->getAngularVelocity() * btScalar(Angular));
		}
	}
	btDiscreteDynamicsWorld::integrateTransforms(TimeStep);
}
FPhysicsScene::FImpl::FImpl()
{
	gCalculateCombinedFrictionCallback = &CombineFriction;
	gCalculateCombinedRestitutionCallback = &CombineRestitution;
	gCalculateCombinedSpinningFrictionCallback = &CombineSpinning;
	World.getSolverInfo().m_restitutionVelocityThreshold = btScalar(RestitutionVelocityThreshold);
	World.setGravity(btVector3(0, 0, btScalar(-980.0)));
}

void FPhysicsScene::SetGravityZ(double GravityZ)
{
	const btVector3 Gravity(0, 0, btScalar(GravityZ));
	Impl->World.setGravity(Gravity);
	// Bullet only updates awake bodies.
	for (const std::unique_ptr<FBody>& Body : Bodies)
	{
		if (Body->Desc.Type == EBodyType::Dynamic && Body->Desc.bEnableGravity)
		{
			Body->Rigid->setGravity(Gravity);
		}
	}
}

double FPhysicsScene::GetGravityZ() const { return double(Impl->World.getGravity().z()); }

int32 FPhysicsScene::ComputeSubsteps(const FStepSettings& InSettings, double DeltaSeconds, double& OutSubstepSeconds)
{
	OutSubstepSeconds = 0.0;
	if (!(DeltaSeconds > 0.0) || !std::isfinite(DeltaSeconds))
	{
		return 0;
	}
	double Delta = DeltaSeconds;
	if (InSettings.MaxPhysicsDeltaTime > 0.0)
	{
		Delta = std::min(Delta, InSettings.MaxPhysicsDeltaTime);
	}
	const int32 MaxSubsteps = std::max(1, InSettings.MaxSubsteps);
	int32 Count = 1;
	if (InSettings.MaxSubstepDeltaTime > 0.0)
	{
		// Time beyond what the allowed sub-steps can carry is dropped, as the engine drops it.
		Delta = std::min(Delta, InSettings.MaxSubstepDeltaTime * MaxSubsteps);
		// A frame time a rounding error above a whole number of sub-steps (1/30 s in float) takes no extra sub-step.
		Count = std::clamp(static_cast<int32>(std::ceil(Delta / InSettings.MaxSubstepDeltaTime - 1e-4)), 1, MaxSubsteps);
	}
	OutSubstepSeconds = Delta / Count;
	return Count;
}

struct FContactAccumulator
{
	struct FEntry
	{
		FBody* A = nullptr;
		FBody* B = nullptr;
		double Impulse = 0.0;
		FVector WeightedPoint = FVector::ZeroVector;
		FVector WeightedNormal = FVector::ZeroVector;
	};
	// Few pairs touch at once: a flat list beats a tree, and is sorted by pair once at the end.
	std::vector<FEntry> Pairs;

	FEntry& Find(FBody* A, FBody* B)
	{
		for (FEntry& Entry : Pairs)
		{
			if (Entry.A == A && Entry.B == B)
			{
				return Entry;
			}
		}
		Pairs.push_back(FEntry{A, B});
		return Pairs.back();
	}
};

void FPhysicsScene::RecordContacts(FContactAccumulator& Accumulator)
{
	const int NumManifolds = Impl->Dispatcher.getNumManifolds();
	for (int Index = 0; Index < NumManifolds; ++Index)
	{
		const btPersistentManifold* Manifold = Impl->Dispatcher.getManifoldByIndexInternal(Index);
		const btCollisionObject* ObjectA = Manifold->getBody0();
		const btCollisionObject* ObjectB = Manifold->getBody1();
		FBody* A = const_cast<FBody*>(BodyOf(ObjectA));
		FBody* B = const_cast<FBody*>(BodyOf(ObjectB));
		if (!A || !B || Manifold->getNumContacts() == 0 || (!ObjectA->isActive() && !ObjectB->isActive()) || !PhysicsPair(*A, *B))
		{
			continue;
		}
		double Impulse = 0.0;
		FVector Point = FVector::ZeroVector;
		FVector Normal = FVector::ZeroVector;
		for (int PointIndex = 0; PointIndex < Manifold->getNumContacts(); ++PointIndex)
		{
			const btManifoldPoint& Contact = Manifold->getContactPoint(PointIndex);
			const double Applied = double(Contact.getAppliedImpulse());
			if (Applied <= 0.0)
			{
				continue;
			}
			Impulse += Applied;
			Point += ToUE((Contact.getPositionWorldOnA() + Contact.getPositionWorldOnB()) * btScalar(0.5)) * Applied;
			Normal += ToUE(Contact.m_normalWorldOnB) * Applied;
		}
		if (Impulse <= 0.0)
		{
			continue;
		}
		if (A->Id > B->Id)
		{
			std::swap(A, B);
			Normal = -Normal;
		}
		FContactAccumulator::FEntry& Entry = Accumulator.Find(A, B);
		Entry.Impulse += Impulse;
		Entry.WeightedPoint += Point;
		Entry.WeightedNormal += Normal;
	}
}

void FPhysicsScene::UpdateSleep()
{
	// Islands sleep whole, so that touching bodies do not keep waking each other. Island tags index Bullet's objects.
	std::vector<uint8>& IslandCanSleep = Impl->IslandCanSleep;
	IslandCanSleep.assign(static_cast<size_t>(Impl->World.getNumCollisionObjects()) + 1, 1);
	auto Slot = [&IslandCanSleep](int Tag) -> uint8& { return IslandCanSleep[Tag >= 0 && Tag + 1 < static_cast<int>(IslandCanSleep.size()) ? Tag + 1 : 0]; };
	for (const std::unique_ptr<FBody>& Body : Bodies)
	{
		if (Body->Desc.Type != EBodyType::Dynamic)
		{
			continue;
		}
		btRigidBody& Rigid = *Body->Rigid;
		if (Body->bAsleep)
		{
			if (Rigid.getActivationState() == ISLAND_SLEEPING)
			{
				continue;
			}
			// Bullet woke it: an awake body joined its island.
			SetAwakeState(*Body);
		}
		Body->bMoved = true;
		Body->bOverlapsStale = true;
		const bool bSlow = Rigid.getLinearVelocity().length2() < btScalar(SleepLinearThreshold * SleepLinearThreshold) &&
						   Rigid.getAngularVelocity().length2() < btScalar(SleepAngularThreshold * SleepAngularThreshold);
		Body->SlowSteps = bSlow ? Body->SlowSteps + 1 : 0;
		if (Body->SlowSteps < SleepStepCount)
		{
			Slot(Rigid.getIslandTag()) = 0;
		}
	}
	for (const std::unique_ptr<FBody>& Body : Bodies)
	{
		if (Body->Desc.Type != EBodyType::Dynamic || Body->bAsleep || Body->SlowSteps < SleepStepCount || !Slot(Body->Rigid->getIslandTag()))
		{
			continue;
		}
		Body->Rigid->setLinearVelocity(btVector3(0, 0, 0));
		Body->Rigid->setAngularVelocity(btVector3(0, 0, 0));
		Body->Rigid->forceActivationState(ISLAND_SLEEPING);
		Body->bAsleep = true;
	}
}

void FPhysicsScene::Step(double DeltaSeconds)
{
	Contacts.clear();
	double Substep = 0.0;
	const int32 Count = ComputeSubsteps(Settings, DeltaSeconds, Substep);
	FContactAccumulator Accumulator;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Impl->World.stepSimulation(btScalar(Substep), 0, btScalar(Substep));
		RecordContacts(Accumulator);
		UpdateSleep();
	}
	std::sort(Accumulator.Pairs.begin(), Accumulator.Pairs.end(), [](const FContactAccumulator::FEntry& L, const FContactAccumulator::FEntry& R) {
		return std::make_pair(L.A->Id, L.B->Id) < std::make_pair(R.A->Id, R.B->Id);
	});
	Contacts.reserve(Accumulator.Pairs.size());
	for (const FContactAccumulator::FEntry& Entry : Accumulator.Pairs)
	{
		FContactReport Report;
		Report.BodyA = Entry.A;
		Report.BodyB = Entry.B;
		Report.NormalImpulse = Entry.Impulse;
		Report.Point = Entry.WeightedPoint / Entry.Impulse;
		Report.Normal = Entry.WeightedNormal.GetSafeNormal();
		if (Report.Normal.IsZero())
		{
			Report.Normal = FVector::UpVector;
		}
		Contacts.push_back(Report);
	}
}

void FPhysicsScene::WakeTouching(FBody* Body)
{
	btVector3 Min, Max;
	Body->Rigid->getAabb(Min, Max);
	for (const std::unique_ptr<FBody>& Other : Bodies)
	{
		if (Other.get() == Body || !Other->bAsleep)
		{
			continue;
		}
		btVector3 OtherMin, OtherMax;
		Other->Rigid->getAabb(OtherMin, OtherMax);
		if (TestAabbAgainstAabb2(Min, Max, OtherMin, OtherMax))
		{
			SetAwakeState(*Other);
		}
	}
}
} // namespace UE::Physics::Private
