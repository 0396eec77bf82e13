// ULocalPlayer: a player at this machine; owned by the game instance, so it outlives worlds.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Player.h"
#include "Templates/Casts.h"
#include "LocalPlayer.generated.h"

class UGameInstance;
class ULocalPlayerSubsystem;

UCLASS(Within = Engine, config = Engine, transient)
class ENGINE_API ULocalPlayer : public UPlayer
{
	GENERATED_BODY()

public:
	UWorld* GetWorld() const override;
	UGameInstance* GetGameInstance() const;
	int32 GetControllerId() const { return ControllerId; }
	void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }
	int32 GetLocalPlayerIndex() const;

	/** Creates one of each local-player subsystem class; runs when the player is added to the game instance. */
	virtual void PlayerAdded(UGameInstance* InGameInstance, int32 InControllerId);
	virtual void PlayerRemoved();

	ULocalPlayerSubsystem* GetSubsystemBase(TSubclassOf<ULocalPlayerSubsystem> SubsystemClass) const;
	template <typename TSubsystemClass>
	TSubsystemClass* GetSubsystem() const { return Cast<TSubsystemClass>(GetSubsystemBase(TSubsystemClass::StaticClass())); }
	template <typename TSubsystemClass>
	static TSubsystemClass* GetSubsystem(const ULocalPlayer* LocalPlayer) { return LocalPlayer ? LocalPlayer->GetSubsystem<TSubsystemClass>() : nullptr; }

protected:
	UPROPERTY()
	TArray<ULocalPlayerSubsystem*> Subsystems;

private:
	int32 ControllerId = 0;
};
