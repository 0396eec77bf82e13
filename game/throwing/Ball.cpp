#include "throwing/Ball.h"

#include "Components/MeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstance.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"
#include "match/CommonGameMode.h"
#include "match/CustomGameInstance.h"
#include "match/Disciplines.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/PetanqueCharacter.h"
#include "throwing/PetanqueTerrain.h"

namespace
{
	constexpr double RestSpeed = 1e-4;
	constexpr double DirectionTolerance = 1e-8;
	constexpr float NormalTimeDilation = 1.0f;
	constexpr float CarreauTimeDilation = 0.3f;
	constexpr float CarreauSlowMotionDistance = 200.0f;
	constexpr float CarreauImpactDistance = 25.0f;
	constexpr float PushShare = 0.25f;
	constexpr float TargetDampingAtImpact = 0.1f;
	constexpr float SweepBoost = 0.05f;
	constexpr double SweepEffectYawTurn = 180.0;
	const FVector Spin(0.0, 10.0, 0.0);
	const FVector CloseUpOffset(0.0, 0.0, 10.0);
	const FVector FallOffVelocity(0.0, 0.0, 50.0);

	enum EBallVoice : int32
	{
		CarreauFirstVoice = 0,
		OutVoice = 1,
		CarreauFollowVoice = 2,
	};
	constexpr int32 FallSound = 0;

	struct FDisciplineDamping
	{
		float Linear;
		float Angular;
		bool bFirstHitOnly;
	};

	// Indexed by the game instance's discipline: petanque, curling, skee-ball.
	const FDisciplineDamping DampingByDiscipline[Tolvane::Discipline::Count] = {
		{2.0f, 2.0f, false},
		{0.25f, 100.0f, true},
		{0.0f, 4.0f, false},
	};

	UMeshComponent* MeshOf(const AActor* Actor)
	{
		return Actor ? Actor->FindComponentByClass<UMeshComponent>() : nullptr;
	}

	bool IsResting(const FVector& Velocity)
	{
		return FMath::Abs(Velocity.X) <= RestSpeed && FMath::Abs(Velocity.Y) <= RestSpeed && FMath::Abs(Velocity.Z) <= RestSpeed;
	}

	FVector DirectionBetween(const AActor* From, const AActor* To)
	{
		FVector Direction = To->GetActorLocation() - From->GetActorLocation();
		Direction.Normalize(DirectionTolerance);
		return Direction;
	}

	UTerrainCameraSystemComponent* CameraDirectorOf(const APetanqueTerrain* Terrain)
	{
		return Terrain ? Terrain->CameraSystemComp : nullptr;
	}
}

ABall::ABall()
{
	PrimaryActorTick.bCanEverTick = true;
	carreau = false;
	destroyDelay = 2.0f;
	fellOff = false;
	dampingApplied = false;
	Out = false;
}

void ABall::BeginPlay()
{
	Super::BeginPlay();

	UMeshComponent* Mesh = MeshOf(this);
	if (Mesh)
	{
		Mesh->OnComponentHit.AddDynamic(this, &ABall::OnHit);
	}
	cdStopSlowMotion = cdStopSlowMotionMax;
	terrain = Cast<APetanqueTerrain>(UGameplayStatics::GetActorOfClass(this, APetanqueTerrain::StaticClass()));
	gameMode = Cast<ACommonGameMode>(UGameplayStatics::GetGameMode(this));
	CustomGI = Cast<UCustomGameInstance>(UGameplayStatics::GetGameInstance(this));
	if (Mesh)
	{
		Mesh->SetPhysicsAngularVelocityInRadians(Spin);
	}
}

void ABall::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	CountDownSlowMotion(DeltaSeconds);
	DetectRest();
	if (carreau)
	{
		FlyCarreau();
	}
	else
	{
		ClearCarreauTicks();
	}
	FallOutOfBounds(DeltaSeconds);
}

void ABall::CountDownSlowMotion(float DeltaSeconds)
{
	if (!(cdStopSlowMotion > 0.0f) || UGameplayStatics::GetGlobalTimeDilation(this) == NormalTimeDilation)
	{
		return;
	}
	cdStopSlowMotion -= DeltaSeconds;
	if (cdStopSlowMotion < 0.0f)
	{
		cdStopSlowMotion = cdStopSlowMotionMax;
		UGameplayStatics::SetGlobalTimeDilation(this, NormalTimeDilation);
	}
}

void ABall::DetectRest()
{
	if (isStoped || Out || !IsResting(GetVelocity()))
	{
		return;
	}
	isStoped = true;
	isLaunched = false;
	if (gameMode)
	{
		gameMode->SetLastBallThrown(this);
	}
}

void ABall::FlyCarreau()
{
	if (AActor* Target = carreauTarget.Get())
	{
		const float Distance = static_cast<float>(FVector::Dist(Target->GetActorLocation(), GetActorLocation()));
		if (Distance < CarreauSlowMotionDistance)
		{
			UGameplayStatics::SetGlobalTimeDilation(this, CarreauTimeDilation);
			if (UTerrainCameraSystemComponent* CameraDirector = CameraDirectorOf(terrain.Get()))
			{
				CameraDirector->SetCameraCloseUp(Target->GetActorLocation(), CloseUpOffset, gameMode ? gameMode->GetPlayingCharacter() : nullptr);
			}
		}
		if (Distance < CarreauImpactDistance)
		{
			HandOverCarreau(Target);
		}
	}

	// The thrower's counter tells the first tick of a carreau run from the ones that follow it.
	APetanqueCharacter* Player = gameMode ? gameMode->GetPlayingCharacter() : nullptr;
	if (!Player)
	{
		return;
	}
	Player->carreauTicks += 1;
	PlayVoice(Player->carreauTicks <= 1 ? CarreauFirstVoice : CarreauFollowVoice);
}

void ABall::HandOverCarreau(AActor* Target)
{
	const FVector Direction = DirectionBetween(this, Target);
	UMeshComponent* TargetMesh = MeshOf(Target);
	UMeshComponent* Mesh = MeshOf(this);
	const double Speed = GetVelocity().Size();
	if (TargetMesh)
	{
		TargetMesh->SetLinearDamping(TargetDampingAtImpact);
		// The struck ball is driven down into the ground rather than lifted off it.
		TargetMesh->SetPhysicsLinearVelocity(FVector(Direction.X * Speed, Direction.Y * Speed, -Direction.Z * Speed));
	}
	if (Mesh)
	{
		Mesh->SetPhysicsLinearVelocity(FVector::ZeroVector);
	}
	carreau = false;
	if (ABall* TargetBall = Cast<ABall>(Target))
	{
		TargetBall->isStoped = false;
	}
	if (CustomGI && CustomGI->terrain)
	{
		if (UTerrainCameraSystemComponent* CameraDirector = CameraDirectorOf(terrain.Get()))
		{
			CameraDirector->SetCameraCarreau(Target);
		}
	}
	if (carreauVFX && carreauVFX->IsChildOf(AActor::StaticClass()) && GetWorld())
	{
		GetWorld()->SpawnActor<AActor>(carreauVFX, GetActorLocation(), FRotator::ZeroRotator);
	}
}

void ABall::ClearCarreauTicks()
{
	if (!gameMode || !gameMode->teamManager || gameMode->teamManager->teams.Num() == 0)
	{
		return;
	}
	if (APetanqueCharacter* Player = gameMode->GetPlayingCharacter())
	{
		Player->carreauTicks = 0;
	}
}

void ABall::FallOutOfBounds(float DeltaSeconds)
{
	if (blackholeFx.IsValid() && !fellOff)
	{
		if (Out && isLaunched)
		{
			PlayVoice(OutVoice);
		}
		SetActorEnableCollision(false);
		if (GetActorLocation().Z < fallHeight)
		{
			FallOffTerrain();
		}
	}
	if (!fellOff)
	{
		return;
	}
	destroyDelay -= DeltaSeconds;
	if (destroyDelay < 0.0f)
	{
		EndFall();
	}
}

void ABall::EndFall()
{
	StopAnimScore();
	UTerrainCameraSystemComponent* CameraDirector = CameraDirectorOf(terrain.Get());
	if (Out && CameraDirector && CameraDirector->carreauTarget.IsValid())
	{
		CameraDirector->SetCameraChokbar();
	}
	else if (gameMode && !gameMode->roundScored)
	{
		// Once the round is counted the show runs on by itself; a late fall must not count it a second time.
		gameMode->state = Calcul;
	}
	if (APetanqueTerrain* Terrain = terrain.Get())
	{
		if (UTerrainCameraSystemComponent* FoundDirector = Terrain->FindComponentByClass<UTerrainCameraSystemComponent>())
		{
			FoundDirector->carreauTarget.Reset();
		}
	}
	Destroy();
}

void ABall::OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit)
{
	ApplyDisciplineDamping();
	if (carreau)
	{
		return;
	}
	ABall* OtherBall = Cast<ABall>(OtherActor);
	UMeshComponent* OtherMesh = MeshOf(OtherBall);
	if (!OtherMesh)
	{
		return;
	}
	const FVector Direction = DirectionBetween(this, OtherBall);
	const double Speed = GetVelocity().Size();
	OtherMesh->SetPhysicsLinearVelocity(OtherBall->GetVelocity() + Direction * Speed * PushShare);
}

void ABall::ApplyDisciplineDamping()
{
	const int32 Discipline = CustomGI ? CustomGI->gameModeChoice : INDEX_NONE;
	if (!Tolvane::Discipline::IsKnown(Discipline))
	{
		return;
	}
	const FDisciplineDamping& Damping = DampingByDiscipline[Discipline];
	if (Damping.bFirstHitOnly)
	{
		if (dampingApplied)
		{
			return;
		}
		dampingApplied = true;
	}
	if (UMeshComponent* Mesh = MeshOf(this))
	{
		Mesh->SetLinearDamping(Damping.Linear);
		Mesh->SetAngularDamping(Damping.Angular);
	}
}

void ABall::FallOffTerrain()
{
	PlaySFX(FallSound);
	TArray<UActorComponent*> Meshes = K2_GetComponentsByClass(UStaticMeshComponent::StaticClass());
	UStaticMeshComponent* Mesh = Meshes.Num() > 0 ? Cast<UStaticMeshComponent>(Meshes[0]) : nullptr;
	if (Mesh)
	{
		Mesh->SetMaterial(0, matTransparent);
		Mesh->SetPhysicsLinearVelocity(FallOffVelocity);
		Mesh->SetSimulatePhysics(false);
	}
	fellOff = true;
}

void ABall::Sweep()
{
	if (!CustomGI || CustomGI->gameModeChoice != Tolvane::Discipline::Curling || !dampingApplied || isStoped)
	{
		return;
	}
	UMeshComponent* Mesh = MeshOf(this);
	if (!Mesh)
	{
		return;
	}
	const FVector Velocity = Mesh->GetComponentVelocity();
	Mesh->SetPhysicsLinearVelocity(Velocity + Velocity * SweepBoost);

	FRotator EffectRotation = GetVelocity().Rotation();
	EffectRotation.Yaw += SweepEffectYawTurn;
	UNiagaraFunctionLibrary::SpawnSystemAtLocation(this, sweepFX, GetActorLocation(), EffectRotation, FVector(1.0), true, true, ENCPoolMethod::None, true);
}
