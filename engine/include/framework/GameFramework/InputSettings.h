// UInputSettings: the project's input settings, including which classes make up player input.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "InputSettings.generated.h"

class UInputComponent;
class UPlayerInput;

UCLASS(config = Input, defaultconfig)
class ENGINE_API UInputSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	static UInputSettings* GetInputSettings();

	/** The class of input components made for pawns and player controllers. */
	static UClass* GetDefaultInputComponentClass();
	static void SetDefaultInputComponentClass(TSubclassOf<UInputComponent> NewDefaultInputComponentClass);
	/** The class of a player controller's player input. */
	static UClass* GetDefaultPlayerInputClass();
	static void SetDefaultPlayerInputClass(TSubclassOf<UPlayerInput> NewDefaultPlayerInputClass);

protected:
	UPROPERTY(config, EditAnywhere)
	TSubclassOf<UPlayerInput> DefaultPlayerInputClass;

	UPROPERTY(config, EditAnywhere)
	TSubclassOf<UInputComponent> DefaultInputComponentClass;
};
