#include "throwing/PetanqueTerrain.h"

#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"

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
}

void APetanqueTerrain::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
}

void APetanqueTerrain::OnEndOverlapp(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComponent, int32 OtherBodyIndex)
{
}
