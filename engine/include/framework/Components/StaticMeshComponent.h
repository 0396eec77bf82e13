// UStaticMeshComponent: a primitive that shows a static mesh and collides with the mesh's simple collision.
#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "StaticMeshComponent.generated.h"

class UStaticMesh;

UCLASS(ClassGroup = Rendering, editinlinenew)
class ENGINE_API UStaticMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	UStaticMeshComponent();

	/** False when the mesh is unchanged, or the component is registered with Static mobility. */
	UFUNCTION(BlueprintCallable, Category = Components)
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }

	int32 GetNumMaterials() const override;
	UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
	FBox GetLocalBounds() const override;
	FCollisionShape GetCollisionShape(float Inflation = 0.0f) const override;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = StaticMesh)
	UStaticMesh* StaticMesh;
};
