#include "Physics/Internal/PhysicsScene.h"

#include "ShapeOverlap.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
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
// A trace that starts this deep (cm) inside a body is stuck in it from the start.
constexpr double StartPenetrationTolerance = 0.01;
constexpr double WaterDensity = 0.001; // kg/cm^3

btVector3 ToBt(const FVector& V) { return btVector3(btScalar(V.X), btScalar(V.Y), btScalar(V.Z)); }
FVector ToUE(const btVector3& V) { return FVector(double(V.x()), double(V.y()), double(V.z())); }
btQuaternion ToBt(const FQuat& Q) { return btQuaternion(btScalar(Q.X), btScalar(Q.Y), btScalar(Q.Z), btScalar(Q.W)); }
FQuat ToUE(const btQuaternion& Q) { return FQuat(double(Q.x()), double(Q.y()), double(Q.z()), double(Q.w())); }

// The engine averages both materials; Bullet multiplies them unless told otherwise.
btScalar CombineFriction(const btCollisionObject* A, const btCollisionObject* B) { return (A->getFriction() + B->getFriction()) * btScalar(0.5); }
btScalar CombineRestitution(const btCollisionObject* A, const btCollisionObject* B) { return (A->getRestitution() + B->getRestitution()) * btScalar(0.5); }
btScalar CombineSpinning(const btCollisionObject* A, const btCollisionObject* B) { return A->getSpinningFriction() + B->getSpinningFriction(); }

double ShapeVolume(const FShapeDesc& Shape)
{
	switch (Shape.Type)
	{
	case EShapeType::Sphere: return 4.0 / 3.0 * UE_DOUBLE_PI * Shape.Radius * Shape.Radius * Shape.Radius;
	case EShapeType::Box: return 8.0 * Shape.HalfExtent.X * Shape.HalfExtent.Y * Shape.HalfExtent.Z;
	case EShapeType::Capsule:
	{
		const double Cylinder = std::max(0.0, Shape.HalfHeight - Shape.Radius) * 2.0;
		return UE_DOUBLE_PI * Shape.Radius * Shape.Radius * Cylinder + 4.0 / 3.0 * UE_DOUBLE_PI * Shape.Radius * Shape.Radius * Shape.Radius;
	}
	default: return 0.0;
	}
}

double RollingRadius(const FShapeDesc& Shape)
{
	switch (Shape.Type)
	{
	case EShapeType::Sphere:
	case EShapeType::Capsule: return Shape.Radius;
	case EShapeType::Box: return std::min({Shape.HalfExtent.X, Shape.HalfExtent.Y, Shape.HalfExtent.Z});
	default: return 0.0;
	}
}

FShapeDesc Sanitized(const FShapeDesc& In)
{
	constexpr double MinSize = 0.01;
	FShapeDesc Out = In;
	Out.Radius = std::max(MinSize, std::abs(In.Radius));
	Out.HalfExtent = FVector(std::max(MinSize, std::abs(In.HalfExtent.X)), std::max(MinSize, std::abs(In.HalfExtent.Y)), std::max(MinSize, std::abs(In.HalfExtent.Z)));
	Out.HalfHeight = std::max(Out.Radius, std::abs(In.HalfHeight));
	return Out;
}

std::unique_ptr<btCollisionShape> MakeShape(const FShapeDesc& Shape)
{
	switch (Shape.Type)
	{
	case EShapeType::Sphere: return std::make_unique<btSphereShape>(btScalar(Shape.Radius));
	case EShapeType::Box:
	{
		auto Box = std::make_unique<btBoxShape>(ToBt(Shape.HalfExtent));
		// Small boxes would lose their corners to the default margin.
		Box->setMargin(btScalar(std::min(0.04, 0.1 * RollingRadius(Shape))));
		return Box;
	}
	case EShapeType::Capsule:
		return std::make_unique<btCapsuleShapeZ>(btScalar(Shape.Radius), btScalar(2.0 * (Shape.HalfHeight - Shape.Radius)));
	default: return nullptr;
	}
}

} // namespace

// ---- Descriptions

FShapeDesc FShapeDesc::Sphere(double InRadius)
{
	FShapeDesc Desc;
	Desc.Type = EShapeType::Sphere;
	Desc.Radius = InRadius;
	return Desc;
}

FShapeDesc FShapeDesc::Box(const FVector& InHalfExtent)
{
	FShapeDesc Desc;
	Desc.Type = EShapeType::Box;
	Desc.HalfExtent = InHalfExtent;
	return Desc;
}

FShapeDesc FShapeDesc::Capsule(double InRadius, double InHalfHeight)
{
	FShapeDesc Desc;
	Desc.Type = EShapeType::Capsule;
	Desc.Radius = InRadius;
	Desc.HalfHeight = InHalfHeight;
	return Desc;
}

double FShapeDesc::BoundingRadius() const
{
	switch (Type)
	{
	case EShapeType::Sphere: return Radius;
	case EShapeType::Box: return HalfExtent.Size();
	case EShapeType::Capsule: return HalfHeight;
	default: return 0.0;
	}
}

FCollisionFilter::FCollisionFilter() { SetAllResponses(ResponseBlock); }

void FCollisionFilter::SetAllResponses(uint8 Response)
{
	for (uint8& Each : Responses)
	{
		Each = Response;
	}
}

uint8 FCollisionFilter::MutualResponse(const FCollisionFilter& A, const FCollisionFilter& B)
{
	return std::min(A.Responses[B.ObjectType % NumChannels], B.Responses[A.ObjectType % NumChannels]);
}

// ---- Body

struct FBody
{
	FPhysicsScene* Scene = nullptr;
	int32 Id = 0;
	FBodyDesc Desc;
	std::unique_ptr<btCollisionShape> Shape;
	std::unique_ptr<btRigidBody> Rigid;
	bool bAsleep = false;
	int32 SlowSteps = 0;
	bool bMoved = true;
	// Moved, reshaped or refiltered since its overlaps were last tested.
	bool bOverlapsStale = true;
};

namespace
{
bool PhysicsPair(const FBody& A, const FBody& B)
{
	return A.Desc.Filter.bPhysics && B.Desc.Filter.bPhysics && FCollisionFilter::MutualResponse(A.Desc.Filter, B.Desc.Filter) == ResponseBlock;
}

const FBody* BodyOf(const btCollisionObject* Object) { return Object ? static_cast<const FBody*>(Object->getUserPointer()) : nullptr; }

// Bullet's pair tests, narrowed by the engine's collision filter.
class FDispatcher : public btCollisionDispatcher
{
public:
	using btCollisionDispatcher::btCollisionDispatcher;

	bool needsCollision(const btCollisionObject* A, const btCollisionObject* B) override
	{
		const FBody* BodyA = BodyOf(A);
		const FBody* BodyB = BodyOf(B);
		if (BodyA && BodyB && !PhysicsPair(*BodyA, *BodyB))
		{
			return false;
		}
		return btCollisionDispatcher::needsCollision(A, B);
	}

	bool needsResponse(const btCollisionObject* A, const btCollisionObject* B) override
	{
		const FBody* BodyA = BodyOf(A);
		const FBody* BodyB = BodyOf(B);
		if (BodyA && BodyB && !PhysicsPair(*BodyA, *BodyB))
		{
			return false;
		}
		return btCollisionDispatcher::needsResponse(A, B);
	}
};

// Applies the engine's drag after forces and contacts went into the velocities and before positions move, with
// Bullet's own damping left at zero.
class FDynamicsWorld : public btDiscreteDynamicsWorld
{
public:
	using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
	// A torque against rolling of (average coefficient) x (normal force) x (rolling radius), never reversing the spin;
	// contact friction then slows the body's travel with it.
	void ApplyRollingResistance()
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
	void KeepOnePointOnSpheres()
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

	void solveConstraints(btContactSolverInfo& SolverInfo) override
	{
		KeepOnePointOnSpheres();
		btDiscreteDynamicsWorld::solveConstraints(SolverInfo);
	}

	void integrateTransforms(btScalar TimeStep) override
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
};
} // namespace

struct FPhysicsScene::FImpl
{
	btDefaultCollisionConfiguration Configuration;
	FDispatcher Dispatcher{&Configuration};
	btDbvtBroadphase Broadphase;
	btSequentialImpulseConstraintSolver Solver;
	FDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
	std::vector<uint8> IslandCanSleep;
	// Kept between frames so that the per-frame overlap update allocates nothing.
	std::vector<FBody*> OverlapCandidates;
	std::vector<FOverlapPair> OverlapScratch;

	FImpl()
	{
		gCalculateCombinedFrictionCallback = &CombineFriction;
		gCalculateCombinedRestitutionCallback = &CombineRestitution;
		gCalculateCombinedSpinningFrictionCallback = &CombineSpinning;
		World.getSolverInfo().m_restitutionVelocityThreshold = btScalar(RestitutionVelocityThreshold);
		World.setGravity(btVector3(0, 0, btScalar(-980.0)));
	}
};

struct FBodyAccess
{
	static btDiscreteDynamicsWorld& World(const FBody& Body) { return Body.Scene->Impl->World; }
	static void WakeTouching(FBody& Body) { Body.Scene->WakeTouching(&Body); }
};

namespace
{
void ApplyMassAndMaterial(FBody& Body)
{
	btRigidBody& Rigid = *Body.Rigid;
	const FBodyDesc& Desc = Body.Desc;
	if (Desc.Type == EBodyType::Dynamic)
	{
		const double Mass = Desc.Mass > 0.0 && std::isfinite(Desc.Mass) ? Desc.Mass : std::max(1e-3, ShapeVolume(Desc.Shape) * WaterDensity);
		btVector3 Inertia(0, 0, 0);
		Body.Shape->calculateLocalInertia(btScalar(Mass), Inertia);
		Rigid.setMassProps(btScalar(Mass), Inertia);
	}
	else
	{
		Rigid.setMassProps(0, btVector3(0, 0, 0));
	}
	Rigid.updateInertiaTensor();
	Rigid.setFriction(btScalar(std::max(0.0, Desc.Friction)));
	Rigid.setRestitution(btScalar(std::clamp(Desc.Restitution, 0.0, 1.0)));
	// Rolling resistance is applied by the scene itself (see ApplyRollingResistance).
	Rigid.setRollingFriction(0);
	Rigid.setSpinningFriction(0);
	Rigid.setDamping(0, 0);
	Rigid.setSleepingThresholds(0, 0);
}

void ApplyBodyType(FBody& Body)
{
	btRigidBody& Rigid = *Body.Rigid;
	int Flags = Rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
	if (Body.Desc.Type == EBodyType::Kinematic)
	{
		Flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
	}
	else if (Body.Desc.Type == EBodyType::Static)
	{
		Flags |= btCollisionObject::CF_STATIC_OBJECT;
	}
	Rigid.setCollisionFlags(Flags);
	ApplyMassAndMaterial(Body);
	Rigid.setLinearVelocity(btVector3(0, 0, 0));
	Rigid.setAngularVelocity(btVector3(0, 0, 0));
	if (Body.Desc.Type == EBodyType::Dynamic)
	{
		const FShapeDesc& Shape = Body.Desc.Shape;
		// Fast balls must not tunnel through thin floors between two steps.
		const double Smallest = std::max(0.01, RollingRadius(Shape));
		Rigid.setCcdMotionThreshold(btScalar(0.5 * Smallest));
		Rigid.setCcdSweptSphereRadius(btScalar(0.8 * Smallest));
	}
	else
	{
		Rigid.setCcdMotionThreshold(0);
	}
	Body.bAsleep = false;
	Body.SlowSteps = 0;
}

// Bullet never deactivates dynamic bodies on its own; the scene puts them to sleep by the engine's rule. Static and
// kinematic bodies always read as asleep to Bullet: an active kinematic body would wake whatever touches it every
// step, and moving one wakes its neighbours explicitly (WakeTouching).
void SetAwakeState(FBody& Body)
{
	Body.Rigid->forceActivationState(Body.Desc.Type == EBodyType::Dynamic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
	Body.bAsleep = false;
	Body.SlowSteps = 0;
}

void AddToWorld(FBody& Body)
{
	if (!Body.Desc.bEnableGravity)
	{
		Body.Rigid->setFlags(Body.Rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
		Body.Rigid->setGravity(btVector3(0, 0, 0));
	}
	FBodyAccess::World(Body).addRigidBody(Body.Rigid.get());
	SetAwakeState(Body);
}
} // namespace

// ---- Scene

FPhysicsScene::FPhysicsScene(const FStepSettings& InSettings) : Impl(std::make_unique<FImpl>()), Settings(InSettings) {}

FPhysicsScene::~FPhysicsScene()
{
	for (const std::unique_ptr<FBody>& Body : Bodies)
	{
		Impl->World.removeRigidBody(Body->Rigid.get());
	}
}

FBody* FPhysicsScene::CreateBody(const FBodyDesc& Desc)
{
	if (Desc.Shape.Type == EShapeType::None)
	{
		return nullptr;
	}
	auto Body = std::make_unique<FBody>();
	Body->Scene = this;
	Body->Id = NextBodyId++;
	Body->Desc = Desc;
	Body->Desc.Shape = Sanitized(Desc.Shape);
	Body->Desc.LinearDamping = std::max(0.0, Desc.LinearDamping);
	Body->Desc.AngularDamping = std::max(0.0, Desc.AngularDamping);
	Body->Shape = MakeShape(Body->Desc.Shape);
	btRigidBody::btRigidBodyConstructionInfo Info(0, nullptr, Body->Shape.get());
	Info.m_startWorldTransform = btTransform(ToBt(Desc.Rotation.GetNormalized()), ToBt(Desc.Location));
	Body->Rigid = std::make_unique<btRigidBody>(Info);
	Body->Rigid->setUserPointer(Body.get());
	ApplyBodyType(*Body);
	AddToWorld(*Body);
	FBody* Raw = Body.get();
	Bodies.push_back(std::move(Body));
	return Raw;
}

void FPhysicsScene::DestroyBody(FBody* Body)
{
	if (!Body)
	{
		return;
	}
	RemoveBodyFromOverlaps(Body);
	WakeTouching(Body);
	Impl->World.removeRigidBody(Body->Rigid.get());
	Contacts.erase(std::remove_if(Contacts.begin(), Contacts.end(), [Body](const FContactReport& C) { return C.BodyA == Body || C.BodyB == Body; }), Contacts.end());
	Bodies.erase(std::remove_if(Bodies.begin(), Bodies.end(), [Body](const std::unique_ptr<FBody>& Each) { return Each.get() == Body; }), Bodies.end());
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

// ---- Overlaps

bool FPhysicsScene::WantsOverlap(const FBody& A, const FBody& B) const
{
	const FCollisionFilter& FA = A.Desc.Filter;
	const FCollisionFilter& FB = B.Desc.Filter;
	return &A != &B && FA.bQuery && FB.bQuery && FA.bGenerateOverlaps && FB.bGenerateOverlaps && FCollisionFilter::MutualResponse(FA, FB) == ResponseOverlap;
}

bool FPhysicsScene::TestOverlap(const FBody& A, const FBody& B) const
{
	btVector3 MinA, MaxA, MinB, MaxB;
	A.Rigid->getAabb(MinA, MaxA);
	B.Rigid->getAabb(MinB, MaxB);
	if (!TestAabbAgainstAabb2(MinA, MaxA, MinB, MaxB))
	{
		return false;
	}
	return ShapesOverlap(FPlacedShape{A.Desc.Shape, GetLocation(A), GetRotation(A)}, FPlacedShape{B.Desc.Shape, GetLocation(B), GetRotation(B)});
}

namespace
{
bool PairLess(const FOverlapPair& L, const FOverlapPair& R)
{
	return std::make_pair(L.BodyA->Id, L.BodyB->Id) < std::make_pair(R.BodyA->Id, R.BodyB->Id);
}

FOverlapPair Ordered(FBody* A, FBody* B) { return A->Id < B->Id ? FOverlapPair{A, B} : FOverlapPair{B, A}; }

void Diff(const std::vector<FOverlapPair>& Before, const std::vector<FOverlapPair>& After, FOverlapChanges& Out)
{
	std::set_difference(After.begin(), After.end(), Before.begin(), Before.end(), std::back_inserter(Out.Begun), PairLess);
	std::set_difference(Before.begin(), Before.end(), After.begin(), After.end(), std::back_inserter(Out.Ended), PairLess);
}
} // namespace

void FPhysicsScene::KeepUnchangedOverlaps(std::vector<FOverlapPair>& Out) const
{
	// A pair of bodies that are both as they were when it was last tested keeps that result.
	for (const FOverlapPair& Pair : Overlaps)
	{
		if (!Pair.BodyA->bOverlapsStale && !Pair.BodyB->bOverlapsStale)
		{
			Out.push_back(Pair);
		}
	}
}

void FPhysicsScene::TestChangedPairs(std::vector<FOverlapPair>& Out) const
{
	std::vector<FBody*>& Candidates = Impl->OverlapCandidates;
	Candidates.clear();
	for (const std::unique_ptr<FBody>& Body : Bodies)
	{
		if (Body->Desc.Filter.bQuery && Body->Desc.Filter.bGenerateOverlaps)
		{
			Candidates.push_back(Body.get());
		}
	}
	for (size_t I = 0; I < Candidates.size(); ++I)
	{
		for (size_t J = I + 1; J < Candidates.size(); ++J)
		{
			if ((Candidates[I]->bOverlapsStale || Candidates[J]->bOverlapsStale) && WantsOverlap(*Candidates[I], *Candidates[J]) && TestOverlap(*Candidates[I], *Candidates[J]))
			{
				Out.push_back(Ordered(Candidates[I], Candidates[J]));
			}
		}
	}
}

void FPhysicsScene::UpdateOverlaps(FOverlapChanges& OutChanges)
{
	std::vector<FOverlapPair>& Now = Impl->OverlapScratch;
	Now.clear();
	KeepUnchangedOverlaps(Now);
	TestChangedPairs(Now);
	std::sort(Now.begin(), Now.end(), PairLess);
	Diff(Overlaps, Now, OutChanges);
	Overlaps.swap(Now);
	for (const std::unique_ptr<FBody>& Body : Bodies)
	{
		Body->bOverlapsStale = false;
	}
}

void FPhysicsScene::UpdateOverlapsOf(FBody* Body, FOverlapChanges& OutChanges)
{
	if (!Body)
	{
		return;
	}
	std::vector<FOverlapPair> Before;
	std::vector<FOverlapPair> Kept;
	for (const FOverlapPair& Pair : Overlaps)
	{
		(Pair.BodyA == Body || Pair.BodyB == Body ? Before : Kept).push_back(Pair);
	}
	std::vector<FOverlapPair> After;
	for (const std::unique_ptr<FBody>& Other : Bodies)
	{
		if (WantsOverlap(*Body, *Other) && TestOverlap(*Body, *Other))
		{
			After.push_back(Ordered(Body, Other.get()));
		}
	}
	std::sort(After.begin(), After.end(), PairLess);
	Diff(Before, After, OutChanges);
	Kept.insert(Kept.end(), After.begin(), After.end());
	std::sort(Kept.begin(), Kept.end(), PairLess);
	Overlaps = std::move(Kept);
	// Every pair of the body was just tested as things are.
	Body->bOverlapsStale = false;
}

std::vector<FBody*> FPhysicsScene::GetOverlapsOf(const FBody* Body) const
{
	std::vector<FBody*> Result;
	for (const FOverlapPair& Pair : Overlaps)
	{
		if (Pair.BodyA == Body)
		{
			Result.push_back(Pair.BodyB);
		}
		else if (Pair.BodyB == Body)
		{
			Result.push_back(Pair.BodyA);
		}
	}
	return Result;
}

void FPhysicsScene::RemoveBodyFromOverlaps(FBody* Body)
{
	Overlaps.erase(std::remove_if(Overlaps.begin(), Overlaps.end(), [Body](const FOverlapPair& Pair) { return Pair.BodyA == Body || Pair.BodyB == Body; }), Overlaps.end());
}

// ---- Queries

namespace
{
// Shared by line and sphere traces: filters candidates, catches a start inside a body, keeps the closest hit.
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

struct FRayCallback : btCollisionWorld::RayResultCallback
{
	FTraceState* State = nullptr;
	const btCollisionObject* Best = nullptr;
	btVector3 BestNormal{0, 0, 1};

	bool needsCollision(btBroadphaseProxy* Proxy) const override { return State->Accept(Proxy); }

	btScalar addSingleResult(btCollisionWorld::LocalRayResult& Result, bool bNormalInWorldSpace) override
	{
		const FBody* Body = BodyOf(Result.m_collisionObject);
		if (Best && Result.m_hitFraction == m_closestHitFraction && BodyOf(Best)->Id < Body->Id)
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
		const FBody* Body = BodyOf(Result.m_hitCollisionObject);
		if (Best && Result.m_hitFraction == m_closestHitFraction && BodyOf(Best)->Id < Body->Id)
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

void FillHit(const FTraceState& State, const btCollisionObject* Object, double Fraction, const FVector& ImpactPoint, const btVector3& Normal, FQueryHit& OutHit)
{
	OutHit = FQueryHit();
	OutHit.Body = const_cast<FBody*>(BodyOf(Object));
	OutHit.Time = std::clamp(Fraction, 0.0, 1.0);
	OutHit.Location = State.Start + (State.End - State.Start) * OutHit.Time;
	OutHit.Distance = (OutHit.Location - State.Start).Size();
	OutHit.ImpactPoint = ImpactPoint;
	OutHit.Normal = ToUE(Normal).GetSafeNormal();
}
} // namespace

bool FPhysicsScene::LineTrace(const FVector& Start, const FVector& End, const FBodyPredicate& Filter, FQueryHit& OutHit) const
{
	FTraceState State{&Filter, Start, End, 0.0, nullptr};
	if (Start.Equals(End, 1e-9))
	{
		for (const std::unique_ptr<FBody>& Body : Bodies)
		{
			btBroadphaseProxy* Proxy = Body->Rigid->getBroadphaseHandle();
			if (Proxy)
			{
				State.Accept(Proxy);
			}
		}
	}
	else
	{
		FRayCallback Callback;
		Callback.State = &State;
		Impl->World.rayTest(ToBt(Start), ToBt(End), Callback);
		if (!State.StartInside && Callback.Best)
		{
			const double Fraction = double(Callback.m_closestHitFraction);
			FillHit(State, Callback.Best, Fraction, Start + (End - Start) * Fraction, Callback.BestNormal, OutHit);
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

bool FPhysicsScene::SphereSweep(const FVector& Start, const FVector& End, double Radius, const FBodyPredicate& Filter, FQueryHit& OutHit) const
{
	if (!(Radius > 0.0))
	{
		return LineTrace(Start, End, Filter, OutHit);
	}
	FTraceState State{&Filter, Start, End, Radius, nullptr};
	if (Start.Equals(End, 1e-9))
	{
		for (const std::unique_ptr<FBody>& Body : Bodies)
		{
			btBroadphaseProxy* Proxy = Body->Rigid->getBroadphaseHandle();
			if (Proxy)
			{
				State.Accept(Proxy);
			}
		}
	}
	else
	{
		const btSphereShape Sphere{btScalar(Radius)};
		FSweepCallback Callback;
		Callback.State = &State;
		const btTransform From(btQuaternion::getIdentity(), ToBt(Start));
		const btTransform To(btQuaternion::getIdentity(), ToBt(End));
		Impl->World.convexSweepTest(&Sphere, From, To, Callback);
		if (!State.StartInside && Callback.Best)
		{
			FillHit(State, Callback.Best, double(Callback.m_closestHitFraction), ToUE(Callback.BestPoint), Callback.BestNormal, OutHit);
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

// ---- Body functions

int32 GetBodyId(const FBody& Body) { return Body.Id; }
void* GetUserData(const FBody& Body) { return Body.Desc.UserData; }
void SetUserData(FBody& Body, void* UserData) { Body.Desc.UserData = UserData; }
EBodyType GetBodyType(const FBody& Body) { return Body.Desc.Type; }
const FShapeDesc& GetShape(const FBody& Body) { return Body.Desc.Shape; }
const FCollisionFilter& GetFilter(const FBody& Body) { return Body.Desc.Filter; }

FVector GetLocation(const FBody& Body) { return ToUE(Body.Rigid->getWorldTransform().getOrigin()); }
FQuat GetRotation(const FBody& Body) { return ToUE(Body.Rigid->getWorldTransform().getRotation()); }

void SetTransform(FBody& Body, const FVector& Location, const FQuat& Rotation)
{
	FBodyAccess::WakeTouching(Body);
	const btTransform Transform(ToBt(Rotation.GetNormalized()), ToBt(Location));
	Body.Rigid->setWorldTransform(Transform);
	Body.Rigid->setInterpolationWorldTransform(Transform);
	Body.bMoved = true;
	Body.bOverlapsStale = true;
	FBodyAccess::World(Body).updateSingleAabb(Body.Rigid.get());
	if (Body.Desc.Type == EBodyType::Dynamic)
	{
		SetAwakeState(Body);
	}
	FBodyAccess::WakeTouching(Body);
}

FVector GetLinearVelocity(const FBody& Body) { return ToUE(Body.Rigid->getLinearVelocity()); }
FVector GetAngularVelocity(const FBody& Body) { return ToUE(Body.Rigid->getAngularVelocity()); }

void SetLinearVelocity(FBody& Body, const FVector& Velocity)
{
	if (Body.Desc.Type != EBodyType::Dynamic || Velocity.ContainsNaN())
	{
		return;
	}
	Body.Rigid->setLinearVelocity(ToBt(Velocity));
	if (!Velocity.IsZero())
	{
		SetAwakeState(Body);
	}
}

void SetAngularVelocity(FBody& Body, const FVector& Velocity)
{
	if (Body.Desc.Type != EBodyType::Dynamic || Velocity.ContainsNaN())
	{
		return;
	}
	Body.Rigid->setAngularVelocity(ToBt(Velocity));
	if (!Velocity.IsZero())
	{
		SetAwakeState(Body);
	}
}

namespace
{
// Changes that Bullet caches per pair or per list (shape, body type) need the body out of the world meanwhile.
template <typename FnType>
void Rebuild(FBody& Body, FnType&& Change)
{
	btDiscreteDynamicsWorld& World = FBodyAccess::World(Body);
	FBodyAccess::WakeTouching(Body);
	World.removeRigidBody(Body.Rigid.get());
	Change();
	Body.bOverlapsStale = true;
	AddToWorld(Body);
	FBodyAccess::WakeTouching(Body);
}
} // namespace

void SetBodyType(FBody& Body, EBodyType Type)
{
	if (Body.Desc.Type == Type)
	{
		return;
	}
	Rebuild(Body, [&] {
		Body.Desc.Type = Type;
		ApplyBodyType(Body);
	});
}

void SetShape(FBody& Body, const FShapeDesc& Shape)
{
	if (Shape.Type == EShapeType::None)
	{
		return;
	}
	Rebuild(Body, [&] {
		Body.Desc.Shape = Sanitized(Shape);
		Body.Shape = MakeShape(Body.Desc.Shape);
		Body.Rigid->setCollisionShape(Body.Shape.get());
		const btVector3 Linear = Body.Rigid->getLinearVelocity();
		const btVector3 Angular = Body.Rigid->getAngularVelocity();
		ApplyBodyType(Body);
		if (Body.Desc.Type == EBodyType::Dynamic)
		{
			Body.Rigid->setLinearVelocity(Linear);
			Body.Rigid->setAngularVelocity(Angular);
		}
	});
}

void SetMass(FBody& Body, double Mass)
{
	Body.Desc.Mass = Mass;
	ApplyMassAndMaterial(Body);
}

double GetMass(const FBody& Body)
{
	const btScalar InvMass = Body.Rigid->getInvMass();
	return InvMass > 0 ? 1.0 / double(InvMass) : 0.0;
}

void SetMaterial(FBody& Body, double Friction, double Restitution, double RollingResistance)
{
	Body.Desc.Friction = Friction;
	Body.Desc.Restitution = Restitution;
	Body.Desc.RollingResistance = RollingResistance;
	ApplyMassAndMaterial(Body);
}

void SetDamping(FBody& Body, double LinearDamping, double AngularDamping)
{
	Body.Desc.LinearDamping = std::max(0.0, LinearDamping);
	Body.Desc.AngularDamping = std::max(0.0, AngularDamping);
}

double GetLinearDamping(const FBody& Body) { return Body.Desc.LinearDamping; }
double GetAngularDamping(const FBody& Body) { return Body.Desc.AngularDamping; }

void SetEnableGravity(FBody& Body, bool bEnable)
{
	Body.Desc.bEnableGravity = bEnable;
	if (bEnable)
	{
		Body.Rigid->setFlags(Body.Rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
		Body.Rigid->setGravity(FBodyAccess::World(Body).getGravity());
	}
	else
	{
		Body.Rigid->setFlags(Body.Rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
		Body.Rigid->setGravity(btVector3(0, 0, 0));
	}
}

void SetFilter(FBody& Body, const FCollisionFilter& Filter)
{
	const bool bWasPhysics = Body.Desc.Filter.bPhysics;
	Body.Desc.Filter = Filter;
	Body.bOverlapsStale = true;
	btDiscreteDynamicsWorld& World = FBodyAccess::World(Body);
	if (btBroadphaseProxy* Proxy = Body.Rigid->getBroadphaseHandle())
	{
		// Cached contacts of pairs that no longer collide must not push any more.
		World.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(Proxy, World.getDispatcher());
	}
	if (bWasPhysics != Filter.bPhysics)
	{
		FBodyAccess::WakeTouching(Body);
		if (Body.Desc.Type == EBodyType::Dynamic)
		{
			SetAwakeState(Body);
		}
	}
}

bool ConsumeMoved(FBody& Body)
{
	const bool bMoved = Body.bMoved;
	Body.bMoved = false;
	return bMoved;
}

bool IsAwake(const FBody& Body) { return Body.Desc.Type == EBodyType::Dynamic && !Body.bAsleep; }

void Wake(FBody& Body)
{
	if (Body.Desc.Type == EBodyType::Dynamic)
	{
		SetAwakeState(Body);
	}
}

FBox GetBounds(const FBody& Body)
{
	const FShapeDesc& Shape = Body.Desc.Shape;
	const FVector Location = GetLocation(Body);
	const FQuat Rotation = GetRotation(Body);
	FVector Extent;
	switch (Shape.Type)
	{
	case EShapeType::Sphere: Extent = FVector(Shape.Radius); break;
	case EShapeType::Box:
	{
		const FVector X = Rotation.RotateVector(FVector(Shape.HalfExtent.X, 0, 0));
		const FVector Y = Rotation.RotateVector(FVector(0, Shape.HalfExtent.Y, 0));
		const FVector Z = Rotation.RotateVector(FVector(0, 0, Shape.HalfExtent.Z));
		Extent = FVector(std::abs(X.X) + std::abs(Y.X) + std::abs(Z.X), std::abs(X.Y) + std::abs(Y.Y) + std::abs(Z.Y), std::abs(X.Z) + std::abs(Y.Z) + std::abs(Z.Z));
		break;
	}
	case EShapeType::Capsule:
	{
		const FVector Axis = Rotation.RotateVector(FVector(0, 0, Shape.HalfHeight - Shape.Radius));
		Extent = FVector(std::abs(Axis.X), std::abs(Axis.Y), std::abs(Axis.Z)) + FVector(Shape.Radius);
		break;
	}
	default: return FBox(ForceInit);
	}
	return FBox(Location - Extent, Location + Extent);
}
} // namespace UE::Physics::Private
