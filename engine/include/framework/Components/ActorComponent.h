// UActorComponent: a reusable part of an actor's behaviour.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/Casts.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "ActorComponent.generated.h"

class AActor;
class UWorld;

UCLASS(DefaultToInstanced, BlueprintType, abstract, config = Engine)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent();

	/** Ticks when bCanEverTick is set; registered when the component begins play. */
	FActorComponentTickFunction PrimaryComponentTick;

	/** Registered with the world when the owner is spawned; off for components the game registers itself. */
	UPROPERTY()
	bool bAutoRegister;

	/** Activates the component when it is registered. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bAutoActivate;

	/** InitializeComponent runs once before BeginPlay when set. */
	bool bWantsInitializeComponent = false;

	/** Tags designers attach to find components by. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FName> ComponentTags;

	AActor* GetOwner() const;
	template <typename T>
	T* GetOwner() const;
	UWorld* GetWorld() const override;

	void RegisterComponent();
	void RegisterComponentWithWorld(UWorld* InWorld);
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }
	/** Unregisters, leaves the owner and becomes garbage. */
	virtual void DestroyComponent(bool bPromoteChildren = false);
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	virtual void InitializeComponent();
	virtual void UninitializeComponent();
	bool HasBeenInitialized() const { return bHasBeenInitialized; }
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	bool HasBegunPlay() const { return bHasBegunPlay; }
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);

	virtual void Activate(bool bReset = false);
	virtual void Deactivate();
	virtual void SetActive(bool bNewActive, bool bReset = false);
	void ToggleActive() { SetActive(!IsActive()); }
	bool IsActive() const { return bIsActive; }
	void SetAutoActivate(bool bNewAutoActivate) { bAutoActivate = bNewAutoActivate; }

	void SetComponentTickEnabled(bool bEnabled);
	bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }
	void SetTickGroup(ETickingGroup NewTickGroup) { PrimaryComponentTick.SetTickGroup(NewTickGroup); }
	void SetComponentTickInterval(float TickInterval) { PrimaryComponentTick.TickInterval = TickInterval; }

	bool ComponentHasTag(FName Tag) const { return !Tag.IsNone() && ComponentTags.Contains(Tag); }

	/** Called when the owner's collision switch changes; collision-bearing components refresh their state. */
	virtual void OnActorEnableCollisionChanged() {}
	/** Components that take part in physics create and drop their bodies here. */
	virtual bool ShouldCreatePhysicsState() const { return false; }
	bool IsPhysicsStateCreated() const { return bPhysicsStateCreated; }
	void RecreatePhysicsState();

	/** Order among the owner's components in which this one was registered; used to order ticks. */
	int32 GetRegistrationSerial() const { return RegistrationSerial; }

	void PostInitProperties() override;
	void BeginDestroy() override;

protected:
	virtual void OnRegister();
	virtual void OnUnregister();
	virtual void OnCreatePhysicsState();
	virtual void OnDestroyPhysicsState();
	virtual void OnComponentCreated() {}
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy) {}
	virtual void RegisterComponentTickFunctions(bool bRegister);

private:
	friend class AActor;
	friend class UWorld;
	void CreatePhysicsState();
	void DestroyPhysicsState();
	void BeginPlayIfOwnerBegun();

	UWorld* WorldPrivate = nullptr;
	AActor* OwnerPrivate = nullptr;
	int32 RegistrationSerial = 0;
	bool bRegistered = false;
	bool bIsActive = false;
	bool bHasBegunPlay = false;
	bool bHasBeenInitialized = false;
	bool bIsBeingDestroyed = false;
	bool bPhysicsStateCreated = false;
	bool bTickFunctionsRegistered = false;
};

template <typename T>
T* UActorComponent::GetOwner() const
{
	return Cast<T>(GetOwner());
}
