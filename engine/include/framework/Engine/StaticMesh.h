// UStaticMesh: a mesh asset: geometry, simple collision and bounds.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "StaticMesh.generated.h"

class UMaterialInterface;

/** The simple collision a mesh carries: one primitive in mesh space. */
enum class EStaticMeshCollision : uint8
{
	None,
	Box,
	Sphere,
	Capsule,
};

UCLASS(BlueprintType, config = Engine, MinimalAPI)
class UStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	UStaticMesh();

	EStaticMeshCollision CollisionType = EStaticMeshCollision::None;

	/** Centre of the collision primitive in mesh space. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	FVector CollisionCenter;

	/** Box half-size. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	FVector CollisionBoxExtent;

	/** Sphere and capsule radius. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	float CollisionRadius;

	/** Capsule half-height, caps included. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	float CollisionHalfHeight;

	/** Mesh-space bounds of the geometry. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = StaticMesh)
	FVector BoundsOrigin;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = StaticMesh)
	FVector BoundsExtent;

	/** The mesh's own material per slot. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = StaticMesh)
	TArray<UMaterialInterface*> StaticMaterials;

	void SetBoxCollision(const FVector& Extent, const FVector& Center = FVector::ZeroVector);
	void SetSphereCollision(float Radius, const FVector& Center = FVector::ZeroVector);
	void SetCapsuleCollision(float Radius, float HalfHeight, const FVector& Center = FVector::ZeroVector);
	void ClearCollision();

	FBox GetBoundingBox() const;
	int32 GetNumSections(int32 LOD = 0) const { return StaticMaterials.Num(); }
	UMaterialInterface* GetMaterial(int32 MaterialIndex) const { return StaticMaterials.IsValidIndex(MaterialIndex) ? StaticMaterials[MaterialIndex] : nullptr; }

	void PostInitProperties() override;
};
