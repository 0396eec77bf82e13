// Modifiers reshape a raw input value before triggers see it: reorder axes, flip them, scale them, drop noise.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputActionValue.h"
#include "InputModifiers.generated.h"

class UEnhancedPlayerInput;

UCLASS(Abstract, EditInlineNew, BlueprintType)
class UInputModifier : public UObject
{
	GENERATED_BODY()

public:
	// Returns a value of the same type as CurrentValue.
	virtual FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime);
};

UENUM(BlueprintType)
enum class EInputAxisSwizzle : uint8
{
	// Swap X and Y: a key that feeds X feeds Y instead.
	YXZ,
	ZYX,
	XZY,
	YZX,
	ZXY,
};

UCLASS(NotBlueprintable, meta = (DisplayName = "Swizzle Input Axis Values"))
class UInputModifierSwizzleAxis : public UInputModifier
{
	GENERATED_BODY()

public:
	// Not reflected: the header tool reads enum members only as TEnumAsByte.
	EInputAxisSwizzle Order = EInputAxisSwizzle::YXZ;

	FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override;
};

UCLASS(NotBlueprintable, meta = (DisplayName = "Negate"))
class UInputModifierNegate : public UInputModifier
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bX = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bY = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bZ = true;

	FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override;
};

UCLASS(NotBlueprintable, meta = (DisplayName = "Scalar"))
class UInputModifierScalar : public UInputModifier
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	FVector Scalar = FVector::OneVector;

	FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override;
};

UENUM(BlueprintType)
enum class EDeadZoneType : uint8
{
	// Each axis on its own: a stick pushed along one axis keeps the other at exactly zero.
	Axial,
	// On the length of the value, keeping its direction.
	Radial,
	// Radial, without rescaling what survives.
	UnscaledRadial,
};

UCLASS(NotBlueprintable, meta = (DisplayName = "Dead Zone"))
class UInputModifierDeadZone : public UInputModifier
{
	GENERATED_BODY()

public:
	// Below this the value is zero; from here to UpperThreshold it is remapped onto 0..1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	float LowerThreshold = 0.2f;

	// At and above this the value is 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	float UpperThreshold = 1.0f;

	EDeadZoneType Type = EDeadZoneType::Radial;

	FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override;
};
