// UAudioComponent: a component that plays a sound at its location.
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Delegates/DelegateCombinations.h"
#include "AudioComponent.generated.h"

class UAudioComponent;
class USoundBase;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAudioFinished);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAudioFinishedNative, UAudioComponent*);

UCLASS(ClassGroup = Audio, BlueprintType, editinlinenew)
class ENGINE_API UAudioComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UAudioComponent();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Sound)
	USoundBase* Sound;

	/** Destroys the component once its sound has finished, by completing or by being stopped. */
	UPROPERTY()
	bool bAutoDestroy;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Modulation)
	float VolumeMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Modulation)
	float PitchMultiplier;

	/**
	 * Raised on the game thread once the sound has finished: when a sound that does not loop reaches its end, or at
	 * the audio update that follows a Stop. Not raised for a sound replaced by a new Play.
	 */
	FOnAudioFinished OnAudioFinished;
	FOnAudioFinishedNative OnAudioFinishedNative;

	/** Starts Sound from StartTime seconds in; a sound already playing starts over. */
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	virtual void Play(float StartTime = 0.0f);

	/** Ends the sound at once; the finished notification follows at the next audio update. */
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	virtual void Stop();

	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	bool IsPlaying() const;

	/** Called by the audio device when the last sound of this component has finished. */
	void PlaybackCompleted(bool bFailedToStart);

	void Activate(bool bReset = false) override;
	void Deactivate() override;

protected:
	void OnUnregister() override;
};
