#include "throwing/PetanqueCharacter.h"

#include "Components/MeshComponent.h"
#include "Components/SplineComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Kismet/GameplayStatics.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"
#include "match/CommonGameMode.h"
#include "match/CustomGameInstance.h"
#include "match/TeamManager.h"
#include "throwing/PetanqueTerrain.h"

namespace
{
	UTerrainCameraSystemComponent* CameraDirectorOf(const AActor* Terrain)
	{
		return IsValid(Terrain) ? Terrain->FindComponentByClass<UTerrainCameraSystemComponent>() : nullptr;
	}

	UTerrainCameraSystemComponent* GameInstanceCameraDirector(const UCustomGameInstance* GameInstance)
	{
		return GameInstance ? CameraDirectorOf(GameInstance->terrain) : nullptr;
	}

	// The throw flies exactly this path: a thin sphere, fifty seconds at most, stopped by the static world.
	FPredictProjectilePathParams MakeThrowPredictionParams(AActor* Predictor, const FVector& Start, const FVector& Velocity)
	{
		FPredictProjectilePathParams Params;
		Params.StartLocation = Start;
		Params.LaunchVelocity = Velocity;
		Params.bTraceWithCollision = true;
		Params.ProjectileRadius = 7.0f;
		Params.MaxSimTime = 50.0f;
		Params.bTraceWithChannel = true;
		Params.TraceChannel = ECC_WorldStatic;
		Params.ActorsToIgnore.Add(Predictor);
		Params.SimFrequency = 20.0f;
		Params.OverrideGravityZ = 0.0f;
		Params.DrawDebugType = EDrawDebugTrace::None;
		Params.DrawDebugTime = 1.0f;
		Params.bTraceComplex = false;
		return Params;
	}
}

APetanqueCharacter::APetanqueCharacter()
{
	canShoot = true;
	setSkin = true;
}

void APetanqueCharacter::BeginPlay()
{
	Super::BeginPlay();

	customGIRef = Cast<UCustomGameInstance>(GetGameInstance());
	gameModeRef = Cast<ACommonGameMode>(UGameplayStatics::GetGameMode(this));
	carreauTicks = 0;

	if (!customGIRef)
	{
		return;
	}
	switch (customGIRef->gameModeChoice)
	{
	case 0: BallForce = 30.0f; break;
	case 1: BallForce = 80.0f; break;
	case 2: BallForce = 40.0f; break;
	default: break;
	}
	if (customGIRef->gameModeChoice == 2)
	{
		remainingBAll = 5;
	}
	else
	{
		remainingBAll = customGIRef->versusMode == 2 ? 2 : 3;
	}
}

void APetanqueCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

void APetanqueCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	Super::SetupPlayerInputComponent(PlayerInputComponent);
	if (!PlayerInputComponent)
	{
		return;
	}
	APlayerController* PlayerController = Cast<APlayerController>(GetController());
	if (!PlayerController)
	{
		return;
	}
	if (UEnhancedInputLocalPlayerSubsystem* Subsystem = ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(PlayerController->GetLocalPlayer()))
	{
		Subsystem->AddMappingContext(DefaultMappingContext, 0);
	}

	UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(PlayerInputComponent);
	if (!Input)
	{
		return;
	}
	Input->BindAction(MoveHandAction, ETriggerEvent::Triggered, this, &APetanqueCharacter::MoveHand);
	Input->BindAction(PrepareBallAction, ETriggerEvent::Triggered, this, &APetanqueCharacter::PrepareBall);
	Input->BindAction(LaunchBallAction, ETriggerEvent::Triggered, this, &APetanqueCharacter::LaunchBall);
	Input->BindAction(SweepAction, ETriggerEvent::Started, this, &APetanqueCharacter::SweepInput);
	Input->BindAction(rotateAction, ETriggerEvent::Triggered, this, &APetanqueCharacter::RotatePlayer);
	// The targets are taken as they stand now; a later change of either does not reach these bindings.
	Input->BindAction(switchAction, ETriggerEvent::Triggered, teamManager, &ATeamManager::NextTeamPlayer);
	Input->BindAction(addPointAction, ETriggerEvent::Triggered, gameModeRef.Get(), &ACommonGameMode::AddPoint);
	if (AActor* Terrain = UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()))
	{
		Input->BindAction(topDownCamera, ETriggerEvent::Triggered, CameraDirectorOf(Terrain), &UTerrainCameraSystemComponent::SetCameraTopDown);
	}
}

void APetanqueCharacter::PrepareBall()
{
	if (!canShoot || isShooting)
	{
		return;
	}
	isShooting = true;
	handOffset = FVector2D(0.0, 0.0);
	if (UTerrainCameraSystemComponent* CameraDirector = GameInstanceCameraDirector(customGIRef))
	{
		CameraDirector->SetCameraAimView();
	}
}

void APetanqueCharacter::MoveHand(const FInputActionValue& Value)
{
	if (!isShooting)
	{
		return;
	}
	const FVector2D Move = Value.Get<FVector2D>();
	const double X = Move.X;
	const double Y = Move.Y;
	if (Y == 0.0)
	{
		return;
	}
	handReturning = false;

	if (Y > 0.0)
	{
		if (Y >= lastLaunchForce)
		{
			launchForce = static_cast<float>(FMath::Sqrt(X * X + Y * Y));
		}
	}
	else if (Y < -1.5)
	{
		launchForce = 0.0f;
		handOffset.X = 0.0;
	}

	// A zero (or unusable) hand speed leaves the hand where it is instead of sending it to infinity.
	const double InvHandSpeed = 1.0 / static_cast<double>(HandSpeed);
	if (FMath::IsFinite(InvHandSpeed))
	{
		handOffset.X += X * InvHandSpeed;
		handOffset.Y += Y * InvHandSpeed;
	}

	if (handOffset.Y >= 100.0)
	{
		handOffset.Y = 100.0;
	}
	else if (!(handOffset.Y > 0.0))
	{
		handOffset.Y = 0.0;
	}

	UpdateAim();
}

void APetanqueCharacter::RotatePlayer(const FInputActionValue& Value)
{
	rotateInput = Value.Get<float>();
}

void APetanqueCharacter::UpdateAim()
{
	for (const TWeakObjectPtr<AActor>& Arrow : arrows)
	{
		if (AActor* Actor = Arrow.Get())
		{
			Actor->Destroy();
		}
	}
	arrows.Empty();

	const int32 Discipline = customGIRef ? customGIRef->gameModeChoice : -1;
	if (HandCurve.IsValidIndex(Discipline) && IsValid(HandCurve[Discipline]))
	{
		handCurveDirection = HandCurve[Discipline]->GetDirectionAtTime(static_cast<float>(handOffset.Y * 0.01), ESplineCoordinateSpace::World, false);
	}

	// Before any forward swipe the sideways aim swings the other way.
	const double Side = launchForce <= 0.0f ? -1.0 : 1.0;
	aimDirLocal = FVector(handOffset.Y, Side * handOffset.X, 0.0);
	aimDirLocal.Normalize(1e-8);

	aimDirRotated = aimDirLocal.RotateAngleAxis(GetActorRotation().Yaw, FVector(0.0, 0.0, 1.0));

	const float A = angleSensibility;
	const float B = 1.0f - A;
	launchDirection = FVector(B * handCurveDirection.X + A * aimDirRotated.X, B * handCurveDirection.Y + A * aimDirRotated.Y,
		A * handCurveDirection.Z + B * handCurveDirection.Z);
	launchDirection.Normalize(1e-8);

	if (!IsValid(Hand))
	{
		// Without a hand there is no start to predict from; an old path must not describe this aim.
		PathResult.Reset();
		return;
	}
	const FVector Velocity((launchForce * launchDirection.X) * BallForce, (launchForce * launchDirection.Y) * BallForce,
		(launchForce * launchDirection.Z) * BallForce);
	UGameplayStatics::PredictProjectilePath(this, MakeThrowPredictionParams(this, Hand->GetComponentLocation(), Velocity), PathResult);

	const int32 NumPoints = PathResult.PathData.Num();
	const int32 Shown = showFullTrajectory ? NumPoints : NumPoints / 2;
	const int32 NumArrows = FMath::Max(0, Shown - 1);
	UClass* ArrowClass = ArrowBody.Get();
	UWorld* World = GetWorld();
	if (!ArrowClass || !World || NumArrows == 0)
	{
		return;
	}
	const FTransform SpawnTransform = GetActorTransform();
	arrows.Reserve(NumArrows);
	for (int32 Index = 0; Index < NumArrows; ++Index)
	{
		AActor* Arrow = World->SpawnActor(ArrowClass, &SpawnTransform);
		if (!Arrow)
		{
			continue;
		}
		Arrow->SetActorHiddenInGame(true);
		arrows.Add(Arrow);
	}
}

void APetanqueCharacter::LaunchBall() {}
void APetanqueCharacter::SweepInput() {}

bool APetanqueCharacter::IsTuToShowable()
{
	return canShoot && !isShooting;
}

void APetanqueCharacter::NewRound()
{
	canShoot = true;
}

void APetanqueCharacter::SetChokbar(bool value)
{
	chokbar = value;
}

void APetanqueCharacter::OnBallDestroyed()
{
	ball = nullptr;
}
