#include "throwing/PetanqueTerrain.h"

#include "Components/BoxComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"
#include "match/CommonGameMode.h"
#include "match/CustomGameInstance.h"
#include "throwing/Ball.h"
#include "throwing/Cochonet.h"
#include "throwing/ThrowPrediction.h"

namespace
{
	// At the prediction's twenty steps a second, 0.45 s after the ball left the box.
	constexpr int32 FallPointIndex = 9;
	constexpr float NormalTimeDilation = 1.0f;
}

APetanqueTerrain::APetanqueTerrain()
{
	PrimaryActorTick.bCanEverTick = true;
	Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Mesh"));
	Mesh->SetupAttachment(RootComponent);
	CameraSlot = CreateDefaultSubobject<USceneComponent>(TEXT("CameraSlot"));
	CameraSlot->SetupAttachment(Mesh);
	CameraSystemComp = CreateDefaultSubobject<UTerrainCameraSystemComponent>(TEXT("CameraSystem"));
}

void APetanqueTerrain::BeginPlay()
{
	Super::BeginPlay();
	box = FindComponentByClass<UBoxComponent>();
	if (box)
	{
		box->OnComponentEndOverlap.AddDynamic(this, &APetanqueTerrain::OnEndOverlapp);
	}
	gameMode = Cast<ACommonGameMode>(UGameplayStatics::GetGameMode(this));
	customGI = Cast<UCustomGameInstance>(UGameplayStatics::GetGameInstance(this));
}

void APetanqueTerrain::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
}

void APetanqueTerrain::OnEndOverlapp(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComponent, int32 OtherBodyIndex)
{
	if (ABall* Ball = Cast<ABall>(OtherActor))
	{
		SendOutOfBounds(Ball);
	}
	else if (ACochonet* Jack = Cast<ACochonet>(OtherActor))
	{
		SendOutOfBounds(Jack);
	}
}

void APetanqueTerrain::SendOutOfBounds(ABall* Ball)
{
	Ball->Out = true;
	FPredictProjectilePathResult Path;
	UGameplayStatics::PredictProjectilePath(this, Tolvane::MakeThrowPredictionParams(Ball, Ball->GetActorLocation(), Ball->GetVelocity()), Path);
	const int32 NumPoints = Path.PathData.Num();
	const FVector FallPoint = NumPoints > FallPointIndex ? Path.PathData[FallPointIndex].Location
		: (NumPoints > 0 ? Path.PathData[NumPoints - 1].Location : Ball->GetActorLocation());

	UNiagaraComponent* Effect = UNiagaraFunctionLibrary::SpawnSystemAtLocation(this, FX_Blackhole, FallPoint, FRotator::ZeroRotator, FVector(1.0), true, true, ENCPoolMethod::None, true);
	// The ball falls once this is set; without an effect it must fall all the same, or its throw would never end.
	AActor* EffectOwner = Effect ? Effect->GetOwner() : nullptr;
	Ball->blackholeFx = EffectOwner ? EffectOwner : static_cast<AActor*>(this);
	Ball->fallHeight = static_cast<float>(FallPoint.Z);
	UGameplayStatics::SetGlobalTimeDilation(this, NormalTimeDilation);
}

void APetanqueTerrain::SendOutOfBounds(ACochonet* Jack)
{
	Jack->isStoped = true;
	Jack->Out = true;
	// Once the round is counted the show runs on by itself; a jack knocked away then must not count it again.
	if (gameMode && !gameMode->roundScored)
	{
		gameMode->state = Calcul;
	}
}
