#include "cameras_sound/TerrainCameraSystemComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/ChildActorComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "cameras_sound/CameraFollow.h"
#include "match/CommonGameMode.h"
#include "match/CustomGameInstance.h"
#include "match/Disciplines.h"
#include "throwing/Ball.h"
#include "throwing/Cochonet.h"
#include "throwing/PetanqueCharacter.h"

namespace
{
	constexpr float AimBlendTime = 0.5f;
	constexpr float FollowBlendTime = 0.5f;
	constexpr float CarreauBlendTime = 0.1f;
	constexpr float TopDownBlendTime = 1.0f;
	constexpr float TopDownBlendExp = 100.0f;
	constexpr float WinBlendTime = 0.5f;
	// The petanque show's camera climbs this high above the jack, at half of it per second.
	constexpr double ShowRiseHeight = 1000.0;
	constexpr float ShowRiseRate = 0.5f;

	AActor* CameraOf(const UChildActorComponent* Slot)
	{
		return Slot ? Slot->GetChildActor() : nullptr;
	}

	ACameraFollow* TrackingCameraOf(const UChildActorComponent* Slot)
	{
		return Cast<ACameraFollow>(CameraOf(Slot));
	}
}

UTerrainCameraSystemComponent::UTerrainCameraSystemComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	followCarreauActive = false;
	isTopView = false;
	showTimer = 0.0f;
	CarreauCamSwitchDelay = 0.5f;
	isAiming = false;
}

void UTerrainCameraSystemComponent::BeginPlay()
{
	Super::BeginPlay();
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	playerController = Controller;
	gameMode = Cast<ACommonGameMode>(UGameplayStatics::GetGameMode(this));
	customGI = Controller ? Cast<UCustomGameInstance>(Controller->GetGameInstance()) : nullptr;
}

void UTerrainCameraSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	// No base tick on purpose: the director raises no designer tick event.
	RideWithCarreau();
	if (gameMode && gameMode->state == ShowingMap && customGI && customGI->gameModeChoice == Tolvane::Discipline::Petanque)
	{
		RiseAboveJack(DeltaTime);
	}
	else
	{
		showTimer = 0.0f;
	}
}

void UTerrainCameraSystemComponent::RideWithCarreau()
{
	const AActor* Ball = trackedBall.Get();
	if (followCarreauActive && FollowBallCarreauCamera && Ball)
	{
		FollowBallCarreauCamera->SetWorldLocation(Ball->GetActorLocation() + FollowBallCarreauOffset);
	}
}

void UTerrainCameraSystemComponent::RiseAboveJack(float DeltaTime)
{
	AActor* Jack = UGameplayStatics::GetActorOfClass(this, ACochonet::StaticClass());
	showFocus = Jack;
	showTimer += DeltaTime;
	const float Rise = FMath::Clamp(showTimer * ShowRiseRate, 0.0f, 1.0f);
	if (Jack && ShowingCam)
	{
		ShowingCam->SetWorldLocation(Jack->GetActorLocation() + FVector(0.0, 0.0, ShowRiseHeight * Rise));
	}
}

void UTerrainCameraSystemComponent::BlendTo(const UChildActorComponent* Slot, float BlendTime, EViewTargetBlendFunction Function, float Exponent)
{
	if (APlayerController* Controller = playerController.Get())
	{
		Controller->SetViewTargetWithBlend(CameraOf(Slot), BlendTime, Function, Exponent, false);
	}
}

void UTerrainCameraSystemComponent::CutTo(const UChildActorComponent* Slot)
{
	if (APlayerController* Controller = playerController.Get())
	{
		Controller->SetViewTarget(CameraOf(Slot), FViewTargetTransitionParams());
	}
}

void UTerrainCameraSystemComponent::SetBall(AActor* _ball, const bool _isCarreau)
{
	trackedBall = _ball;
	ABall* Ball = Cast<ABall>(_ball);
	if (!Ball)
	{
		return;
	}
	if (Ball->isStoped)
	{
		StartEvaluationFor(Ball, _isCarreau);
		return;
	}
	if (!_isCarreau)
	{
		SetCameraFollowBall();
		return;
	}
	SetCameraFollowBallCarreau();
	carreauTarget = Ball->carreauTarget;
}

void UTerrainCameraSystemComponent::StartEvaluationFor(ABall* Ball, bool bIsCarreau)
{
	// A carreau still flying, or a struck ball still to come to rest, is what the evaluation waits for.
	if (bIsCarreau)
	{
		return;
	}
	if (carreauTarget.IsValid() && carreauTarget.Get() != Ball)
	{
		return;
	}
	if (gameMode && gameMode->roundScored)
	{
		return;
	}
	APlayerController* Controller = playerController.Get();
	if (gameMode && Controller && Cast<UCustomGameInstance>(Controller->GetGameInstance()))
	{
		gameMode->state = Calcul;
	}
	carreauTarget.Reset();
}

void UTerrainCameraSystemComponent::SetCameraAimView()
{
	BlendTo(AimCamera, AimBlendTime, VTBlend_Linear, 0.0f);
	isAiming = true;
}

void UTerrainCameraSystemComponent::SetCameraPlayerView(float blendTime)
{
	BlendTo(PlayerCamera, blendTime, VTBlend_Linear, 0.0f);
	followCarreauActive = false;
	isAiming = false;
	isTopView = false;
	trackedBall.Reset();
	// Handing the view back ends any carreau still pending, so a carreau that never reached its target cannot hold
	// every later rest report back.
	carreauTarget.Reset();
}

void UTerrainCameraSystemComponent::SetCameraTopDown()
{
	const APetanqueCharacter* Player = gameMode ? gameMode->GetPlayingCharacter() : nullptr;
	if (!Player)
	{
		return;
	}
	if (gameMode->state != LaunchCochonet && gameMode->state != IsPlaying)
	{
		return;
	}
	if (!Player->canShoot || Player->isShooting)
	{
		return;
	}
	if (isTopView)
	{
		SetCameraPlayerView(TopDownBlendTime);
		isTopView = false;
		return;
	}
	BlendTo(TopDownCamera, TopDownBlendTime, VTBlend_Cubic, TopDownBlendExp);
	isTopView = true;
}

void UTerrainCameraSystemComponent::SetCameraFollowBall()
{
	ACameraFollow* Camera = TrackingCameraOf(FollowBallCamera);
	if (!Camera)
	{
		return;
	}
	BlendTo(FollowBallCamera, FollowBlendTime, VTBlend_Linear, 0.0f);
	Camera->SetActorToTrack(trackedBall.Get());
}

void UTerrainCameraSystemComponent::SetCameraFollowBallCarreau()
{
	ACameraFollow* Camera = TrackingCameraOf(FollowBallCarreauCamera);
	if (!Camera)
	{
		return;
	}
	BlendTo(FollowBallCarreauCamera, FollowBlendTime, VTBlend_Linear, 0.0f);
	const ABall* Ball = Cast<ABall>(trackedBall.Get());
	Camera->SetActorToTrack(Ball ? Ball->carreauTarget.Get() : nullptr);
	followCarreauActive = true;
}

void UTerrainCameraSystemComponent::SetCameraCarreau(AActor* _carreauBall)
{
	if (!followCarreauActive)
	{
		return;
	}
	ACameraFollow* Camera = TrackingCameraOf(CarreauCamera);
	if (Camera && _carreauBall)
	{
		Camera->SetActorLocation(_carreauBall->GetActorLocation() + CarreauOffset);
		BlendTo(CarreauCamera, CarreauBlendTime, VTBlend_Linear, 0.0f);
		Camera->SetActorToTrack(_carreauBall);
	}
	followCarreauActive = false;
}

void UTerrainCameraSystemComponent::SetCameraChokbar()
{
	ACameraFollow* Camera = TrackingCameraOf(CarreauCamera);
	APetanqueCharacter* Player = gameMode ? gameMode->GetPlayingCharacter() : nullptr;
	if (!Camera || !Player)
	{
		return;
	}
	Camera->SetActorToTrack(Player);
	Player->chokbar = true;
}

void UTerrainCameraSystemComponent::SetCameraCloseUp(FVector _position, FVector offset, AActor* actorToLookat)
{
	ACameraFollow* Camera = TrackingCameraOf(CloseUpCamera);
	if (!Camera)
	{
		return;
	}
	CutTo(CloseUpCamera);
	CloseUpCamera->SetWorldLocation(_position + offset);
	Camera->SetActorToTrack(actorToLookat);
}

void UTerrainCameraSystemComponent::SetShowingCamera()
{
	CutTo(ShowingCam);
	const AActor* Focus = showFocus.Get();
	if (Focus && ShowingCam)
	{
		ShowingCam->SetWorldLocation(Focus->GetActorLocation());
	}
}

void UTerrainCameraSystemComponent::SetCameraWinView()
{
	BlendTo(CameraWin, WinBlendTime, VTBlend_Linear, 0.0f);
	isAiming = false;
}

void UTerrainCameraSystemComponent::SetTargetCamera()
{
	CutTo(TargetCamera);
}
