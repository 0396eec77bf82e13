// The thrower: one per team member, aiming with the hand and throwing the jack and the balls.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "InputActionValue.h"
#include "Kismet/GameplayStaticsTypes.h"
#include "PetanqueCharacter.generated.h"

class ACommonGameMode;
class ATeamManager;
class UCustomGameInstance;
class UInputAction;
class UInputComponent;
class UInputMappingContext;
class UMeshComponent;
class USplineComponent;

UCLASS()
class TOLVANE_API APetanqueCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	APetanqueCharacter();

	TWeakObjectPtr<ACommonGameMode> gameModeRef;
	UCustomGameInstance* customGIRef;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* MoveHandAction;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* LaunchBallAction;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* PrepareBallAction;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* SweepAction;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* rotateAction;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* switchAction;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* addPointAction;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputAction* topDownCamera;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<USplineComponent*> HandCurve;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UMeshComponent* Hand;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UInputMappingContext* DefaultMappingContext;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	TSubclassOf<AActor> BallBP;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	TSubclassOf<AActor> CochonetBP;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	TSubclassOf<AActor> ArrowHead;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite)
	TSubclassOf<AActor> ArrowBody;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float BallForce;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float HandSpeed;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float cooldown;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float rotationSpeed;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float angleSensibility;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector2D handOffset;

public:
	// The turn flags: the match, the teams and the cameras read and set them as designer content does.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool isShooting;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool canShoot;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool isWaiting;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool chokbar;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	AActor* ball;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 remainingBAll;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 spawnIndex;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 teamIndex;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool isVictory;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool isChanging;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	ATeamManager* teamManager;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FPredictProjectilePathResult PathResult;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 HeadGearIndex;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 TopGearIndex;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 DownGearIndex;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 ShoesGearIndex;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool gender;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 BallsGearIndex;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool setSkin;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float timer;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	AActor* customBall;

	int32 carreauTicks;
	float launchForce;
	float lastLaunchForce;
	float shakeTimer;
	bool handReturning;

private:
	UPROPERTY()
	AActor* cochonet;

public:
	float rotateInput;
	FVector handCurveDirection;
	FVector aimDirLocal;
	FVector aimDirRotated;
	FVector launchDirection;
	TArray<TWeakObjectPtr<AActor>> arrows;
	bool showFullTrajectory;

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void UnPossessed() override;

protected:
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

public:
	void PrepareBall();
	void MoveHand(const FInputActionValue& Value);
	void RotatePlayer(const FInputActionValue& Value);
	void UpdateAim();
	void LaunchBall();
	void SweepInput();

	UFUNCTION(BlueprintCallable)
	bool IsTuToShowable();

	UFUNCTION(BlueprintCallable)
	void NewRound();

	UFUNCTION(BlueprintCallable)
	void SetChokbar(bool value);

	UFUNCTION(BlueprintImplementableEvent)
	void PlaySFX(int32 _index);

	UFUNCTION(BlueprintImplementableEvent)
	void PlayVoice(int32 _index);

private:
	UFUNCTION(BlueprintCallable)
	void OnBallDestroyed();

	void CancelThrow();
	void Throw();
	void ThrowBall(const FTransform& SpawnTransform, const FVector& Velocity);
	void ThrowJack(const FTransform& SpawnTransform, const FVector& Velocity);
	void Turn(float DeltaSeconds);
	void RunHoldTimer(float DeltaSeconds);
	void AbandonStaleAim();
	void LayPreview();
	void ClearPreview();
	void RecallPreview();
	void ComputeAim();
	void RebuildPreview();
	void ReturnHand(float DeltaSeconds);
	void PollPreviewKey();
};
