#include "cameras_sound/TerrainCameraSystemComponent.h"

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
}

void UTerrainCameraSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
}

void UTerrainCameraSystemComponent::SetBall(AActor* _ball, const bool _isCarreau) {}
void UTerrainCameraSystemComponent::SetCameraAimView() {}
void UTerrainCameraSystemComponent::SetCameraPlayerView(float blendTime) {}
void UTerrainCameraSystemComponent::SetCameraTopDown() {}
void UTerrainCameraSystemComponent::SetCameraFollowBall() {}
void UTerrainCameraSystemComponent::SetCameraFollowBallCarreau() {}
void UTerrainCameraSystemComponent::SetCameraCarreau(AActor* _carreauBall) {}
void UTerrainCameraSystemComponent::SetCameraChokbar() {}
void UTerrainCameraSystemComponent::SetCameraCloseUp(FVector _position, FVector offset, AActor* actorToLookat) {}
void UTerrainCameraSystemComponent::SetShowingCamera() {}
void UTerrainCameraSystemComponent::SetCameraWinView() {}
void UTerrainCameraSystemComponent::SetTargetCamera() {}
