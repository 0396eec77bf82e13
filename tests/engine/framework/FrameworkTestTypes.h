// Actors and components the framework tests spawn; each records what happened to it in a shared log.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "Components/InputComponent.h"
#include <string>
#include <vector>
#include "FrameworkTestTypes.generated.h"

class UInputComponent;

namespace FrameworkTest
{
	/** Events in the order they happened, e.g. "Pre.Tick" or "Pre.Comp.Tick". */
	std::vector<std::string>& Log();
	void Record(const FString& Event);
}

UCLASS()
class UFrameworkTestComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UFrameworkTestComponent();
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	void BeginPlay() override;
	FBox GetWorldBounds() const override;
	ECollisionEnabled::Type GetCollisionEnabled() const override;

	/** Half size of the box this component reports as its bounds; zero reports none. */
	FVector BoundsExtent = FVector::ZeroVector;
	bool bHasCollision = true;
	float LastDelta = 0.0f;
	int32 TransformUpdates = 0;
	int32 BeginPlayCalls = 0;
	FString Label;

protected:
	void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) override;
};

UCLASS()
class AFrameworkTestActor : public AActor
{
	GENERATED_BODY()

public:
	AFrameworkTestActor();

	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	void Destroyed() override;
	void BeginDestroy() override;

	UPROPERTY()
	UFrameworkTestComponent* Comp;

	UPROPERTY()
	AActor* Ref;

	UPROPERTY()
	TArray<AActor*> Refs;

	/** Not reflected: reads null once its actor is garbage. */
	TWeakObjectPtr<AActor> WeakRef;

	/** Destroyed from this actor's tick. */
	AActor* DestroyOnTick = nullptr;
	FString Label;
	float LastDelta = 0.0f;
	int32 Ticks = 0;
	int32 BeginPlayCalls = 0;
	int32 DestroyedCalls = 0;
	std::vector<int> EndPlayReasons;
};

UCLASS()
class AFrameworkTestSubActor : public AFrameworkTestActor
{
	GENERATED_BODY()
};

UCLASS()
class AFrameworkTestPawn : public APawn
{
	GENERATED_BODY()

public:
	void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
	void Tick(float DeltaSeconds) override;

	UInputComponent* SetupWith = nullptr;
	int32 SetupCalls = 0;
	int32 JumpPresses = 0;
	float LastAxis = 0.0f;
	bool bSawSpaceDownInTick = false;
	bool bSawSpaceJustPressedInTick = false;
};

UCLASS()
class AFrameworkTestPlayerController : public APlayerController
{
	GENERATED_BODY()

public:
	void Tick(float DeltaSeconds) override;
};

UCLASS()
class AFrameworkTestCameraManager : public APlayerCameraManager
{
	GENERATED_BODY()

public:
	void UpdateCamera(float DeltaTime) override;
};

UCLASS()
class UFrameworkTestInputComponent : public UInputComponent
{
	GENERATED_BODY()
};
