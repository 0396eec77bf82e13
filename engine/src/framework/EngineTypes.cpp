/*
 * Defines the stock attachment rules, the hit result accessors, and the tick functions through
 * which a world updates actors and components. A tick function registers with its level's world,
 * supplies a sort key for its place in the order, and checks its target on execution before
 * passing on the delta time, scaled by the actor's own dilation.
 */
#include "Engine/EngineTypes.h"
#include "Engine/World.h"
#include "Engine/Level.h"
#include "GameFramework/Actor.h"
#include "Components/ActorComponent.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Controller.h"

FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, false);
FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);
FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative, true);
FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld, true);

AActor* FHitResult::GetActor() const { return HitObjectHandle.Get(); }
UPrimitiveComponent* FHitResult::GetComponent() const { return Component.Get(); }

FTickFunction::~FTickFunction()
{
	UnRegisterTickFunction();
}

void FTickFunction::RegisterTickFunction(ULevel* Level)
{
	UWorld* World = Level ? Level->GetWorld() : nullptr;
	// A function that already has a world is left as it is, so repeated calls do not register it
	// twice.
	if (!World || RegisteredWorld) { return; }
	World->RegisterTickFunction(*this);
}

void FTickFunction::UnRegisterTickFunction()
{
	if (RegisteredWorld) { RegisteredWorld->UnregisterTickFunction(*this); }
}

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
	bTickEnabled = bInEnabled;
	if (bInEnabled) { TimeSinceLastTick = 0.0f; }
}

void FTickFunction::SetTickGroup(ETickingGroup NewGroup)
{
	TickGroup = NewGroup;
	// A registered function changes group by leaving the world and joining again. Without a world,
	// the new group is just stored for a later registration.
	if (UWorld* World = RegisteredWorld; World && RegisteredGroup != NewGroup)
	{
		World->UnregisterTickFunction(*this);
		World->RegisterTickFunction(*this);
	}
}

namespace
{
	// Controllers tick ahead of everything so the pawns they drive see this frame's commands.
	constexpr uint64 ControllerBand = 0;
	// Bit 62 places other actors after the controllers as long as the shifted serial stays below
	// that bit. The low 20 bits are left for components, so an actor with serial 3 gets 3 << 20 =
	// 3145728 on top of its band.
	constexpr uint64 ActorBand = 1ull << 62;
	constexpr int ComponentBits = 20;

	uint64 ActorSortKey(const AActor* Actor)
	{
		if (!Actor) { return ~0ull; }
		const uint64 Band = Actor->IsA(AController::StaticClass()) ? ControllerBand : ActorBand;
		return Band | (Actor->GetSpawnSerial() << ComponentBits);
	}
}

void FActorTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (Target && !Target->IsPendingKillPending())
	{
		Target->TickActor(DeltaTime * Target->CustomTimeDilation, TickType, *this);
	}
}

FString FActorTickFunction::DiagnosticMessage() const
{
	return Target ? Target->GetName() + TEXT("[Tick]") : FString(TEXT("[Tick]"));
}

uint64 FActorTickFunction::GetTickSortKey() const
{
	return ActorSortKey(Target);
}

void FActorComponentTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (!Target || !Target->IsRegistered() || Target->IsBeingDestroyed() || !IsValid(Target)) { return; }
	AActor* Owner = Target->GetOwner();
	if (Owner && Owner->IsPendingKillPending()) { return; }
	Target->TickComponent(DeltaTime * (Owner ? Owner->CustomTimeDilation : 1.0f), TickType, this);
}

FString FActorComponentTickFunction::DiagnosticMessage() const
{
	return Target ? Target->GetName() + TEXT("[TickComponent]") : FString(TEXT("[TickComponent]"));
}

uint64 FActorComponentTickFunction::GetTickSortKey() const
{
	if (!Target) { return ~0ull; }
	const uint64 Serial = static_cast<uint64>(Target->GetRegistrationSerial()) & ((1ull << ComponentBits) - 1);
	// The serial fills the low bits that the owner's key leaves at zero, so a component sorts
	// after its owner and before the next actor. A serial of 1048576 masks to 0 and is raised to
	// 1, since 0 would tie with the owner.
	return ActorSortKey(Target->GetOwner()) | (Serial == 0 ? 1 : Serial);
}
