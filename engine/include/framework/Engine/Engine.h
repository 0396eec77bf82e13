// UEngine: the engine object, GEngine; starts the engine's own assets.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine.generated.h"

class UWorld;
class UGameInstance;
class APlayerController;

enum class EGetWorldErrorMode
{
	ReturnNull,
	LogAndReturnNull,
	Assert,
};

UCLASS(abstract, config = Engine, defaultconfig, transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	/** Creates the engine's own assets (the basic shapes). */
	virtual void Init();
	virtual void PreExit();

	/** The world of any object that lives in one: actors, components, the game instance, the world itself. */
	UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const;
	APlayerController* GetFirstLocalPlayerController(const UWorld* InWorld) const;

	/** Messages the game shows on screen; headless, they are logged and kept for inspection. */
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.0, 1.0));
	const TArray<FString>& GetOnScreenDebugMessages() const { return OnScreenMessages; }
	void ClearOnScreenDebugMessages() { OnScreenMessages.Reset(); }

	UPROPERTY()
	TArray<UObject*> EngineAssets;

private:
	TArray<FString> OnScreenMessages;
};

extern ENGINE_API UEngine* GEngine;
