// FBodyInstance: a primitive's physics and collision settings, and the link to its body in the physics scene.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "BodyInstance.generated.h"

class UPhysicalMaterial;
class UPrimitiveComponent;

/** Per-channel responses of one primitive. */
struct ENGINE_API FCollisionResponseContainer
{
	uint8 EnumArray[32];

	FCollisionResponseContainer() { SetAllChannels(ECR_Block); }
	explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse) { SetAllChannels(DefaultResponse); }
	void SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
	{
		if (static_cast<int32>(Channel) >= 0 && static_cast<int32>(Channel) < 32) { EnumArray[Channel] = static_cast<uint8>(NewResponse); }
	}
	void SetAllChannels(ECollisionResponse NewResponse)
	{
		for (uint8& Each : EnumArray) { Each = static_cast<uint8>(NewResponse); }
	}
	ECollisionResponse GetResponse(ECollisionChannel Channel) const
	{
		return static_cast<int32>(Channel) >= 0 && static_cast<int32>(Channel) < 32 ? static_cast<ECollisionResponse>(EnumArray[Channel]) : ECR_Ignore;
	}
};

USTRUCT(BlueprintType)
struct ENGINE_API FBodyInstance
{
	GENERATED_BODY()

	FBodyInstance();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	bool bSimulatePhysics;

	/** Raise hit events from simulated contacts of this body. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	bool bNotifyRigidBodyCollision;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	bool bEnableGravity;

	/** Use MassInKgOverride instead of the mass from volume and density. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	bool bOverrideMass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	float MassInKgOverride;

	/** Scales the mass computed from volume and density. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	float MassScale;

	/** Drag: each step the velocity is scaled by max(0, 1 - LinearDamping * dt). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	float LinearDamping;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	float AngularDamping;

	/** Friction, restitution, density and rolling resistance come from here when set, else from the default material. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	UPhysicalMaterial* PhysMaterialOverride;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	FName CollisionProfileName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	TEnumAsByte<ECollisionChannel> ObjectType;

	FCollisionResponseContainer CollisionResponses;

	ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
	ECollisionChannel GetObjectType() const { return ObjectType; }
	ECollisionResponse GetResponseToChannel(ECollisionChannel Channel) const { return CollisionResponses.GetResponse(Channel); }
	/** Sets the override and uses it (or stops using it). */
	void SetMassOverride(float MassInKg, bool bNewOverrideMass = true);
	float GetMassOverride() const { return MassInKgOverride; }
};
