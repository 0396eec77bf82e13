// UInputMappingContext: keys mapped to input actions, applied to a player as a set.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "EnhancedActionKeyMapping.h"
#include "InputMappingContext.generated.h"

UCLASS(BlueprintType, config = Input)
class ENGINE_API UInputMappingContext : public UDataAsset
{
	GENERATED_BODY()

protected:
	UPROPERTY(EditAnywhere, Category = "Mappings")
	TArray<FEnhancedActionKeyMapping> Mappings;

public:
	UPROPERTY(EditAnywhere, Category = "Description")
	FText ContextDescription;

	const TArray<FEnhancedActionKeyMapping>& GetMappings() const { return Mappings; }
	FEnhancedActionKeyMapping& GetMapping(int32 Index) { return Mappings[Index]; }

	// The reference is into the context's array: fill it before mapping the next key.
	FEnhancedActionKeyMapping& MapKey(const UInputAction* Action, FKey ToKey);
	void UnmapKey(const UInputAction* Action, FKey Key);
	void UnmapAllKeysFromAction(const UInputAction* Action);
	void UnmapAll();
};
