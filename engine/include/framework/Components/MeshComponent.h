// UMeshComponent: a primitive drawn from a mesh, with material slots.
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "MeshComponent.generated.h"

class UMaterialInterface;

UCLASS(Abstract)
class ENGINE_API UMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	/** Per-slot overrides of the mesh's own materials; grows as slots are set. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Rendering)
	TArray<UMaterialInterface*> OverrideMaterials;

	int32 GetNumMaterials() const override;
	UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
	void SetMaterial(int32 ElementIndex, UMaterialInterface* Material) override;
	TArray<UMaterialInterface*> GetMaterials() const;
	int32 GetNumOverrideMaterials() const { return OverrideMaterials.Num(); }
};
