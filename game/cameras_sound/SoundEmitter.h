// Plays its actor's sounds by index where the actor stood at the start of play, and stops them again.
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "SoundEmitter.generated.h"

class UAudioComponent;
class USoundBase;

UCLASS()
class TOLVANE_API USoundEmitter : public USceneComponent
{
	GENERATED_BODY()

public:
	USoundEmitter();

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<USoundBase*> sounds;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<UAudioComponent*> playingSounds;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector emitterLocation;

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintCallable)
	void PlaySound(int32 _soundIndex);

	UFUNCTION(BlueprintCallable)
	void StopSoundWithIndex(int32 _soundIndex);

	UFUNCTION(BlueprintCallable)
	void StopSoundWithAudioComp(UAudioComponent* _playingSound);

protected:
	UFUNCTION()
	void OnSoundFinished(UAudioComponent* AudioComponent);

private:
	/** The actor whose starting place and world the sounds take. */
	AActor* SoundActor() const;
};
