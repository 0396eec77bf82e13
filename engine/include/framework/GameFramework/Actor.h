// AActor: an object that can be placed or spawned in a world.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/Casts.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Components/SceneComponent.h"
#include "Actor.generated.h"

class UWorld;
class ULevel;
class UGameInstance;
class UInputComponent;
class APawn;
class APlayerController;
class AController;
struct FMinimalViewInfo;

UCLASS(BlueprintType, Blueprintable, config = Engine)
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor();

	/** Ticks when bCanEverTick is set; registered when the actor begins play. */
	FActorTickFunction PrimaryActorTick;

	/** Scales this actor's tick time on top of the world's dilation. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float CustomTimeDilation;

	/** Seconds until the actor destroys itself; 0 lives forever. Read when play begins. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float InitialLifeSpan;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FName> Tags;

	/** The input component made by EnableInput. */
	UPROPERTY()
	UInputComponent* InputComponent;

	/** The pawn responsible for what this actor does (the thrower of a projectile, say). */
	UPROPERTY(BlueprintReadWrite)
	APawn* Instigator;

	// ---- Play
	virtual void PostInitializeComponents() {}
	virtual void OnConstruction(const FTransform& Transform) {}
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void Tick(float DeltaSeconds);
	virtual void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction);
	virtual void Destroyed();
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	bool IsActorBeginningPlay() const { return bActorIsBeginningPlay; }
	/** Runs BeginPlay once; the world calls it when play starts or when the actor is spawned into a running world. */
	void DispatchBeginPlay();
	/** Ends play once (EndPlay runs only for an actor that began play). */
	void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);
	/** Completes a deferred spawn: construction, component initialization and, in a running world, BeginPlay. */
	void FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform = false);
	bool IsActorInitialized() const { return bActorInitialized; }
	/** Activates and initializes the registered components; runs once while the actor is spawned. */
	void InitializeComponents();

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveBeginPlay();
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTick(float DeltaSeconds);
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveDestroyed();

	void SetActorTickEnabled(bool bEnabled);
	bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }
	void SetActorTickInterval(float TickInterval) { PrimaryActorTick.TickInterval = TickInterval; }
	void SetTickGroup(ETickingGroup NewTickGroup) { PrimaryActorTick.SetTickGroup(NewTickGroup); }
	void SetLifeSpan(float InLifespan);
	float GetLifeSpan() const;

	// ---- World
	UWorld* GetWorld() const override;
	ULevel* GetLevel() const;
	UGameInstance* GetGameInstance() const;
	template <typename T>
	T* GetGameInstance() const { return Cast<T>(GetGameInstance()); }
	ENetMode GetNetMode() const { return NM_Standalone; }
	bool HasAuthority() const { return true; }
	/** Position in the world's spawn order; ticks and actor searches follow it. */
	uint64 GetSpawnSerial() const { return SpawnSerial; }

	// ---- Destruction
	/** Leaves the world at once and becomes garbage; freed by the next garbage collection. */
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	UFUNCTION(BlueprintCallable)
	void K2_DestroyActor();
	bool IsPendingKillPending() const { return bActorIsBeingDestroyed || !IsValid(this); }
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }

	// ---- Transform
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetActorScale3D(FVector NewScale3D);
	void SetActorRelativeLocation(FVector NewRelativeLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetActorRelativeRotation(FRotator NewRelativeRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;
	FQuat GetActorQuat() const;
	FTransform GetActorTransform() const;
	const FTransform& ActorToWorld() const;
	FVector GetActorScale3D() const;
	FVector GetActorForwardVector() const;
	FVector GetActorRightVector() const;
	FVector GetActorUpVector() const;
	/** The root component's velocity. */
	virtual FVector GetVelocity() const;
	virtual void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
	/** The view of a camera on this actor: its active camera component, else its eyes. */
	virtual void CalcCamera(float DeltaTime, FMinimalViewInfo& OutResult);
	virtual void BecomeViewTarget(APlayerController* PC) {}
	virtual void EndViewTarget(APlayerController* PC) {}
	UPROPERTY(EditAnywhere)
	bool bFindCameraComponentWhenViewTarget;

	// ---- Attachment
	bool AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	void DetachFromActor(const FDetachmentTransformRules& DetachmentRules);
	AActor* GetAttachParentActor() const;
	void GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray = true) const;

	// ---- Visibility and collision
	void SetActorHiddenInGame(bool bNewHidden);
	bool IsHidden() const { return bHidden; }
	void SetActorEnableCollision(bool bNewActorEnableCollision);
	bool GetActorEnableCollision() const { return bActorEnableCollision; }
	/** The union of the world bounds of the registered components that have collision (or all with bNonColliding). */
	virtual FBox GetComponentsBoundingBox(bool bNonColliding = false, bool bIncludeFromChildActors = false) const;
	void GetActorBounds(bool bOnlyCollidingComponents, FVector& Origin, FVector& BoxExtent, bool bIncludeFromChildActors = false) const;

	// ---- Components
	USceneComponent* GetRootComponent() const { return RootComponent; }
	bool SetRootComponent(USceneComponent* NewRootComponent);
	/** Components made at run time that should be listed with the actor's own. */
	void AddInstanceComponent(UActorComponent* Component);
	void RemoveInstanceComponent(UActorComponent* Component);
	const TArray<UActorComponent*>& GetInstanceComponents() const { return InstanceComponents; }
	UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const;
	template <typename T>
	T* FindComponentByClass() const { return static_cast<T*>(GetComponentByClass(T::StaticClass())); }
	TArray<UActorComponent*> K2_GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const;
	TArray<UActorComponent*> GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const;
	template <typename T>
	void GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors = false) const;
	/** Owned components in creation order. */
	const TArray<UActorComponent*>& GetOwnedComponents() const { return OwnedComponents; }
	void RegisterAllComponents();
	void UnregisterAllComponents();

	// ---- Ownership and input
	AActor* GetOwner() const { return Owner; }
	template <typename T>
	T* GetOwner() const { return Cast<T>(Owner); }
	virtual void SetOwner(AActor* NewOwner);
	APawn* GetInstigator() const { return Instigator; }
	AController* GetInstigatorController() const;
	void SetInstigator(APawn* InInstigator) { Instigator = InInstigator; }
	virtual void EnableInput(APlayerController* PlayerController);
	virtual void DisableInput(APlayerController* PlayerController);

	bool ActorHasTag(FName Tag) const { return !Tag.IsNone() && Tags.Contains(Tag); }
	/** The designer label when one was set, else the object name. */
	FString GetActorNameOrLabel() const;
	const FString& GetActorLabel() const { return ActorLabel; }
	void SetActorLabel(const FString& NewActorLabel) { ActorLabel = NewActorLabel; }

	void BeginDestroy() override;

protected:
	UPROPERTY(BlueprintReadOnly)
	USceneComponent* RootComponent;

	UPROPERTY()
	AActor* Owner;

	UPROPERTY(EditAnywhere)
	bool bHidden;

	UPROPERTY(EditAnywhere)
	bool bActorEnableCollision;

	virtual void RegisterActorTickFunctions(bool bRegister);

private:
	friend class UWorld;
	friend class UActorComponent;
	friend class ULevel;
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);
	int32 NextComponentSerial() { return ++ComponentSerialCounter; }
	void ForEachComponentWithChildActors(bool bIncludeFromChildActors, const TFunction<void(UActorComponent*)>& Fn) const;
	/** Re-tests the overlaps of every registered primitive, raising the begin and end events. */
	void UpdateComponentOverlaps();

	/** Not reflected: components leave the list when destroyed, before they become garbage. */
	TArray<UActorComponent*> OwnedComponents;
	TArray<UActorComponent*> InstanceComponents;
	FString ActorLabel;
	uint64 SpawnSerial = 0;
	int32 LevelIndex = INDEX_NONE;
	int32 ComponentSerialCounter = 0;
	float LifeSpanRemaining = 0.0f;
	bool bActorHasBegunPlay = false;
	bool bActorIsBeginningPlay = false;
	bool bActorIsBeingDestroyed = false;
	bool bTickFunctionsRegistered = false;
	bool bActorInitialized = false;
	bool bHasFinishedSpawning = false;
	bool bActorEndedPlay = false;
};

template <typename T>
void AActor::GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors) const
{
	OutComponents.Reset();
	ForEachComponentWithChildActors(bIncludeFromChildActors, [&OutComponents](UActorComponent* Component) {
		if (T* Typed = Cast<T>(Component)) { OutComponents.Add(Typed); }
	});
}
