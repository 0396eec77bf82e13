// Actors the physics tests spawn: a ball that records its hits and overlaps, and a box for floors and triggers.
#pragma once

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "GameFramework/Actor.h"
#include "PhysicsTestTypes.generated.h"

UCLASS()
class APhysicsTestActor : public AActor
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit);
	UFUNCTION()
	void OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);
	UFUNCTION()
	void OnEndOverlapp(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);

	/** Binds the three handlers above to a component. */
	void Listen(UPrimitiveComponent* Component);

	TArray<AActor*> HitOthers;
	TArray<FVector> HitImpulses;
	TArray<FHitResult> HitResults;
	TArray<AActor*> BeginOthers;
	TArray<AActor*> EndOthers;
	TArray<UPrimitiveComponent*> HitSelves;
};

UCLASS()
class APhysicsTestBall : public APhysicsTestActor
{
	GENERATED_BODY()

public:
	APhysicsTestBall();

	UPROPERTY()
	USphereComponent* Sphere;
};

UCLASS()
class APhysicsTestBox : public APhysicsTestActor
{
	GENERATED_BODY()

public:
	APhysicsTestBox();

	UPROPERTY()
	UBoxComponent* Box;
};

UCLASS()
class APhysicsTestMesh : public APhysicsTestActor
{
	GENERATED_BODY()

public:
	APhysicsTestMesh();

	UPROPERTY()
	UStaticMeshComponent* Mesh;
};

/** Listens to its sphere from BeginPlay, as game actors bind their overlap handlers. */
UCLASS()
class APhysicsTestListeningBall : public APhysicsTestBall
{
	GENERATED_BODY()

public:
	void BeginPlay() override;

	int32 BeginOthersAtBeginPlay = INDEX_NONE;
};
