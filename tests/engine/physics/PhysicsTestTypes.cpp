#include "engine/physics/PhysicsTestTypes.h"

void APhysicsTestActor::OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit)
{
	HitSelves.Add(HitComponent);
	HitOthers.Add(OtherActor);
	HitImpulses.Add(NormalImpulse);
	HitResults.Add(Hit);
}

void APhysicsTestActor::OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	BeginOthers.Add(OtherActor);
}

void APhysicsTestActor::OnEndOverlapp(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	EndOthers.Add(OtherActor);
}

void APhysicsTestActor::Listen(UPrimitiveComponent* Component)
{
	Component->OnComponentHit.AddDynamic(this, &APhysicsTestActor::OnHit);
	Component->OnComponentBeginOverlap.AddDynamic(this, &APhysicsTestActor::OnBeginOverlap);
	Component->OnComponentEndOverlap.AddDynamic(this, &APhysicsTestActor::OnEndOverlapp);
}

APhysicsTestBall::APhysicsTestBall()
{
	Sphere = CreateDefaultSubobject<USphereComponent>(FName(TEXT("Sphere")));
	Sphere->SetSphereRadius(5.0f);
	Sphere->SetCollisionProfileName(FName(TEXT("PhysicsActor")));
	RootComponent = Sphere;
}

APhysicsTestBox::APhysicsTestBox()
{
	Box = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("Box")));
	Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
	RootComponent = Box;
}

APhysicsTestMesh::APhysicsTestMesh()
{
	Mesh = CreateDefaultSubobject<UStaticMeshComponent>(FName(TEXT("Mesh")));
	RootComponent = Mesh;
}

void APhysicsTestListeningBall::BeginPlay()
{
	Super::BeginPlay();
	Listen(Sphere);
	BeginOthersAtBeginPlay = BeginOthers.Num();
}
