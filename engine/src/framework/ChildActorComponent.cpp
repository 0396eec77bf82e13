/*
 * Keeps a spawned actor attached to a component while that component is registered. Registration
 * and a class change lead to CreateChildActor, while unregistering or destroying the component
 * leads to DestroyChildActor. A class set before registration is only stored, and OnRegister
 * spawns from it later.
 */
#include "Components/ChildActorComponent.h"
#include "GameFramework/Actor.h"
#include "Engine/World.h"

void UChildActorComponent::SetChildActorClass(TSubclassOf<AActor> InClass)
{
	ChildActorClass = InClass;
	if (IsRegistered()) { CreateChildActor(); }
}

void UChildActorComponent::CreateChildActor()
{
	DestroyChildActor();
	UWorld* World = GetWorld();
	UClass* Class = ChildActorClass.Get();
	AActor* Owner = GetOwner();
	if (!World || !Class || World->IsTearingDown() || (Owner && Owner->IsPendingKillPending())) { return; }
	FActorSpawnParameters Params;
	Params.Owner = Owner;
	const FTransform SpawnTransform = GetComponentTransform();
	ChildActor = World->SpawnActor(Class, &SpawnTransform, Params);
	if (ChildActor) { ChildActor->AttachToComponent(this, FAttachmentTransformRules::SnapToTargetNotIncludingScale); }
}

void UChildActorComponent::DestroyChildActor()
{
	AActor* Child = ChildActor;
	// The pointer is cleared before Destroy runs, so code reached from the child's destruction
	// already sees no child, and a nested call finds nothing to destroy.
	ChildActor = nullptr;
	UWorld* World = GetWorld();
	// A world being torn down frees its actors itself.
	if (IsValid(Child) && !(World && World->IsTearingDown())) { Child->Destroy(); }
}

void UChildActorComponent::OnRegister()
{
	Super::OnRegister();
	if (ChildActorClass.Get() && !IsValid(ChildActor)) { CreateChildActor(); }
}

void UChildActorComponent::OnUnregister()
{
	DestroyChildActor();
	Super::OnUnregister();
}

void UChildActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
}

void UChildActorComponent::DestroyComponent(bool bPromoteChildren)
{
	DestroyChildActor();
	Super::DestroyComponent(bPromoteChildren);
}
