// The match's camera director: ten designer-filled camera slots and the view state of the match.
#pragma once

#include "CoreMinimal.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/ActorComponent.h"
#include "TerrainCameraSystemComponent.generated.h"

class AActor;
class ABall;
class ACommonGameMode;
class APlayerController;
class UChildActorComponent;
class UCustomGameInstance;

UCLASS()
class TOLVANE_API UTerrainCameraSystemComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UTerrainCameraSystemComponent();

	bool followCarreauActive;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UChildActorComponent* AimCamera;

protected:
	UPROPERTY()
	ACommonGameMode* gameMode;

public:
	UCustomGameInstance* customGI;
	TWeakObjectPtr<AActor> trackedBall;
	TWeakObjectPtr<AActor> carreauTarget;
	TWeakObjectPtr<APlayerController> playerController;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UChildActorComponent* PlayerCamera;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UChildActorComponent* TopDownCamera;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UChildActorComponent* FollowBallCamera;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UChildActorComponent* FollowBallCarreauCamera;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UChildActorComponent* CarreauCamera;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UChildActorComponent* CloseUpCamera;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UChildActorComponent* CameraWin;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UChildActorComponent* ShowingCam;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UChildActorComponent* TargetCamera;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool isTopView;

public:
	TWeakObjectPtr<AActor> showFocus;
	float showTimer;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector FollowBallCarreauOffset;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector CarreauOffset;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float CarreauCamSwitchDelay;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool isAiming;

public:
	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintCallable)
	void SetBall(AActor* _ball, const bool _isCarreau);

	UFUNCTION(BlueprintCallable)
	void SetCameraAimView();

	UFUNCTION(BlueprintCallable)
	void SetCameraPlayerView(float blendTime);

	UFUNCTION(BlueprintCallable)
	void SetCameraTopDown();

	UFUNCTION(BlueprintCallable)
	void SetCameraFollowBall();

	UFUNCTION(BlueprintCallable)
	void SetCameraFollowBallCarreau();

	UFUNCTION(BlueprintCallable)
	void SetCameraCarreau(AActor* _carreauBall);

	UFUNCTION(BlueprintCallable)
	void SetCameraChokbar();

	UFUNCTION(BlueprintCallable)
	void SetCameraCloseUp(FVector _position, FVector offset, AActor* actorToLookat);

	UFUNCTION(BlueprintCallable)
	void SetShowingCamera();

	UFUNCTION(BlueprintCallable)
	void SetCameraWinView();

	UFUNCTION(BlueprintCallable)
	void SetTargetCamera();

private:
	void RideWithCarreau();
	void RiseAboveJack(float DeltaTime);
	void StartEvaluationFor(ABall* Ball, bool bIsCarreau);
	void BlendTo(const UChildActorComponent* Slot, float BlendTime, EViewTargetBlendFunction Function, float Exponent);
	void CutTo(const UChildActorComponent* Slot);
};
