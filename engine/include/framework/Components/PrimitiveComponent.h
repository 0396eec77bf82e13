// UPrimitiveComponent: a scene component with geometry: collision, physics and rendering.
#pragma once

#include "CoreMinimal.h"
#include "CollisionShape.h"
#include "Components/SceneComponent.h"
#include "Delegates/DelegateCombinations.h"
#include "Engine/HitResult.h"
#include "Math/BoxSphereBounds.h"
#include "PhysicsEngine/BodyInstance.h"
#include "PrimitiveComponent.generated.h"

// Gives a scene component a collision shape, a physics body and material hooks. A subclass
// supplies its geometry through GetCollisionShape and GetLocalBounds; the physics-state hooks
// inherited from UActorComponent create and drop the body, and OnUpdateTransform hears of changes
// to the world transform. Settings live in BodyInstance, apart from the Body pointer. Contacts and
// overlaps reach game code through three multicast delegates, while OverlappingComponents holds
// the overlaps that UpdateOverlaps tests again.
class AActor;
class UMaterialInterface;
class UPhysicalMaterial;
class UPrimitiveComponent;
class FPhysScene;

namespace UE::Physics::Private
{
// Declared by name only, so including this header does not pull in the physics internals; code
// that looks inside a body needs the full definition.
struct FBody;
struct FComponentAccess;
}

// Dynamic delegates bind by function name, so a handler must be a UFUNCTION whose parameters match
// these types in order. Each type and its parameter name are separate macro arguments.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentHitSignature, UPrimitiveComponent*, HitComponent, AActor*, OtherActor, UPrimitiveComponent*, OtherComp, FVector, NormalImpulse, const FHitResult&, Hit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*, OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex, bool, bFromSweep, const FHitResult&, SweepResult);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*, OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex);

/** One component this component overlaps. */
struct FOverlapInfo
{
	// Weak, so an entry does not keep the other component alive; check the result of Get() before
	// using it.
	TWeakObjectPtr<UPrimitiveComponent> OverlapComponent;
	int32 ItemIndex = INDEX_NONE;
};

UCLASS(Abstract)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent();

	// The settings, as opposed to the live body. Getters such as IsGravityEnabled and
	// GetCollisionObjectType read them directly, so they answer even while no body exists.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	FBodyInstance BodyInstance;

	/** Both sides of a pair need this for overlap events between them. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	bool bGenerateOverlapEvents;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Lighting)
	bool CastShadow;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Lighting)
	bool bCastDynamicShadow;

	/** World-space bounds, refreshed whenever the component moves or changes shape. */
	FBoxSphereBounds Bounds;

	FComponentHitSignature OnComponentHit;
	FComponentBeginOverlapSignature OnComponentBeginOverlap;
	FComponentEndOverlapSignature OnComponentEndOverlap;

	// ---- Simulation
	UFUNCTION(BlueprintCallable, Category = Physics)
	virtual void SetSimulatePhysics(bool bSimulate);
	bool IsSimulatingPhysics(FName BoneName = NAME_None) const override;

	UFUNCTION(BlueprintCallable, Category = Physics)
	void SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
	UFUNCTION(BlueprintCallable, Category = Physics)
	void SetAllPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false);
	UFUNCTION(BlueprintPure, Category = Physics)
	FVector GetPhysicsLinearVelocity(FName BoneName = NAME_None) const;
	UFUNCTION(BlueprintCallable, Category = Physics)
	void SetPhysicsAngularVelocityInRadians(FVector NewAngVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
	// Same spin in other units: 180 here equals about 3.14159 through the radians setter.
	void SetPhysicsAngularVelocityInDegrees(FVector NewAngVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
	UFUNCTION(BlueprintPure, Category = Physics)
	FVector GetPhysicsAngularVelocityInRadians(FName BoneName = NAME_None) const;
	FVector GetPhysicsAngularVelocityInDegrees(FName BoneName = NAME_None) const;
	FVector GetComponentVelocity() const override;

	UFUNCTION(BlueprintCallable, Category = Physics)
	void SetLinearDamping(float InDamping);
	UFUNCTION(BlueprintCallable, Category = Physics)
	void SetAngularDamping(float InDamping);
	UFUNCTION(BlueprintPure, Category = Physics)
	float GetLinearDamping() const;
	UFUNCTION(BlueprintPure, Category = Physics)
	float GetAngularDamping() const;
	UFUNCTION(BlueprintCallable, Category = Physics)
	void SetEnableGravity(bool bGravityEnabled);
	bool IsGravityEnabled() const { return BodyInstance.bEnableGravity; }

	/** kg; the body's mass (override, or volume x density x MassScale). */
	UFUNCTION(BlueprintPure, Category = Physics)
	float GetMass() const;
	// The bone name comes first, so a caller has to write NAME_None before the mass. With every
	// default left in place the call asks for an override of 1 kg.
	UFUNCTION(BlueprintCallable, Category = Physics)
	void SetMassOverrideInKg(FName BoneName = NAME_None, float MassInKg = 1.0f, bool bOverrideMass = true);
	UFUNCTION(BlueprintCallable, Category = Physics)
	void SetPhysMaterialOverride(UPhysicalMaterial* NewPhysMaterial);

	UFUNCTION(BlueprintCallable, Category = Physics)
	void WakeRigidBody(FName BoneName = NAME_None);
	void PutRigidBodyToSleep(FName BoneName = NAME_None);
	bool RigidBodyIsAwake(FName BoneName = NAME_None) const;

	// ---- Collision settings
	void SetCollisionEnabled(ECollisionEnabled::Type NewType);
	// USceneComponent's non-virtual IsCollisionEnabled calls this, so it gives the right answer
	// for primitives even through a base pointer. The base version reports NoCollision.
	ECollisionEnabled::Type GetCollisionEnabled() const override;
	bool IsQueryCollisionEnabled() const;
	bool IsPhysicsCollisionEnabled() const;
	void SetCollisionObjectType(ECollisionChannel Channel);
	ECollisionChannel GetCollisionObjectType() const override { return BodyInstance.ObjectType; }
	void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
	// Replaces the base answer, which is ECR_Ignore for every channel.
	ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const override;
	/** BlockAll, BlockAllDynamic, PhysicsActor, OverlapAll, OverlapAllDynamic, Pawn, NoCollision. */
	UFUNCTION(BlueprintCallable, Category = Collision)
	virtual void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
	UFUNCTION(BlueprintPure, Category = Collision)
	FName GetCollisionProfileName() const { return BodyInstance.CollisionProfileName; }

	UFUNCTION(BlueprintCallable, Category = Collision)
	void SetNotifyRigidBodyCollision(bool bNewNotifyRigidBodyCollision);
	bool GetNotifyRigidBodyCollision() const { return BodyInstance.bNotifyRigidBodyCollision; }
	UFUNCTION(BlueprintCallable, Category = Collision)
	void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
	// Tells only this side's setting; the other component of a pair must have its own flag set as
	// well.
	bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }

	// ---- Overlaps
	const TArray<FOverlapInfo>& GetOverlapInfos() const { return OverlappingComponents; }
	void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;
	void GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter = nullptr) const;
	bool IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const;
	bool IsOverlappingActor(const AActor* Other) const;
	/** Re-tests this component's overlaps now and raises the begin and end events. */
	void UpdateOverlaps();

	// ---- Rendering
	virtual int32 GetNumMaterials() const { return 0; }
	// Without slots any index gives null, and SetMaterial below ignores its arguments.
	// UMeshComponent overrides all three material methods together, which keeps the count and the
	// slots in agreement.
	virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const { return nullptr; }
	UFUNCTION(BlueprintCallable, Category = Rendering)
	virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material) {}
	void SetCastShadow(bool NewCastShadow) { CastShadow = NewCastShadow; }

	/** The simple shape this primitive collides as, in world size for its scale, grown by Inflation. A line (the
	 *  default) is no shape: such a primitive has no body. */
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.0f) const;

	// ---- Bounds
	FBox GetWorldBounds() const override;
	/** Local-space bounds of the shape, before the component transform; invalid without a shape. */
	virtual FBox GetLocalBounds() const;
	void UpdateBounds();

	// The base class answers false, so this override is what lets a primitive have a body at all.
	bool ShouldCreatePhysicsState() const override;
	void OnActorEnableCollisionChanged() override;
	/** A primitive registered after its actor began play finds its overlaps here, at once. */
	void BeginPlay() override;

protected:
	/** Rebuilds the body when the shape's size changed. */
	void RefreshBodyShape();

	void OnCreatePhysicsState() override;
	void OnDestroyPhysicsState() override;
	// Also called when an attached parent moves, because the transform update visits each child.
	// An override in a subclass should call this version, or the primitive's own handling of the
	// move is skipped.
	void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) override;
	void OnRegister() override;

private:
	// Lets the physics code reach the private body and overlap state without public setters for
	// them.
	friend struct UE::Physics::Private::FComponentAccess;
	friend class FPhysScene;

	void ApplyCollisionSettings();
	void ApplyBodySettings();
	void RefreshBodyType();
	bool IsCollisionActive() const;

	// Null while the primitive has no body, as with a line shape, so test it before use. It is not
	// a UObject pointer, and garbage collection does not manage it.
	UE::Physics::Private::FBody* Body = nullptr;
	FPhysScene* OwningScene = nullptr;
	FVector ShapeScale = FVector::OneVector;
	FVector BodyCenter = FVector::ZeroVector;
	// GetOverlapInfos returns this array by reference. Copy it before a loop whose body may move
	// components or change collision, since a change to the overlaps would alter the array being
	// walked.
	TArray<FOverlapInfo> OverlappingComponents;
};
