#include "throwing/PetanqueCharacter.h"

#include "ClampedMath.h"
#include "Components/ChildActorComponent.h"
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
#include "match/Disciplines.h"
#include "match/TeamManager.h"
#include "throwing/Ball.h"
#include "throwing/PetanqueTerrain.h"
#include "throwing/ThrowPrediction.h"

namespace
{
	constexpr float PlayerViewBlendTime = 0.5f;
	constexpr float HoldShakeShare = 0.5f;
	constexpr float HoldShakeFrequency = 100.0f;
	constexpr float HandReturnSpeed = 300.0f;
	constexpr double HandCentredTolerance = 1e-4;
	constexpr int32 ThrowSound = 0;
	constexpr int32 FirstRoundVoice = 0;
	constexpr int32 LaterRoundVoice = 1;

	// Velocity scale of a throw, by discipline: petanque, curling, skee-ball.
	constexpr float BallForceByDiscipline[Tolvane::Discipline::Count] = {30.0f, 80.0f, 40.0f};

	UTerrainCameraSystemComponent* CameraDirectorOf(const AActor* Terrain)
	{
		return IsValid(Terrain) ? Terrain->FindComponentByClass<UTerrainCameraSystemComponent>() : nullptr;
	}

	UTerrainCameraSystemComponent* GameInstanceCameraDirector(const UCustomGameInstance* GameInstance)
	{
		return GameInstance ? CameraDirectorOf(GameInstance->terrain) : nullptr;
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
	const int32 Discipline = customGIRef->gameModeChoice;
	// A number that names no discipline keeps the designer's force.
	if (Tolvane::Discipline::IsKnown(Discipline))
	{
		BallForce = BallForceByDiscipline[Discipline];
	}
	remainingBAll = Tolvane::BallsPerPlayer(Discipline, customGIRef->versusMode == Three);
}

void APetanqueCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	Turn(DeltaSeconds);
	RunHoldTimer(DeltaSeconds);
	AbandonStaleAim();
	LayPreview();
	ReturnHand(DeltaSeconds);
	isWaiting = !Tolvane::IsThrowingSpot(spawnIndex);
	lastLaunchForce = launchForce;
	rotateInput = 0.0f;
	PollPreviewKey();
}

void APetanqueCharacter::UnPossessed()
{
	Super::UnPossessed();
	// A thrower whose turn is handed over while it aims would come back half-aiming, unable to start an aim and with
	// no hold timer to end it: letting go of it ends the aim, as a cancelled throw does.
	isShooting = false;
	handReturning = false;
	launchForce = 0.0f;
	handOffset = FVector2D(0.0, 0.0);
	ClearPreview();
}

void APetanqueCharacter::Turn(float DeltaSeconds)
{
	const float YawStep = rotationSpeed * rotateInput * DeltaSeconds;
	// Most frames nobody turns: setting the rotation the thrower already has would change nothing.
	if (YawStep == 0.0f)
	{
		return;
	}
	FRotator Rotation = GetActorRotation();
	Rotation.Yaw += YawStep;
	SetActorRotation(Rotation);
}

void APetanqueCharacter::RunHoldTimer(float DeltaSeconds)
{
	if (!isShooting || launchForce != lastLaunchForce || chokbar)
	{
		timer = 0.0f;
		shakeTimer = 0.0f;
		return;
	}
	timer += DeltaSeconds;
	if (timer < cooldown * HoldShakeShare)
	{
		return;
	}
	shakeTimer += DeltaSeconds;
	UTerrainCameraSystemComponent* CameraDirector = GameInstanceCameraDirector(customGIRef);
	if (CameraDirector && CameraDirector->AimCamera)
	{
		// Added to wherever the camera stands, not to a rest point: the longer the hold, the further the shake wanders.
		const float Shake = FMath::Sin(timer * HoldShakeFrequency) * shakeTimer;
		CameraDirector->AimCamera->SetWorldLocation(CameraDirector->AimCamera->GetComponentLocation() + FVector(Shake, Shake, 0.0));
	}
}

void APetanqueCharacter::AbandonStaleAim()
{
	if (timer < cooldown)
	{
		return;
	}
	timer = 0.0f;
	shakeTimer = 0.0f;
	launchForce = 0.0f;
	handReturning = true;
}

void APetanqueCharacter::LayPreview()
{
	if (FMath::Abs(handOffset.X) <= HandCentredTolerance && FMath::Abs(handOffset.Y) <= HandCentredTolerance)
	{
		ClearPreview();
		timer = 0.0f;
		shakeTimer = 0.0f;
		launchForce = 0.0f;
		return;
	}
	const TArray<FPredictProjectilePathPointData>& Points = PathResult.PathData;
	// Designer content may write the path; a point that is not a place leaves its marker where it stands.
	auto IsPlace = [&Points](int32 Index) { return Points.IsValidIndex(Index) && !Points[Index].Location.ContainsNaN(); };
	const int32 Count = arrows.Num();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		AActor* Arrow = arrows[Index].Get();
		if (Index < Count - 1)
		{
			AActor* Next = arrows[Index + 1].Get();
			if (Arrow && IsPlace(Index)) { Arrow->SetActorLocation(Points[Index].Location); }
			if (Next && IsPlace(Index + 1)) { Next->SetActorLocation(Points[Index + 1].Location); }
			if (Arrow && Next) { Arrow->SetActorRotation((Arrow->GetActorLocation() - Next->GetActorLocation()).Rotation()); }
		}
		else if (Count > 1)
		{
			const AActor* Previous = arrows[Index - 1].Get();
			if (Arrow && Previous) { Arrow->SetActorRotation(Previous->GetActorRotation()); }
		}
		else if (Arrow && IsPlace(0))
		{
			Arrow->SetActorLocation(Points[0].Location);
		}
		if (Arrow)
		{
			Arrow->SetActorHiddenInGame(false);
		}
	}
}

void APetanqueCharacter::ClearPreview()
{
	for (const TWeakObjectPtr<AActor>& Arrow : arrows)
	{
		if (AActor* Actor = Arrow.Get())
		{
			Actor->Destroy();
		}
	}
	arrows.Empty();
}

void APetanqueCharacter::ReturnHand(float DeltaSeconds)
{
	if (!handReturning)
	{
		return;
	}
	if (handOffset.Y > 0.0)
	{
		handOffset.Y -= HandReturnSpeed * DeltaSeconds;
		return;
	}
	if (!isShooting)
	{
		return;
	}
	handReturning = false;
	handOffset = FVector2D(0.0, 0.0);
	isShooting = false;
	if (UTerrainCameraSystemComponent* CameraDirector = GameInstanceCameraDirector(customGIRef))
	{
		CameraDirector->SetCameraPlayerView(PlayerViewBlendTime);
	}
}

void APetanqueCharacter::PollPreviewKey()
{
	UWorld* World = GetWorld();
	APlayerController* PlayerController = World ? World->GetFirstPlayerController() : nullptr;
	// A debug key polled raw: it flips the preview on every frame it is held, not once a press.
	if (PlayerController && PlayerController->IsInputKeyDown(EKeys::NumPadSeven))
	{
		showFullTrajectory = !showFullTrajectory;
	}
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
	RecallPreview();
	ComputeAim();
	RebuildPreview();
}

void APetanqueCharacter::RecallPreview()
{
	// Every hand event rebuilds the preview: the actors are kept and reused, each put back hidden on the thrower as
	// a fresh spawn would stand, rather than destroyed and spawned again.
	arrows.RemoveAll([](const TWeakObjectPtr<AActor>& Arrow) { return !Arrow.IsValid(); });
	const FTransform Home = GetActorTransform();
	for (const TWeakObjectPtr<AActor>& Arrow : arrows)
	{
		AActor* Actor = Arrow.Get();
		Actor->SetActorTransform(Home);
		Actor->SetActorHiddenInGame(true);
	}
}

void APetanqueCharacter::ComputeAim()
{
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
	// The height comes from the hand's curve alone, weighted A + B = 1: the designer's blend leaves the lift whole.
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
	UGameplayStatics::PredictProjectilePath(this, Tolvane::MakeThrowPredictionParams(this, Hand->GetComponentLocation(), Velocity), PathResult);
}

void APetanqueCharacter::RebuildPreview()
{
	const int32 NumPoints = PathResult.PathData.Num();
	const int32 Shown = showFullTrajectory ? NumPoints : NumPoints / 2;
	UClass* ArrowClass = ArrowBody.Get();
	UWorld* World = GetWorld();
	const int32 NumArrows = (ArrowClass && World) ? FMath::Max(0, Shown - 1) : 0;

	// An actor of another preview class (the designer changed it) is not reused, nor is one the path no longer needs.
	int32 Kept = 0;
	while (Kept < arrows.Num() && Kept < NumArrows && arrows[Kept].IsValid() && arrows[Kept]->GetClass() == ArrowClass)
	{
		++Kept;
	}
	for (int32 Index = Kept; Index < arrows.Num(); ++Index)
	{
		if (AActor* Arrow = arrows[Index].Get())
		{
			Arrow->Destroy();
		}
	}
	arrows.SetNum(Kept);
	if (Kept == NumArrows)
	{
		return;
	}
	const FTransform SpawnTransform = GetActorTransform();
	arrows.Reserve(NumArrows);
	for (int32 Index = Kept; Index < NumArrows; ++Index)
	{
		AActor* Arrow = World->SpawnActor(ArrowClass, &SpawnTransform);
		if (!Arrow)
		{
			continue;
		}
		Arrow->SetActorHiddenInGame(true);
		// A marker of the path must never stand in it, nor touch what lies along it, whatever class it is.
		Arrow->SetActorEnableCollision(false);
		arrows.Add(Arrow);
	}
}

void APetanqueCharacter::LaunchBall()
{
	if (launchForce <= 0.0f || !isShooting)
	{
		CancelThrow();
	}
	else
	{
		Throw();
	}
	launchForce = 0.0f;
	handOffset = FVector2D(0.0, 0.0);
}

void APetanqueCharacter::CancelThrow()
{
	if (!canShoot)
	{
		return;
	}
	isShooting = false;
	handReturning = false;
	if (UTerrainCameraSystemComponent* CameraDirector = GameInstanceCameraDirector(customGIRef))
	{
		CameraDirector->SetCameraPlayerView(PlayerViewBlendTime);
	}
}

void APetanqueCharacter::Throw()
{
	UpdateAim();
	const int32 Discipline = customGIRef ? customGIRef->gameModeChoice : INDEX_NONE;
	if (Discipline == Tolvane::Discipline::Skeeball)
	{
		customGIRef->SetSkeeballMapOpacity(0.0f);
	}
	PlaySFX(ThrowSound);

	FTransform SpawnTransform = GetActorTransform();
	if (IsValid(Hand))
	{
		SpawnTransform.SetLocation(Hand->GetComponentLocation());
	}
	const FVector Velocity((launchForce * launchDirection.X) * BallForce, (launchForce * launchDirection.Y) * BallForce,
		(launchForce * launchDirection.Z) * BallForce);
	const bool bThrowBall = Discipline == Tolvane::Discipline::Curling || Discipline == Tolvane::Discipline::Skeeball
		|| UGameplayStatics::GetActorOfClass(this, CochonetBP) != nullptr;
	if (bThrowBall)
	{
		ThrowBall(SpawnTransform, Velocity);
	}
	else
	{
		ThrowJack(SpawnTransform, Velocity);
	}
	isShooting = false;
	canShoot = false;
}

void APetanqueCharacter::ThrowBall(const FTransform& SpawnTransform, const FVector& Velocity)
{
	UWorld* World = GetWorld();
	UClass* BallClass = BallBP.Get();
	ball = (World && BallClass) ? World->SpawnActor(BallClass, &SpawnTransform) : nullptr;
	remainingBAll = Tolvane::AddClamped(remainingBAll, -1);

	ABall* Thrown = Cast<ABall>(ball);
	if (!Thrown)
	{
		return;
	}
	Thrown->isLaunched = true;
	if (UMeshComponent* Mesh = Thrown->FindComponentByClass<UMeshComponent>())
	{
		Mesh->SetAllPhysicsLinearVelocity(Velocity);
	}
	if (ABall* Struck = Cast<ABall>(PathResult.HitResult.GetActor()))
	{
		Thrown->carreau = true;
		Thrown->carreauTarget = Struck;
	}
	if (ACommonGameMode* GameMode = gameModeRef.Get())
	{
		GameMode->SetLastBallThrown(Thrown);
		Thrown->teamBall = GameMode->teamTurn;
	}
}

void APetanqueCharacter::ThrowJack(const FTransform& SpawnTransform, const FVector& Velocity)
{
	UWorld* World = GetWorld();
	UClass* JackClass = CochonetBP.Get();
	cochonet = (World && JackClass) ? World->SpawnActor(JackClass, &SpawnTransform) : nullptr;
	ACommonGameMode* GameMode = gameModeRef.Get();
	if (GameMode && GameMode->firstThrowOfRound)
	{
		PlayVoice(GameMode->roundNumber > 1 ? LaterRoundVoice : FirstRoundVoice);
		GameMode->firstThrowOfRound = false;
	}
	UMeshComponent* Mesh = cochonet ? cochonet->FindComponentByClass<UMeshComponent>() : nullptr;
	if (Mesh)
	{
		Mesh->SetAllPhysicsLinearVelocity(Velocity);
	}
}

void APetanqueCharacter::SweepInput()
{
	if (ABall* Thrown = Cast<ABall>(ball); IsValid(Thrown))
	{
		Thrown->Sweep();
	}
}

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
