/*
 * Maintains a tree of components whose relative location, rotator and scale are the stored truth
 * and whose ComponentToWorld is derived from them, parent before child. Location and rotation
 * setters turn their goal into a world delta and a world quaternion, which MoveComponent checks
 * and MoveComponentImpl converts back to relative values before the subtree is updated. Scale,
 * attachment and absolute flag changes skip that route and update the tree directly.
 * RelativeRotationCache carries the caller's rotator past the quaternion conversion so its winding
 * survives. Some const getters write caches, so they are not fit for concurrent calls on one
 * component.
 */
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Logging/LogMacros.h"

#include <cstring>

DEFINE_LOG_CATEGORY_STATIC(LogSceneComponent, Warning, All);

namespace
{
	// Quaternion components closer than this to the current rotation leave it as it is.
	constexpr double UnchangedRotationTolerance = 1.e-8;
}

USceneComponent::USceneComponent()
{
	Mobility = EComponentMobility::Movable;
	// Has to start at one: a zero scale would collapse the component and whatever is attached to
	// it.
	RelativeScale3D = FVector(1.0, 1.0, 1.0);
	bVisible = true;
}

// Remembers one conversion, so repeated updates with an unchanged rotator skip the trigonometry.
// It is const yet writes the cache, and it returns a copy, so a later call cannot change a result
// already handed out.
FQuat USceneComponent::QuatOf(const FRotator& Rotator) const
{
	if (!bQuatCacheValid)
	{
		// New components start unrotated: seed with the zero rotator's result, converted once for all.
		static const FRotator ZeroRotation(0.0, 0.0, 0.0);
		static const FQuat ZeroRotationQuat = ZeroRotation.Quaternion();
		QuatCacheRotator = ZeroRotation;
		QuatCacheValue = ZeroRotationQuat;
		bQuatCacheValid = true;
	}
	// Compared bit for bit, so -0 and NaN never take another rotator's result.
	if (std::memcmp(&Rotator, &QuatCacheRotator, sizeof(FRotator)) != 0)
	{
		QuatCacheRotator = Rotator;
		QuatCacheValue = Rotator.Quaternion();
	}
	return QuatCacheValue;
}

// The cached rotator is keyed on the quaternion it came from, so code that writes ComponentToWorld
// does not have to invalidate anything.
FRotator USceneComponent::GetComponentRotation() const
{
	const FQuat& Rotation = ComponentToWorld.GetRotation();
	// Compared bit for bit, as the rotator cache is.
	if (!bWorldRotatorCacheValid || std::memcmp(&Rotation, &WorldRotatorCacheQuat, sizeof(FQuat)) != 0)
	{
		WorldRotatorCacheQuat = Rotation;
		WorldRotatorCacheValue = ComponentToWorld.Rotator();
		bWorldRotatorCacheValid = true;
	}
	return WorldRotatorCacheValue;
}

AActor* USceneComponent::GetAttachParentActor() const
{
	return AttachParent ? AttachParent->GetOwner() : nullptr;
}

// Uses an explicit stack instead of recursion and does not list the component itself. Pop takes
// the newest entry, so with children B and C the result is B, C, then C's children, then B's.
void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const
{
	Children.Reset();
	TArray<const USceneComponent*> Stack{this};
	while (Stack.Num() > 0)
	{
		const USceneComponent* Current = Stack.Pop();
		for (USceneComponent* Child : Current->AttachChildren)
		{
			Children.Add(Child);
			if (bIncludeAllDescendants) { Stack.Add(Child); }
		}
	}
}

// Lists the nearest parent first and the root of the tree last.
void USceneComponent::GetParentComponents(TArray<USceneComponent*>& Parents) const
{
	Parents.Reset();
	for (USceneComponent* P = AttachParent; P; P = P->AttachParent) { Parents.Add(P); }
}

// Starts at the parent, so a component does not count as attached to itself and callers test that
// case separately. The walk ends only because the attach methods refuse to form a cycle.
bool USceneComponent::IsAttachedTo(const USceneComponent* TestComp) const
{
	for (const USceneComponent* P = AttachParent; P; P = P->AttachParent)
	{
		if (P == TestComp) { return true; }
	}
	return false;
}

// Only links the two sides. Parent must not be null, this component must already be detached, or
// it would stay listed under its old parent too, and the caller checks for cycles and updates the
// transform.
void USceneComponent::AttachInternal(USceneComponent* Parent, FName SocketName)
{
	AttachParent = Parent;
	AttachSocketName = SocketName;
	Parent->AttachChildren.Add(this);
}

// Leaves the relative values and ComponentToWorld as they are; the caller decides what they mean
// without the parent and then updates.
void USceneComponent::DetachInternal()
{
	if (AttachParent) { AttachParent->AttachChildren.RemoveSingle(this); }
	AttachParent = nullptr;
	AttachSocketName = NAME_None;
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	// Refuses to attach to itself or to one of its own descendants, since a cycle would make the
	// parent walks and the transform update run forever.
	if (InParent == this || (InParent && InParent->IsAttachedTo(this))) { return; }
	if (AttachParent == InParent && AttachSocketName == InSocketName) { return; }
	DetachInternal();
	// A null parent simply detaches. The relative values are kept and read against the new parent:
	// (10, 0, 0) under an unrotated, unscaled parent at (100, 0, 0) puts the component at (110, 0,
	// 0).
	if (InParent) { AttachInternal(InParent, InSocketName); }
	UpdateComponentToWorld();
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules, FName SocketName)
{
	// All refusals come before any link is changed, so on false the old attachment and transform
	// still hold.
	if (!Parent || Parent == this || Parent->IsAttachedTo(this) || !IsValid(Parent) || IsBeingDestroyed()) { return false; }
	const FTransform OldWorld = ComponentToWorld;
	// When parent and socket are already right the links stay, but the rules below still apply, so
	// a repeated call can snap the component into place.
	if (AttachParent != Parent || AttachSocketName != SocketName)
	{
		DetachInternal();
		AttachInternal(Parent, SocketName);
	}
	// Must come after the relinking, because WorldToRelative measures against the current
	// AttachParent. With the component at world (150, 0, 0) and a plain parent at (100, 0, 0),
	// KeepWorld stores (50, 0, 0), KeepRelative keeps the old numbers and snapping stores zero.
	const FTransform FromWorld = WorldToRelative(OldWorld);
	const auto Pick = [](EAttachmentRule Rule, const auto& Relative, const auto& World, const auto& Snapped) {
		return Rule == EAttachmentRule::KeepRelative ? Relative : Rule == EAttachmentRule::KeepWorld ? World : Snapped;
	};
	RelativeLocation = Pick(Rules.LocationRule, RelativeLocation, FromWorld.GetLocation(), FVector::ZeroVector);
	const FRotator WorldRotator = FromWorld.Rotator();
	RelativeRotation = Pick(Rules.RotationRule, RelativeRotation, WorldRotator, FRotator::ZeroRotator);
	// RelativeRotatorFor compares later moves with this cache, so it has to follow the stored
	// rotator whenever that is set directly.
	RelativeRotationCache = RelativeRotation;
	RelativeScale3D = Pick(Rules.ScaleRule, RelativeScale3D, FromWorld.GetScale3D(), FVector(1.0, 1.0, 1.0));
	UpdateComponentToWorld();
	// Called last, so an override sees the new parent and the final world transform.
	OnAttachmentChanged();
	return true;
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& Rules)
{
	if (!AttachParent) { return; }
	const FTransform OldWorld = ComponentToWorld;
	DetachInternal();
	// Without a parent, relative values are world values, so the old world parts can be stored
	// directly. A part set to KeepRelative keeps its number and takes it as a world value:
	// relative 10 under a parent at 100 ends at 10, while KeepWorld ends at 110.
	if (Rules.LocationRule == EDetachmentRule::KeepWorld) { RelativeLocation = OldWorld.GetLocation(); }
	if (Rules.RotationRule == EDetachmentRule::KeepWorld) { RelativeRotation = OldWorld.Rotator(); RelativeRotationCache = RelativeRotation; }
	if (Rules.ScaleRule == EDetachmentRule::KeepWorld) { RelativeScale3D = OldWorld.GetScale3D(); }
	UpdateComponentToWorld();
	OnAttachmentChanged();
}

// Goes through the parent's socket transform, so a component attached to a socket follows that
// socket and not just the parent's origin.
FTransform USceneComponent::ParentToWorld() const
{
	return AttachParent ? AttachParent->GetSocketTransform(AttachSocketName) : FTransform::Identity;
}

FTransform USceneComponent::ComposeWorld(const FVector& Location, const FQuat& Rotation, const FVector& Scale) const
{
	const FTransform Relative(Rotation, Location, Scale);
	if (!AttachParent) { return Relative; }
	// The relative transform is applied first, then the parent's. Under an unrotated parent at
	// (100, 0, 0) with scale 2, a relative (10, 0, 0) lands at (120, 0, 0).
	FTransform World = Relative * ParentToWorld();
	// An absolute part ignores the parent: in the example above the location would be (10, 0, 0).
	// Each of the three flags acts on its own part alone.
	if (bAbsoluteLocation) { World.SetLocation(Location); }
	if (bAbsoluteRotation) { World.SetRotation(Rotation); }
	if (bAbsoluteScale) { World.SetScale3D(Scale); }
	return World;
}

// The inverse of ComposeWorld, so both must treat the absolute flags alike. With a parent at (100,
// 0, 0) and scale 2, world (120, 0, 0) gives back (10, 0, 0).
FTransform USceneComponent::WorldToRelative(const FTransform& WorldTransform) const
{
	if (!AttachParent) { return WorldTransform; }
	const FTransform Parent = ParentToWorld();
	FTransform Relative = WorldTransform.GetRelativeTransform(Parent);
	if (bAbsoluteLocation) { Relative.SetLocation(WorldTransform.GetLocation()); }
	if (bAbsoluteRotation) { Relative.SetRotation(WorldTransform.GetRotation()); }
	if (bAbsoluteScale) { Relative.SetScale3D(WorldTransform.GetScale3D()); }
	return Relative;
}

FRotator USceneComponent::RelativeRotatorFor(const FQuat& RelativeQuat) const
{
	// Keep the caller's rotator (winding, 190 vs -170) when the rotation itself did not change.
	const FQuat CachedQuat = QuatOf(RelativeRotationCache);
	// A quaternion and its negative describe the same rotation, so both signs are tested. If a
	// caller asked for yaw 190, the match returns 190, where a fresh conversion would give -170.
	if (CachedQuat.Equals(RelativeQuat, 1.e-6) || CachedQuat.Equals(FQuat(-RelativeQuat.X, -RelativeQuat.Y, -RelativeQuat.Z, -RelativeQuat.W), 1.e-6))
	{
		return RelativeRotationCache;
	}
	return RelativeQuat.Rotator();
}

void USceneComponent::UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	PropagateTransformUpdate(UpdateTransformFlags, Teleport);
}

// The component's own transform is set before its children are visited, since each child reads it
// through ParentToWorld.
void USceneComponent::PropagateTransformUpdate(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	ComponentToWorld = ComposeWorld(RelativeLocation, QuatOf(RelativeRotation), RelativeScale3D);
	OnUpdateTransform(UpdateTransformFlags, Teleport);
	// The extra flag lets a child's OnUpdateTransform tell that it was carried along by its
	// parent.
	const EUpdateTransformFlags ChildFlags = UpdateTransformFlags | EUpdateTransformFlags::PropagateFromParent;
	// The index and count are read afresh on each pass, because an OnUpdateTransform override may
	// change AttachChildren during the loop.
	for (int32 i = 0; i < AttachChildren.Num(); ++i)
	{
		if (USceneComponent* Child = AttachChildren[i]) { Child->PropagateTransformUpdate(ChildFlags, Teleport); }
	}
}

// True means the move must be refused. A static component can still be placed before it is
// registered or before play begins.
bool USceneComponent::CheckStaticMobilityAndWarn() const
{
	// The world is only looked up for a static component: every move of a movable one passes here.
	if (Mobility != EComponentMobility::Static || !IsRegistered()) { return false; }
	UWorld* World = GetWorld();
	if (World && World->HasBegunPlay())
	{
		UE_LOG(LogSceneComponent, Warning, "%s has Static mobility and cannot be moved during play", *GetPathName());
		return true;
	}
	return false;
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	// Reset before any check, so a refused or skipped move does not leave the caller with an old
	// hit.
	if (OutHit) { *OutHit = FHitResult(1.0f); }
	if (CheckStaticMobilityAndWarn()) { return false; }
	// As the engine's NaN diagnostics do: a move that is not a number never reaches the transform.
	if (Delta.ContainsNaN() || NewRotation.ContainsNaN())
	{
		UE_LOG(LogSceneComponent, Warning, "%s: a move to a place or rotation that is not finite is skipped", *GetPathName());
		return false;
	}
	return MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, MoveFlags, Teleport);
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	return MoveComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, MoveFlags, Teleport);
}

// This base version goes straight to the goal without sweeping, so OutHit keeps the value
// MoveComponent gave it. False means that nothing was stored.
bool USceneComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	// As in the engine, a move that changes nothing is skipped: no transform update, no overlap update, no wake. A
	// rotation given as a rotator comes back from its quaternion a rounding error away, which counts as unchanged.
	if (Delta.IsZero() && NewRotation.Equals(GetComponentQuat(), UnchangedRotationTolerance))
	{
		// The rotator setters put the caller's value in the cache before moving. As that value is
		// not taken up here, the cache goes back to the rotator that is really stored.
		RelativeRotationCache = RelativeRotation;
		return true;
	}
	const FTransform NewWorld(NewRotation, GetComponentLocation() + Delta, ComponentToWorld.GetScale3D());
	const FTransform Relative = WorldToRelative(NewWorld);
	// Checked again because adding the delta or converting to parent space can overflow even when
	// the input is finite. No relative value has been written yet, so a refusal leaves the
	// component as it was.
	if (Relative.ContainsNaN())
	{
		UE_LOG(LogSceneComponent, Warning, "%s: a move whose place relative to its parent is not finite is skipped", *GetPathName());
		return false;
	}
	// Relative scale is not written back: a move does not change it, and the trip through the
	// parent's transform would add rounding errors.
	RelativeLocation = Relative.GetLocation();
	RelativeRotation = RelativeRotatorFor(Relative.GetRotation());
	RelativeRotationCache = RelativeRotation;
	UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
	return true;
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Passes the stored rotator, not a quaternion, so the rotation keeps its winding while only
	// the location changes.
	SetRelativeLocationAndRotation(NewLocation, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocationAndRotation(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// No rotator comes from the caller here, so the cache is not touched; the stored rotator
	// survives only if it already describes this rotation.
	SetRelativeLocationAndRotation(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Set before the move, so that RelativeRotatorFor recognises the resulting quaternion and
	// stores the caller's own angles.
	RelativeRotationCache = NewRotation;
	SetRelativeLocationAndRotation(NewLocation, QuatOf(NewRotation), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Composing first lets the socket and absolute flags take part. Under a plain parent at (100,
	// 0, 0), going from relative 10 to 30 on X gives a goal of 130, a current place of 110 and a
	// delta of 20.
	const FTransform DesiredWorld = ComposeWorld(NewLocation, NewRotation, RelativeScale3D);
	MoveComponent(DesiredWorld.GetLocation() - GetComponentLocation(), DesiredWorld.GetRotation(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	RelativeScale3D = NewTransform.GetScale3D();
	SetRelativeLocationAndRotation(NewTransform.GetLocation(), NewTransform.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
	// Compared exactly, so even a tiny difference updates the subtree. A NaN never compares equal
	// and so goes on to the check below.
	if (NewScale3D == RelativeScale3D) { return; }
	if (NewScale3D.ContainsNaN())
	{
		UE_LOG(LogSceneComponent, Warning, "%s: a scale that is not finite is skipped", *GetPathName());
		return;
	}
	RelativeScale3D = NewScale3D;
	UpdateComponentToWorld();
}

void USceneComponent::AddRelativeLocation(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// The offset is added to the relative location, so it runs along the parent's axes and not
	// along the component's own.
	SetRelativeLocationAndRotation(RelativeLocation + DeltaLocation, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// The right-hand rotation is applied first, so the delta turns the component about its
	// parent's axes. Composing quaternions instead of adding angles keeps this right when several
	// axes are involved.
	SetRelativeLocationAndRotation(RelativeLocation, DeltaRotation.Quaternion() * RelativeRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

// The stored numbers are not converted, only read differently: a relative (10, 0, 0) under a plain
// parent at (100, 0, 0) jumps from world 110 to 10 when location becomes absolute.
void USceneComponent::SetAbsolute(bool bNewAbsoluteLocation, bool bNewAbsoluteRotation, bool bNewAbsoluteScale)
{
	bAbsoluteLocation = bNewAbsoluteLocation;
	bAbsoluteRotation = bNewAbsoluteRotation;
	bAbsoluteScale = bNewAbsoluteScale;
	UpdateComponentToWorld();
}

void USceneComponent::SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Passes the current world quaternion straight back, so no conversion to angles can disturb
	// the rotation.
	SetWorldLocationAndRotation(NewLocation, GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldLocationAndRotation(GetComponentLocation(), NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldLocationAndRotation(GetComponentLocation(), NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Only without a parent, or with absolute rotation, is the world rotator also the relative
	// one. Under a parent the two differ, and caching the world angles would offer
	// RelativeRotatorFor a rotator for the wrong space.
	if (!AttachParent || bAbsoluteRotation) { RelativeRotationCache = NewRotation; }
	SetWorldLocationAndRotation(NewLocation, QuatOf(NewRotation), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// MoveComponentImpl adds the current location back to this difference, which is how absolute
	// goals share one path with the offset methods.
	MoveComponent(NewLocation - GetComponentLocation(), NewRotation, bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// The scale goes first through its own update, and the move that follows carries the new world
	// scale along. Children may therefore be updated twice in one call.
	SetWorldScale3D(NewTransform.GetScale3D());
	SetWorldLocationAndRotation(NewTransform.GetLocation(), NewTransform.GetRotation(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldScale3D(FVector NewScale)
{
	if (AttachParent && !bAbsoluteScale)
	{
		// Divides out the parent's scale: a wanted 6 under a parent scaled by 2 is stored as 3. On
		// an axis where the parent's scale is nearly zero the safe reciprocal is 0, which gives a
		// zero scale instead of an infinite one.
		NewScale = NewScale * FTransform::GetSafeScaleReciprocal(ParentToWorld().GetScale3D());
	}
	SetRelativeScale3D(NewScale);
}

void USceneComponent::AddWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	MoveComponent(DeltaLocation, GetComponentQuat(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::AddWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// With the delta on the left the turn is about the world's axes; AddLocalRotation puts it on
	// the right to turn about the component's own. The delta location is zero, so the origin stays
	// in place.
	MoveComponent(FVector::ZeroVector, DeltaRotation.Quaternion() * GetComponentQuat(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::AddLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Turns the offset from the component's axes into the world's: at yaw 90 a local (100, 0, 0)
	// moves it by (0, 100, 0). Scale is not applied, so the distance is in world units.
	MoveComponent(GetComponentQuat().RotateVector(DeltaLocation), GetComponentQuat(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::AddLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	MoveComponent(FVector::ZeroVector, GetComponentQuat() * DeltaRotation.Quaternion(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	// The hook runs only on a real change, but the children are visited either way, so one that
	// was set differently is brought into line.
	if (bVisible != bNewVisibility)
	{
		bVisible = bNewVisibility;
		OnVisibilityChanged();
	}
	if (bPropagateToChildren)
	{
		// Walks a copy, since OnVisibilityChanged may attach or detach components and so alter the
		// list.
		for (USceneComponent* Child : TArray<USceneComponent*>(AttachChildren)) { Child->SetVisibility(bNewVisibility, true); }
	}
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
	if (bHiddenInGame != bNewHidden)
	{
		bHiddenInGame = bNewHidden;
		OnHiddenInGameChanged();
	}
	if (bPropagateToChildren)
	{
		// Copied for the same reason as in SetVisibility: a hook may change the list during the
		// walk.
		for (USceneComponent* Child : TArray<USceneComponent*>(AttachChildren)) { Child->SetHiddenInGame(bNewHidden, true); }
	}
}

void USceneComponent::OnRegister()
{
	Super::OnRegister();
	// Relative values may have been set directly before registration, so the world transform is
	// computed afresh here, for attached children as well.
	UpdateComponentToWorld();
}

// Hands the children on before the component goes, each keeping its world transform. They go to
// the old parent if there is one, else to the new root, and without promotion they are simply
// detached.
void USceneComponent::DestroyComponent(bool bPromoteChildren)
{
	// Makes a second call harmless, including one made from a callback while destruction is under
	// way.
	if (IsBeingDestroyed() || IsGarbage()) { return; }
	AActor* Owner = GetOwner();
	const bool bWasRoot = Owner && Owner->GetRootComponent() == this;
	USceneComponent* NewParent = AttachParent;
	// A copy, because detaching or reattaching a child removes it from AttachChildren during the
	// loop.
	const TArray<USceneComponent*> Children = AttachChildren;
	USceneComponent* NewRoot = nullptr;
	for (USceneComponent* Child : Children)
	{
		// The first child owned by the same actor becomes the new root. With a root that has no
		// parent and children A, B and C of that actor, A is detached and chosen, then B and C are
		// attached to A. A child of another actor is never chosen.
		if (bPromoteChildren && bWasRoot && !NewRoot && Child->GetOwner() == Owner)
		{
			NewRoot = Child;
			Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
		}
		else if (bPromoteChildren && (NewParent || NewRoot))
		{
			Child->AttachToComponent(NewParent ? NewParent : NewRoot, FAttachmentTransformRules::KeepWorldTransform);
		}
		else
		{
			Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
		}
	}
	// NewRoot is null when no child qualified or promotion was not asked for, which leaves the
	// actor without a root.
	if (bWasRoot) { Owner->SetRootComponent(NewRoot); }
	DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	// Runs last, when neither parent, children nor actor refer to this component through the tree
	// any more.
	Super::DestroyComponent(bPromoteChildren);
}
