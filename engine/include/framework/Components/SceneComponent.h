// USceneComponent: a component with a transform that can be attached to other scene components.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SceneComponent.generated.h"

UCLASS(ClassGroup = Utility, BlueprintType)
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USceneComponent();

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TEnumAsByte<EComponentMobility::Type> Mobility;

	/** Velocity reported to others (bounce, audio); moving components update it. */
	UPROPERTY()
	FVector ComponentVelocity;

	// ---- Attachment
	/** For constructors: records the parent before the component is registered. */
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	virtual void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
	USceneComponent* GetAttachParent() const { return AttachParent; }
	AActor* GetAttachParentActor() const;
	FName GetAttachSocketName() const { return AttachSocketName; }
	const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
	int32 GetNumChildrenComponents() const { return AttachChildren.Num(); }
	USceneComponent* GetChildComponent(int32 ChildIndex) const { return AttachChildren.IsValidIndex(ChildIndex) ? AttachChildren[ChildIndex] : nullptr; }
	void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
	void GetParentComponents(TArray<USceneComponent*>& Parents) const;
	bool IsAttachedTo(const USceneComponent* TestComp) const;
	virtual bool DoesSocketExist(FName InSocketName) const { return false; }
	virtual FTransform GetSocketTransform(FName InSocketName) const { return GetComponentTransform(); }
	FVector GetSocketLocation(FName InSocketName) const { return GetSocketTransform(InSocketName).GetLocation(); }

	// ---- Relative transform
	FVector GetRelativeLocation() const { return RelativeLocation; }
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	FTransform GetRelativeTransform() const { return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D); }
	void SetRelativeLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeScale3D(FVector NewScale3D);
	void AddRelativeLocation(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddRelativeRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	/** Parts of the relative transform that are world-space instead. */
	void SetAbsolute(bool bNewAbsoluteLocation = false, bool bNewAbsoluteRotation = false, bool bNewAbsoluteScale = false);
	bool IsUsingAbsoluteLocation() const { return bAbsoluteLocation; }
	bool IsUsingAbsoluteRotation() const { return bAbsoluteRotation; }
	bool IsUsingAbsoluteScale() const { return bAbsoluteScale; }

	// ---- World transform
	void SetWorldLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldScale3D(FVector NewScale);
	void AddWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	const FTransform& GetComponentTransform() const { return ComponentToWorld; }
	const FTransform& GetComponentToWorld() const { return ComponentToWorld; }
	FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
	FRotator GetComponentRotation() const;
	FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
	FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
	FVector GetForwardVector() const { return ComponentToWorld.GetUnitAxis(EAxis::X); }
	FVector GetRightVector() const { return ComponentToWorld.GetUnitAxis(EAxis::Y); }
	FVector GetUpVector() const { return ComponentToWorld.GetUnitAxis(EAxis::Z); }
	virtual FVector GetComponentVelocity() const { return ComponentVelocity; }

	/**
	 * Moves the component by Delta to NewRotation. The base moves without collision; colliding components override
	 * it to sweep. Every transform change of this component ends in UpdateComponentToWorld.
	 */
	bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr, EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags, ETeleportType Teleport = ETeleportType::None);
	bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr, EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags, ETeleportType Teleport = ETeleportType::None);
	/** Recomputes the world transform of this component and its children from the relative transforms. */
	void UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags = EUpdateTransformFlags::None, ETeleportType Teleport = ETeleportType::None);

	// ---- Visibility
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	void ToggleVisibility(bool bPropagateToChildren = false) { SetVisibility(!bVisible, bPropagateToChildren); }
	void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
	bool GetVisibleFlag() const { return bVisible; }
	bool IsVisible() const { return bVisible && !bHiddenInGame; }

	void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }
	virtual bool IsSimulatingPhysics(FName BoneName = NAME_None) const { return false; }

	// ---- Collision, implemented by primitives
	virtual ECollisionEnabled::Type GetCollisionEnabled() const { return ECollisionEnabled::NoCollision; }
	bool IsCollisionEnabled() const { return GetCollisionEnabled() != ECollisionEnabled::NoCollision; }
	virtual ECollisionChannel GetCollisionObjectType() const { return ECC_WorldDynamic; }
	virtual ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const { return ECR_Ignore; }
	/** The world-space axis-aligned bounds; invalid for components without extent. */
	virtual FBox GetWorldBounds() const { return FBox(ForceInit); }

	void DestroyComponent(bool bPromoteChildren = false) override;

protected:
	/** The single point every change of the world transform passes through, for this component and each child. */
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) {}
	virtual void OnAttachmentChanged() {}
	virtual bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport);
	virtual void OnVisibilityChanged() {}
	virtual void OnHiddenInGameChanged() {}
	void OnRegister() override;

	/** A static component of a running world refuses to move. */
	bool CheckStaticMobilityAndWarn() const;
	void PropagateTransformUpdate(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport);

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FVector RelativeLocation;
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FRotator RelativeRotation;
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FVector RelativeScale3D;
	UPROPERTY(EditAnywhere)
	bool bAbsoluteLocation;
	UPROPERTY(EditAnywhere)
	bool bAbsoluteRotation;
	UPROPERTY(EditAnywhere)
	bool bAbsoluteScale;
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bVisible;
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	bool bHiddenInGame;

private:
	friend class AActor;
	void AttachInternal(USceneComponent* Parent, FName SocketName);
	void DetachInternal();
	/** The relative transform that puts this component at WorldTransform under its current parent. */
	FTransform WorldToRelative(const FTransform& WorldTransform) const;
	FTransform ParentToWorld() const;

	/** Not reflected: attachment is cleaned up explicitly when either end is destroyed. */
	USceneComponent* AttachParent = nullptr;
	FName AttachSocketName;
	TArray<USceneComponent*> AttachChildren;
	FTransform ComponentToWorld;
	/** The rotator last given for the relative rotation, kept when a move leaves that rotation unchanged. */
	FRotator RelativeRotationCache;
	/** The world transform that RelativeLocation, RelativeRotation and RelativeScale3D give under the current parent. */
	FTransform ComposeWorld(const FVector& Location, const FQuat& Rotation, const FVector& Scale) const;
	/** The relative rotator for RelativeQuat: the last one given while the rotation stays the same. */
	FRotator RelativeRotatorFor(const FQuat& RelativeQuat) const;
	/** Rotator.Quaternion(), remembered for the last rotator converted: a transform update converts the same one again and again. */
	FQuat QuatOf(const FRotator& Rotator) const;
	mutable FRotator QuatCacheRotator;
	mutable FQuat QuatCacheValue;
	mutable bool bQuatCacheValid = false;
	/** The world rotator of the last world rotation read: ticks read the same unchanged rotation every frame. */
	mutable FQuat WorldRotatorCacheQuat;
	mutable FRotator WorldRotatorCacheValue;
	mutable bool bWorldRotatorCacheValid = false;

};
