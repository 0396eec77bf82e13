// What the scene's sources share: the body record, the Bullet world with the engine's own rules, and conversions.
#pragma once

#include "PhysicsScene.h"

#include <btBulletDynamicsCommon.h>

namespace UE::Physics::Private
{
inline btVector3 ToBt(const FVector& V) { return btVector3(btScalar(V.X), btScalar(V.Y), btScalar(V.Z)); }
inline FVector ToUE(const btVector3& V) { return FVector(double(V.x()), double(V.y()), double(V.z())); }
inline btQuaternion ToBt(const FQuat& Q) { return btQuaternion(btScalar(Q.X), btScalar(Q.Y), btScalar(Q.Z), btScalar(Q.W)); }
inline FQuat ToUE(const btQuaternion& Q) { return FQuat(double(Q.x()), double(Q.y()), double(Q.z()), double(Q.w())); }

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

inline const FBody* BodyOf(const btCollisionObject* Object) { return Object ? static_cast<const FBody*>(Object->getUserPointer()) : nullptr; }

inline bool PhysicsPair(const FBody& A, const FBody& B)
{
	return A.Desc.Filter.bPhysics && B.Desc.Filter.bPhysics && FCollisionFilter::MutualResponse(A.Desc.Filter, B.Desc.Filter) == ResponseBlock;
}

// The radius the shape rolls on: what rolling resistance acts at, and what continuous collision must not skip.
double RollingRadius(const FShapeDesc& Shape);

// Awake by the engine's rule, with its sleep count reset (see the step's UpdateSleep).
void SetAwakeState(FBody& Body);

// Bullet's pair tests, narrowed by the engine's collision filter.
class FDispatcher : public btCollisionDispatcher
{
public:
	using btCollisionDispatcher::btCollisionDispatcher;
	bool needsCollision(const btCollisionObject* A, const btCollisionObject* B) override;
	bool needsResponse(const btCollisionObject* A, const btCollisionObject* B) override;
};

// Applies the engine's drag after forces and contacts went into the velocities and before positions move, with
// Bullet's own damping left at zero.
class FDynamicsWorld : public btDiscreteDynamicsWorld
{
public:
	using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
	void ApplyRollingResistance();
	void KeepOnePointOnSpheres();
	void solveConstraints(btContactSolverInfo& SolverInfo) override;
	void integrateTransforms(btScalar TimeStep) override;
};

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

	FImpl();
};

struct FBodyAccess
{
	static btDiscreteDynamicsWorld& World(const FBody& Body) { return Body.Scene->Impl->World; }
	static void WakeTouching(FBody& Body) { Body.Scene->WakeTouching(&Body); }
};
} // namespace UE::Physics::Private
