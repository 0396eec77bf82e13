// Bullet driven directly, as the baseline the engine's physics frame and trajectory prediction are measured against.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace PhysicsBench
{
constexpr double BallRadius = 4.0;
constexpr double BallMass = 0.7;
constexpr double FloorHalfSize = 2000.0;
constexpr double FloorHalfThickness = 10.0;
constexpr int RelaunchFrames = 240;

// Where ball I starts and, for odd I, the roll it is given (even balls rest).
inline btVector3 BallStart(int Index) { return btVector3(btScalar((Index % 10) * 30.0 - 150.0), btScalar((Index / 10) * 30.0 - 60.0), btScalar(BallRadius)); }
inline btVector3 BallRoll(int Index) { return Index % 2 ? btVector3(btScalar(80.0 + 10.0 * (Index % 5)), btScalar(15.0 * (Index % 3) - 15.0), 0) : btVector3(0, 0, 0); }

struct FRawWorld
{
	btDefaultCollisionConfiguration Configuration;
	btCollisionDispatcher Dispatcher{&Configuration};
	btDbvtBroadphase Broadphase;
	btSequentialImpulseConstraintSolver Solver;
	btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};
	btBoxShape FloorShape{btVector3(btScalar(FloorHalfSize), btScalar(FloorHalfSize), btScalar(FloorHalfThickness))};
	btSphereShape BallShape{btScalar(BallRadius)};
	std::unique_ptr<btRigidBody> Floor;
	std::vector<std::unique_ptr<btRigidBody>> Balls;

	explicit FRawWorld(int NumBalls)
	{
		World.setGravity(btVector3(0, 0, btScalar(-980.0)));
		btRigidBody::btRigidBodyConstructionInfo FloorInfo(0, nullptr, &FloorShape);
		FloorInfo.m_startWorldTransform.setOrigin(btVector3(0, 0, btScalar(-FloorHalfThickness)));
		Floor = std::make_unique<btRigidBody>(FloorInfo);
		World.addRigidBody(Floor.get());
		btVector3 Inertia;
		BallShape.calculateLocalInertia(btScalar(BallMass), Inertia);
		for (int Index = 0; Index < NumBalls; ++Index)
		{
			btRigidBody::btRigidBodyConstructionInfo Info(btScalar(BallMass), nullptr, &BallShape, Inertia);
			Info.m_startWorldTransform.setOrigin(BallStart(Index));
			Info.m_friction = btScalar(0.7);
			Info.m_restitution = btScalar(0.3);
			auto Ball = std::make_unique<btRigidBody>(Info);
			Ball->setCcdMotionThreshold(btScalar(0.5 * BallRadius));
			Ball->setCcdSweptSphereRadius(btScalar(0.8 * BallRadius));
			World.addRigidBody(Ball.get());
			Balls.push_back(std::move(Ball));
		}
		Relaunch();
	}

	~FRawWorld()
	{
		for (auto& Ball : Balls)
		{
			World.removeRigidBody(Ball.get());
		}
		World.removeRigidBody(Floor.get());
	}

	void Relaunch()
	{
		for (int Index = 0; Index < static_cast<int>(Balls.size()); ++Index)
		{
			if (Index % 2)
			{
				Balls[Index]->activate(true);
				Balls[Index]->setLinearVelocity(BallRoll(Index));
			}
		}
	}

	void Frame(double DeltaSeconds, int Substeps)
	{
		const btScalar Step = btScalar(DeltaSeconds / Substeps);
		for (int Index = 0; Index < Substeps; ++Index)
		{
			World.stepSimulation(Step, 0, Step);
		}
	}
};
} // namespace PhysicsBench
