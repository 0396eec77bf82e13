#include "Components/ActorComponent.h"
#include "Engine/World.h"
#include "Engine/Level.h"
#include "GameFramework/Actor.h"

UActorComponent::UActorComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	bAutoRegister = true;
	bAutoActivate = false;
}

void UActorComponent::PostInitProperties()
{
	Super::PostInitProperties();
	OwnerPrivate = GetTypedOuter<AActor>();
	if (OwnerPrivate) { OwnerPrivate->AddOwnedComponent(this); }
}

AActor* UActorComponent::GetOwner() const
{
	return OwnerPrivate;
}

UWorld* UActorComponent::GetWorld() const
{
	if (WorldPrivate) { return WorldPrivate; }
	return OwnerPrivate ? OwnerPrivate->GetWorld() : UObject::GetWorld();
}

void UActorComponent::RegisterComponent()
{
	AActor* Owner = GetOwner();
	RegisterComponentWithWorld(Owner ? Owner->GetWorld() : GetWorld());
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
	if (bRegistered || !InWorld || !IsValid(this) || bIsBeingDestroyed || InWorld->IsTearingDown()) { return; }
	AActor* Owner = GetOwner();
	if (Owner && Owner->IsPendingKillPending()) { return; }

	WorldPrivate = InWorld;
	bRegistered = true;
	RegistrationSerial = Owner ? Owner->NextComponentSerial() : 0;
	OnRegister();
	if (ShouldCreatePhysicsState()) { CreatePhysicsState(); }
	if (Owner && Owner->bActorInitialized)
	{
		if (bAutoActivate && !bIsActive) { Activate(true); }
		if (bWantsInitializeComponent && !bHasBeenInitialized) { InitializeComponent(); }
	}
	BeginPlayIfOwnerBegun();
}

void UActorComponent::BeginPlayIfOwnerBegun()
{
	AActor* Owner = GetOwner();
	if (!bRegistered || !Owner || !(Owner->HasActorBegunPlay() || Owner->IsActorBeginningPlay())) { return; }
	RegisterComponentTickFunctions(true);
	if (!bHasBegunPlay) { BeginPlay(); }
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered) { return; }
	RegisterComponentTickFunctions(false);
	if (bPhysicsStateCreated) { DestroyPhysicsState(); }
	OnUnregister();
	bRegistered = false;
	WorldPrivate = nullptr;
}

void UActorComponent::OnRegister() {}
void UActorComponent::OnUnregister() {}
void UActorComponent::OnCreatePhysicsState() {}
void UActorComponent::OnDestroyPhysicsState() {}

void UActorComponent::CreatePhysicsState()
{
	if (bPhysicsStateCreated) { return; }
	bPhysicsStateCreated = true;
	OnCreatePhysicsState();
}

void UActorComponent::DestroyPhysicsState()
{
	if (!bPhysicsStateCreated) { return; }
	OnDestroyPhysicsState();
	bPhysicsStateCreated = false;
}

void UActorComponent::RecreatePhysicsState()
{
	DestroyPhysicsState();
	if (bRegistered && ShouldCreatePhysicsState()) { CreatePhysicsState(); }
}

void UActorComponent::RegisterComponentTickFunctions(bool bRegister)
{
	if (bRegister)
	{
		if (bTickFunctionsRegistered || !PrimaryComponentTick.bCanEverTick) { return; }
		UWorld* World = GetWorld();
		if (!World) { return; }
		PrimaryComponentTick.Target = this;
		PrimaryComponentTick.SetTickFunctionEnable(PrimaryComponentTick.bStartWithTickEnabled || PrimaryComponentTick.IsTickFunctionEnabled());
		PrimaryComponentTick.RegisterTickFunction(World->GetCurrentLevel());
		bTickFunctionsRegistered = PrimaryComponentTick.IsTickFunctionRegistered();
	}
	else if (bTickFunctionsRegistered)
	{
		PrimaryComponentTick.UnRegisterTickFunction();
		bTickFunctionsRegistered = false;
	}
}

void UActorComponent::InitializeComponent()
{
	bHasBeenInitialized = true;
}

void UActorComponent::UninitializeComponent()
{
	bHasBeenInitialized = false;
}

void UActorComponent::BeginPlay()
{
	bHasBegunPlay = true;
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bHasBegunPlay = false;
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
}

void UActorComponent::Activate(bool bReset)
{
	if (bReset || !bIsActive)
	{
		SetComponentTickEnabled(true);
		bIsActive = true;
	}
}

void UActorComponent::Deactivate()
{
	if (bIsActive)
	{
		SetComponentTickEnabled(false);
		bIsActive = false;
	}
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
	if (bNewActive) { Activate(bReset); }
	else { Deactivate(); }
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	if (PrimaryComponentTick.bCanEverTick && !bIsBeingDestroyed) { PrimaryComponentTick.SetTickFunctionEnable(bEnabled); }
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	if (bIsBeingDestroyed || IsGarbage()) { return; }
	bIsBeingDestroyed = true;
	if (bHasBegunPlay) { EndPlay(EEndPlayReason::Destroyed); }
	if (bHasBeenInitialized) { UninitializeComponent(); }
	UnregisterComponent();
	OnComponentDestroyed(true);
	if (AActor* Owner = GetOwner()) { Owner->RemoveOwnedComponent(this); }
	MarkAsGarbage();
}

void UActorComponent::BeginDestroy()
{
	// Collected without DestroyComponent (its owner was only marked as garbage): leave the world before the free.
	UnregisterComponent();
	RegisterComponentTickFunctions(false);
	Super::BeginDestroy();
}
