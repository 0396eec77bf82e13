// The thrown ball of every discipline: damping and pushes on hits, rest detection, the carreau and the fall.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Engine/HitResult.h"
#include "Ball.generated.h"

class ACommonGameMode;
class APetanqueTerrain;
class UCustomGameInstance;
class UMaterialInstance;
class UNiagaraSystem;
class UPrimitiveComponent;

UCLASS()
class TOLVANE_API ABall : public AActor
{
	GENERATED_BODY()

public:
	ABall();

	UPROPERTY()
	ACommonGameMode* gameMode;

	UPROPERTY()
	UCustomGameInstance* CustomGI;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool carreau;

	TWeakObjectPtr<AActor> carreauTarget;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool teamBall;

	TWeakObjectPtr<AActor> blackholeFx;
	float fallHeight;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UMaterialInstance* matTransparent;

protected:
	UPROPERTY(EditAnywhere)
	UClass* carreauVFX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UNiagaraSystem* sweepFX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float cdStopSlowMotionMax;

	float cdStopSlowMotion;
	float destroyDelay;
	bool fellOff;
	TWeakObjectPtr<APetanqueTerrain> terrain;
	bool dampingApplied;

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool isStoped;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool isLaunched;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool Out;

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;

	UFUNCTION()
	void OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit);

	UFUNCTION(BlueprintImplementableEvent)
	void PlayAnimScore(int32 _index);

	UFUNCTION(BlueprintImplementableEvent)
	void PlaySFX(int32 _index);

	UFUNCTION(BlueprintImplementableEvent)
	void PlayVoice(int32 _index);

	UFUNCTION(BlueprintImplementableEvent)
	void StopAnimScore();

	void FallOffTerrain();
	void Sweep();

private:
	void CountDownSlowMotion(float DeltaSeconds);
	void DetectRest();
	void FlyCarreau();
	void HandOverCarreau(AActor* Target);
	void ClearCarreauTicks();
	void FallOutOfBounds(float DeltaSeconds);
	void EndFall();
	void ApplyDisciplineDamping();
};
