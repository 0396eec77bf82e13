#include "PhysScene.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

#include <utility>

using namespace UE::Physics::Private;

FPhysScene* CreatePhysScene(UWorld* World)
{
	return new FPhysScene(World);
}

void DestroyPhysScene(FPhysScene* Scene)
{
	if (!Scene)
	{
		return;
	}
	delete Scene;
}

void StepPhysScene(FPhysScene* Scene, float DeltaSeconds)
{
	if (Scene)
	{
		Scene->Step(DeltaSeconds);
	}
}

FPhysScene::~FPhysScene()
{
	// Components that outlive the world's scene must not reach into it.
	for (UPrimitiveComponent* Component : Components)
	{
		Component->Body = nullptr;
		Component->OwningScene = nullptr;
		Component->OverlappingComponents.Empty();
	}
}

void FPhysScene::Step(float DeltaSeconds)
{
	if (World)
	{
		const double GravityZ = World->GetGravityZ();
		if (GravityZ != Scene.GetGravityZ())
		{
			Scene.SetGravityZ(GravityZ);
		}
		FStepSettings Settings = Scene.GetSettings();
		Settings.MaxPhysicsDeltaTime = World->MaxPhysicsDeltaTime;
		Scene.SetSettings(Settings);
	}
	Scene.Step(DeltaSeconds);
	SyncSimulatedTransforms();
	FOverlapChanges Changes;
	Scene.UpdateOverlaps(Changes);
	DispatchOverlapChanges(Changes);
	DispatchHits();
}

void FPhysScene::SyncSimulatedTransforms()
{
	bSyncingTransforms = true;
	// A move's callbacks may add or remove bodies, so the walk is over a copy, whose storage is kept for the next step.
	TArray<UPrimitiveComponent*> Snapshot = std::move(SyncSnapshot);
	Snapshot = Components;
	for (UPrimitiveComponent* Component : Snapshot)
	{
		FBody* Body = FComponentAccess::Body(Component);
		if (!Body || !ConsumeMoved(*Body) || !IsValid(Component) || GetBodyType(*Body) != EBodyType::Dynamic)
		{
			continue;
		}
		const FQuat Rotation = GetRotation(*Body);
		const FVector Location = GetLocation(*Body) - Rotation.RotateVector(FComponentAccess::BodyOffset(Component));
		if (Location == Component->GetComponentLocation() && Rotation.Equals(Component->GetComponentQuat(), 0.0))
		{
			continue;
		}
		SyncingComponent = Component;
		Component->SetWorldLocationAndRotation(Location, Rotation, false, nullptr, ETeleportType::None);
		SyncingComponent = nullptr;
	}
	SyncSnapshot = std::move(Snapshot);
	bSyncingTransforms = false;
}

namespace
{
struct FPendingOverlap
{
	TWeakObjectPtr<UPrimitiveComponent> Component;
	TWeakObjectPtr<UPrimitiveComponent> Other;
	bool bBegin = true;
};

void AddOverlapRecord(UPrimitiveComponent* Component, UPrimitiveComponent* Other)
{
	TArray<FOverlapInfo>& Infos = FComponentAccess::Overlaps(Component);
	for (const FOverlapInfo& Info : Infos)
	{
		if (Info.OverlapComponent.Get() == Other)
		{
			return;
		}
	}
	FOverlapInfo Info;
	Info.OverlapComponent = Other;
	Infos.Add(Info);
}

void RemoveOverlapRecord(UPrimitiveComponent* Component, UPrimitiveComponent* Other)
{
	TArray<FOverlapInfo>& Infos = FComponentAccess::Overlaps(Component);
	for (int32 Index = Infos.Num() - 1; Index >= 0; --Index)
	{
		if (Infos[Index].OverlapComponent.Get() == Other || !Infos[Index].OverlapComponent.IsValid())
		{
			Infos.RemoveAt(Index);
		}
	}
}

void Raise(const TArray<FPendingOverlap>& Pending)
{
	for (const FPendingOverlap& Event : Pending)
	{
		UPrimitiveComponent* Component = Event.Component.Get();
		UPrimitiveComponent* Other = Event.Other.Get();
		if (!IsValid(Component) || !Other)
		{
			continue;
		}
		if (Event.bBegin)
		{
			Component->OnComponentBeginOverlap.Broadcast(Component, Other->GetOwner(), Other, 0, false, FHitResult());
		}
		else
		{
			Component->OnComponentEndOverlap.Broadcast(Component, Other->GetOwner(), Other, 0);
		}
	}
}
} // namespace

void FPhysScene::DispatchOverlapChanges(const FOverlapChanges& Changes)
{
	if (Changes.IsEmpty())
	{
		return;
	}
	// Records first, events after, so that a handler sees every overlap of this change already in place.
	TArray<FPendingOverlap> Pending;
	for (const bool bBegun : {false, true})
	{
		for (const FOverlapPair& Pair : bBegun ? Changes.Begun : Changes.Ended)
		{
			UPrimitiveComponent* A = ComponentOf(Pair.BodyA);
			UPrimitiveComponent* B = ComponentOf(Pair.BodyB);
			const auto Record = bBegun ? &AddOverlapRecord : &RemoveOverlapRecord;
			Record(A, B);
			Record(B, A);
			Pending.Add({A, B, bBegun});
			Pending.Add({B, A, bBegun});
		}
	}
	Raise(Pending);
}

void FPhysScene::UpdateOverlapsOf(UPrimitiveComponent* Component)
{
	FBody* Body = FComponentAccess::Body(Component);
	if (!Body)
	{
		return;
	}
	FOverlapChanges Changes;
	Scene.UpdateOverlapsOf(Body, Changes);
	DispatchOverlapChanges(Changes);
}

void FPhysScene::DestroyBodyNotifyingOthers(UPrimitiveComponent* Component)
{
	FBody* Body = FComponentAccess::Body(Component);
	if (!Body)
	{
		return;
	}
	TArray<FPendingOverlap> Pending;
	for (FBody* OtherBody : Scene.GetOverlapsOf(Body))
	{
		UPrimitiveComponent* Other = ComponentOf(OtherBody);
		RemoveOverlapRecord(Other, Component);
		Pending.Add({Other, Component, false});
	}
	FComponentAccess::Overlaps(Component).Empty();
	// The body goes before anyone hears of it, so a handler that looks finds the overlap gone.
	Component->Body = nullptr;
	Components.RemoveSingle(Component);
	Scene.DestroyBody(Body);
	Raise(Pending);
}

void FPhysScene::DispatchHits()
{
	struct FPendingHit
	{
		TWeakObjectPtr<UPrimitiveComponent> Component;
		TWeakObjectPtr<UPrimitiveComponent> Other;
		FVector NormalImpulse;
		FVector Point;
		FVector Normal;
	};
	TArray<FPendingHit> Pending;
	for (const FContactReport& Report : Scene.GetContactReports())
	{
		UPrimitiveComponent* A = ComponentOf(Report.BodyA);
		UPrimitiveComponent* B = ComponentOf(Report.BodyB);
		if (!A || !B || Report.NormalImpulse <= 0.0)
		{
			continue;
		}
		// The normal points from B to A: it is B's surface seen by A, and A is pushed along it.
		if (A->GetNotifyRigidBodyCollision())
		{
			Pending.Add({A, B, Report.Normal * Report.NormalImpulse, Report.Point, Report.Normal});
		}
		if (B->GetNotifyRigidBodyCollision())
		{
			Pending.Add({B, A, -Report.Normal * Report.NormalImpulse, Report.Point, -Report.Normal});
		}
	}
	for (const FPendingHit& Event : Pending)
	{
		UPrimitiveComponent* Component = Event.Component.Get();
		UPrimitiveComponent* Other = Event.Other.Get();
		if (!IsValid(Component) || !IsValid(Other))
		{
			continue;
		}
		FHitResult Hit(Event.Point, Event.Point);
		Hit.bBlockingHit = true;
		Hit.Time = 0.0f;
		Hit.Location = Event.Point;
		Hit.ImpactPoint = Event.Point;
		Hit.Normal = Event.Normal;
		Hit.ImpactNormal = Event.Normal;
		Hit.HitObjectHandle = Other->GetOwner();
		Hit.Component = Other;
		Component->OnComponentHit.Broadcast(Component, Other->GetOwner(), Other, Event.NormalImpulse, Hit);
	}
}
