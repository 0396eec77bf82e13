// Reflected arrays of structs that hold actor references, for the garbage pass to clear.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GarbageTestTypes.generated.h"

USTRUCT()
struct FGarbageTestSlot
{
	GENERATED_BODY()

	UPROPERTY()
	AActor* Occupant = nullptr;

	UPROPERTY()
	TArray<AActor*> Visitors;

	UPROPERTY()
	int32 Number = 0;
};

USTRUCT()
struct FGarbageTestRow
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FGarbageTestSlot> Slots;

	UPROPERTY()
	FGarbageTestSlot Spare;
};

UCLASS()
class AGarbageTestHolder : public AActor
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TArray<FGarbageTestSlot> Slots;

	UPROPERTY()
	TArray<FGarbageTestRow> Rows;

	/** A struct member whose own member is an array of structs. */
	UPROPERTY()
	FGarbageTestRow Row;
};
