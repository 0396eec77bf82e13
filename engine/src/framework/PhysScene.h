// The world's physics scene: the Bullet scene plus the components whose bodies live in it.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "PhysicsScene.h"
#include "PhysicsInterface.h"

class UWorld;

class FPhysScene
{
public:
	explicit FPhysScene(UWorld* InWorld) : World(InWorld) {}
	~FPhysScene();

	UWorld* World = nullptr;
	UE::Physics::Private::FPhysicsScene Scene;
	/** Components with a body, in the order their bodies were made. */
	TArray<UPrimitiveComponent*> Components;
	/** The component whose transform is being written back from its simulated body. */
	UPrimitiveComponent* SyncingComponent = nullptr;
	bool bSyncingTransforms = false;

	void Step(float DeltaSeconds);
	/** Raises the begin and end overlap events of a change set on both sides, in pair order. */
	void DispatchOverlapChanges(const UE::Physics::Private::FOverlapChanges& Changes);
	void UpdateOverlapsOf(UPrimitiveComponent* Component);
	/** Destroys the component's body; the components it overlapped are told, the component itself is not. */
	void DestroyBodyNotifyingOthers(UPrimitiveComponent* Component);

private:
	TArray<UPrimitiveComponent*> SyncSnapshot;

	void SyncSimulatedTransforms();
	void DispatchHits();
};

namespace UE::Physics::Private
{
inline UPrimitiveComponent* ComponentOf(const FBody* Body) { return Body ? static_cast<UPrimitiveComponent*>(GetUserData(*Body)) : nullptr; }

struct FComponentAccess
{
	static FBody* Body(const UPrimitiveComponent* Component) { return Component ? Component->Body : nullptr; }
	static TArray<FOverlapInfo>& Overlaps(UPrimitiveComponent* Component) { return Component->OverlappingComponents; }
	static FVector BodyOffset(const UPrimitiveComponent* Component);
};

/** The scene of the component's world, or null outside a world. */
FPhysScene* SceneOf(const UPrimitiveComponent* Component);
FCollisionFilter MakeFilter(const UPrimitiveComponent* Component);
} // namespace UE::Physics::Private
