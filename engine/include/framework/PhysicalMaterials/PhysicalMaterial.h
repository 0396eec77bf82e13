// UPhysicalMaterial: the surface a body is made of: friction, bounce, density and rolling resistance.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PhysicalMaterial.generated.h"

UCLASS(BlueprintType)
class ENGINE_API UPhysicalMaterial : public UObject
{
	GENERATED_BODY()

public:
	UPhysicalMaterial();

	/** Coulomb friction; the two materials of a contact are averaged. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PhysicalMaterial)
	float Friction;

	/** Bounciness, 0 (none) to 1 (elastic); averaged per contact. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PhysicalMaterial)
	float Restitution;

	/** g/cm^3; gives the mass of a body without a mass override. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PhysicalMaterial)
	float Density;

	/** Rolling resistance coefficient: the force against rolling is this times the normal force; averaged per contact. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PhysicalMaterial)
	float RollingResistance;
};
