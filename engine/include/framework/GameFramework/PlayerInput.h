// UPlayerInput: a player's key states and axis values, fed by the platform (or a script) and read each frame.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputCoreTypes.h"
#include "Engine/EngineBaseTypes.h"
#include <unordered_map>
#include <vector>
#include "PlayerInput.generated.h"

class UInputComponent;
class APlayerController;

struct FInputKeyParams
{
	FInputKeyParams() = default;
	FInputKeyParams(FKey InKey, EInputEvent InEvent, double InDelta, bool bGamepadOverride = false)
		: Key(InKey), Event(InEvent), Delta(InDelta, 0.0, 0.0), bIsGamepadOverride(bGamepadOverride) {}
	FInputKeyParams(FKey InKey, const FVector& InDelta, float InDeltaTime, int32 InNumSamples, bool bGamepadOverride = false)
		: Key(InKey), Event(IE_Axis), Delta(InDelta), DeltaTime(InDeltaTime), NumSamples(InNumSamples), bIsGamepadOverride(bGamepadOverride) {}

	FKey Key;
	TEnumAsByte<EInputEvent> Event = IE_Pressed;
	FVector Delta = FVector::ZeroVector;
	float DeltaTime = 1.0f / 60.0f;
	int32 NumSamples = 1;
	bool bIsGamepadOverride = false;

	float GetFloatDelta() const { return static_cast<float>(Delta.X); }
};

/** What the player input knows of one key this frame. */
struct FKeyState
{
	/** Value this frame: 1 or 0 for buttons, the axis value for analog keys. */
	FVector Value = FVector::ZeroVector;
	FVector RawValue = FVector::ZeroVector;
	bool bDown = false;
	bool bDownPrevious = false;
	/** Presses and releases applied at this frame's input processing. */
	int32 EventCounts[IE_MAX] = {};
	bool bConsumed = false;
	/** Axis input gathered since the last frame, applied at the next one. */
	FVector PendingAxis = FVector::ZeroVector;
	bool bPendingAxis = false;
	/** Fed by axis samples (not presses); reads zero in a frame without samples. */
	bool bAxisDriven = false;
};

UCLASS(config = Input, transient)
class ENGINE_API UPlayerInput : public UObject
{
	GENERATED_BODY()

public:
	/** Queues a key event or axis sample; it takes effect at the next frame's input processing. */
	virtual bool InputKey(const FInputKeyParams& Params);

	/** Applies the queued input to the key states; what this frame's polling and bindings see. */
	virtual void Tick(float DeltaTime);
	/** Fires bindings of the components in InputStack, last (topmost) first. */
	virtual void ProcessInputStack(const TArray<UInputComponent*>& InputStack, float DeltaTime, bool bGamePaused);

	bool IsPressed(const FKey& InKey) const;
	bool WasJustPressed(const FKey& InKey) const;
	bool WasJustReleased(const FKey& InKey) const;
	float GetKeyValue(const FKey& InKey) const;
	float GetRawKeyValue(const FKey& InKey) const;
	FVector GetVectorKeyValue(const FKey& InKey) const;
	FVector GetRawVectorKeyValue(const FKey& InKey) const;
	/** Keys down this frame, in the order they went down. */
	void GetPressedKeys(TArray<FKey>& OutKeys) const;
	/** Releases every held key at the next frame. */
	virtual void FlushPressedKeys();

	APlayerController* GetOuterAPlayerController() const;
	const FKeyState* GetKeyState(const FKey& InKey) const;

protected:
	FKeyState& FindOrAddKeyState(const FKey& InKey);

	std::unordered_map<FKey, FKeyState> KeyStateMap;
	/** Key events waiting for the next Tick, in arrival order. */
	std::vector<FInputKeyParams> PendingEvents;
	/** Keys in first-press order, so pressed-key queries are deterministic. */
	TArray<FKey> KnownKeys;
};
