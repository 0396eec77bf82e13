#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/InputSettings.h"
#include "Components/ChildActorComponent.h"
#include "Components/InputComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Camera/CameraComponent.h"
#include "Camera/CameraTypes.h"
#include "Engine/World.h"
#include "Engine/Level.h"
#include "Engine/GameInstance.h"

#include <algorithm>
#include <vector>

namespace
{
	/** A copy of a component list to iterate while components come and go; most actors have few, so no heap. */
	class FComponentSnapshot
	{
	public:
		explicit FComponentSnapshot(const TArray<UActorComponent*>& Components) : Count(Components.Num())
		{
			UActorComponent* const* Source = Components.GetData();
			if (Count <= InlineCount)
			{
				std::copy(Source, Source + Count, Inline);
				Items = Inline;
			}
			else
			{
				Heap.assign(Source, Source + Count);
				Items = Heap.data();
			}
		}
		FComponentSnapshot(const FComponentSnapshot&) = delete;
		FComponentSnapshot& operator=(const FComponentSnapshot&) = delete;

		UActorComponent* const* begin() const { return Items; }
		UActorComponent* const* end() const { return Items + Count; }

	private:
		static constexpr int32 InlineCount = 16;
		int32 Count;
		UActorComponent* Inline[InlineCount];
		std::vector<UActorComponent*> Heap;
		UActorComponent* const* Items;
	};
}

namespace UE::Framework::Private
{
	bool HasDesignerBody(const UObject* Object, FName EventName)
	{
		const UFunction* Function = Object->FindFunction(EventName);
		return Function && Function->DesignerBody;
	}
}

AActor::AActor()
{
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	CustomTimeDilation = 1.0f;
	bActorEnableCollision = true;
	bFindCameraComponentWhenViewTarget = true;
}

UWorld* AActor::GetWorld() const
{
	ULevel* Level = GetLevel();
	return Level ? Level->OwningWorld : nullptr;
}

ULevel* AActor::GetLevel() const
{
	// A spawned actor's outer is its level; the general walk is for anything else.
	UObject* Outer = GetOuter();
	if (Outer && Outer->GetClass() == ULevel::StaticClass()) { return static_cast<ULevel*>(Outer); }
	return GetTypedOuter<ULevel>();
}

UGameInstance* AActor::GetGameInstance() const
{
	UWorld* World = GetWorld();
	return World ? World->GetGameInstance() : nullptr;
}

// ---- Play

void AActor::InitializeComponents()
{
	for (UActorComponent* Component : FComponentSnapshot(OwnedComponents))
	{
		if (!Component->IsRegistered()) { continue; }
		if (Component->bAutoActivate && !Component->IsActive()) { Component->Activate(true); }
		if (Component->bWantsInitializeComponent && !Component->HasBeenInitialized()) { Component->InitializeComponent(); }
	}
	bActorInitialized = true;
}

void AActor::FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform)
{
	if (bHasFinishedSpawning || IsPendingKillPending()) { return; }
	bHasFinishedSpawning = true;
	if (!bIsDefaultTransform && RootComponent) { RootComponent->SetWorldTransform(Transform); }
	OnConstruction(GetActorTransform());
	InitializeComponents();
	PostInitializeComponents();
	UWorld* World = GetWorld();
	if (World && World->HasBegunPlay() && !IsPendingKillPending()) { DispatchBeginPlay(); }
}

void AActor::DispatchBeginPlay()
{
	if (bActorHasBegunPlay || bActorIsBeginningPlay || bActorEndedPlay || IsPendingKillPending() || !bHasFinishedSpawning) { return; }
	bActorIsBeginningPlay = true;
	BeginPlay();
	bActorIsBeginningPlay = false;
	bActorHasBegunPlay = true;
	// Overlaps present at spawn begin now, once BeginPlay has bound what listens for them; the world's first actors
	// wait until all of them have begun play.
	const UWorld* World = GetWorld();
	if (!IsPendingKillPending() && !(World && World->IsStartingPlay())) { UpdateComponentOverlaps(); }
}

void AActor::UpdateComponentOverlaps()
{
	for (UActorComponent* Component : FComponentSnapshot(OwnedComponents))
	{
		UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (IsValid(Primitive) && Primitive->IsRegistered()) { Primitive->UpdateOverlaps(); }
	}
}

void AActor::BeginPlay()
{
	RegisterActorTickFunctions(true);
	for (UActorComponent* Component : FComponentSnapshot(OwnedComponents))
	{
		if (IsValid(Component) && Component->IsRegistered())
		{
			Component->RegisterComponentTickFunctions(true);
			if (!Component->HasBegunPlay()) { Component->BeginPlay(); }
		}
	}
	if (InitialLifeSpan > 0.0f) { SetLifeSpan(InitialLifeSpan); }
	static const FName NAME_ReceiveBeginPlay(TEXT("ReceiveBeginPlay"));
	if (UE::Framework::Private::HasDesignerBody(this, NAME_ReceiveBeginPlay)) { ReceiveBeginPlay(); }
}

void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (bActorEndedPlay) { return; }
	bActorEndedPlay = true;
	if (bActorHasBegunPlay || bActorIsBeginningPlay) { EndPlay(EndPlayReason); }
	bActorHasBegunPlay = false;
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	RegisterActorTickFunctions(false);
	for (UActorComponent* Component : FComponentSnapshot(OwnedComponents))
	{
		if (Component->HasBegunPlay()) { Component->EndPlay(EndPlayReason); }
		if (Component->HasBeenInitialized()) { Component->UninitializeComponent(); }
	}
}

void AActor::Tick(float DeltaSeconds)
{
	static const FName ReceiveTickName(TEXT("ReceiveTick"));
	if (UE::Framework::Private::HasDesignerBody(this, ReceiveTickName)) { ReceiveTick(DeltaSeconds); }
}

void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
	if (IsPendingKillPending()) { return; }
	Tick(DeltaTime);
}

void AActor::Destroyed()
{
	static const FName NAME_ReceiveDestroyed(TEXT("ReceiveDestroyed"));
	if (UE::Framework::Private::HasDesignerBody(this, NAME_ReceiveDestroyed)) { ReceiveDestroyed(); }
}

void AActor::RegisterActorTickFunctions(bool bRegister)
{
	if (bRegister)
	{
		if (bTickFunctionsRegistered || !PrimaryActorTick.bCanEverTick) { return; }
		PrimaryActorTick.Target = this;
		PrimaryActorTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled || PrimaryActorTick.IsTickFunctionEnabled());
		PrimaryActorTick.RegisterTickFunction(GetLevel());
		bTickFunctionsRegistered = PrimaryActorTick.IsTickFunctionRegistered();
	}
	else if (bTickFunctionsRegistered)
	{
		PrimaryActorTick.UnRegisterTickFunction();
		bTickFunctionsRegistered = false;
	}
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
	if (PrimaryActorTick.bCanEverTick && !IsPendingKillPending()) { PrimaryActorTick.SetTickFunctionEnable(bEnabled); }
}

void AActor::SetLifeSpan(float InLifespan)
{
	LifeSpanRemaining = InLifespan > 0.0f ? InLifespan : 0.0f;
	if (UWorld* World = GetWorld(); World && LifeSpanRemaining > 0.0f) { World->AddLifeSpanActor(this); }
}

float AActor::GetLifeSpan() const
{
	return LifeSpanRemaining;
}

// ---- Destruction

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (bActorIsBeingDestroyed || IsGarbage()) { return true; }
	if (UWorld* World = GetWorld()) { return World->DestroyActor(this, bNetForce, bShouldModifyLevel); }
	bActorIsBeingDestroyed = true;
	for (UActorComponent* Component : OwnedComponents) { Component->MarkAsGarbage(); }
	MarkAsGarbage();
	return true;
}

void AActor::K2_DestroyActor()
{
	Destroy();
}

void AActor::BeginDestroy()
{
	RegisterActorTickFunctions(false);
	Super::BeginDestroy();
}

// ---- Transform

namespace
{
	const FTransform& IdentityTransform()
	{
		static const FTransform Identity;
		return Identity;
	}
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent) { if (OutSweepHitResult) { *OutSweepHitResult = FHitResult(1.0f); } return false; }
	return RootComponent->MoveComponent(NewLocation - GetActorLocation(), GetActorQuat(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	if (!RootComponent) { return false; }
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
	if (!RootComponent) { return false; }
	return RootComponent->MoveComponent(FVector::ZeroVector, NewRotation, false, nullptr, MOVECOMP_NoFlags, Teleport);
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent) { if (OutSweepHitResult) { *OutSweepHitResult = FHitResult(1.0f); } return false; }
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent) { if (OutSweepHitResult) { *OutSweepHitResult = FHitResult(1.0f); } return false; }
	return RootComponent->MoveComponent(NewLocation - GetActorLocation(), NewRotation, bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent) { if (OutSweepHitResult) { *OutSweepHitResult = FHitResult(1.0f); } return false; }
	RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
	if (RootComponent) { RootComponent->SetWorldScale3D(NewScale3D); }
}

void AActor::SetActorRelativeLocation(FVector NewRelativeLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent) { RootComponent->SetRelativeLocation(NewRelativeLocation, bSweep, OutSweepHitResult, Teleport); }
}

void AActor::SetActorRelativeRotation(FRotator NewRelativeRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent) { RootComponent->SetRelativeRotation(NewRelativeRotation, bSweep, OutSweepHitResult, Teleport); }
}

void AActor::AddActorWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent) { RootComponent->AddWorldOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport); }
}

void AActor::AddActorWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent) { RootComponent->AddWorldRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport); }
}

void AActor::AddActorLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent) { RootComponent->AddLocalOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport); }
}

void AActor::AddActorLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent) { RootComponent->AddLocalRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport); }
}

FVector AActor::GetActorLocation() const { return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector; }
FRotator AActor::GetActorRotation() const { return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator; }
FQuat AActor::GetActorQuat() const { return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity; }
FTransform AActor::GetActorTransform() const { return ActorToWorld(); }
const FTransform& AActor::ActorToWorld() const { return RootComponent ? RootComponent->GetComponentTransform() : IdentityTransform(); }
FVector AActor::GetActorScale3D() const { return RootComponent ? RootComponent->GetComponentScale() : FVector(1.0, 1.0, 1.0); }
FVector AActor::GetActorForwardVector() const { return RootComponent ? RootComponent->GetForwardVector() : FVector(1.0, 0.0, 0.0); }
FVector AActor::GetActorRightVector() const { return RootComponent ? RootComponent->GetRightVector() : FVector(0.0, 1.0, 0.0); }
FVector AActor::GetActorUpVector() const { return RootComponent ? RootComponent->GetUpVector() : FVector(0.0, 0.0, 1.0); }
FVector AActor::GetVelocity() const { return RootComponent ? RootComponent->GetComponentVelocity() : FVector::ZeroVector; }

void AActor::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	OutLocation = GetActorLocation();
	OutRotation = GetActorRotation();
}

void AActor::CalcCamera(float DeltaTime, FMinimalViewInfo& OutResult)
{
	if (bFindCameraComponentWhenViewTarget)
	{
		for (UActorComponent* Component : OwnedComponents)
		{
			UCameraComponent* Camera = Cast<UCameraComponent>(Component);
			if (Camera && Camera->IsActive() && Camera->IsRegistered())
			{
				Camera->GetCameraView(DeltaTime, OutResult);
				return;
			}
		}
	}
	GetActorEyesViewPoint(OutResult.Location, OutResult.Rotation);
}

// ---- Attachment

bool AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	if (!ParentActor || ParentActor == this || !RootComponent || !ParentActor->GetRootComponent()) { return false; }
	return RootComponent->AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName);
}

bool AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	return RootComponent && Parent && RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName);
}

void AActor::DetachFromActor(const FDetachmentTransformRules& DetachmentRules)
{
	if (RootComponent) { RootComponent->DetachFromComponent(DetachmentRules); }
}

AActor* AActor::GetAttachParentActor() const
{
	return RootComponent ? RootComponent->GetAttachParentActor() : nullptr;
}

void AActor::GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray) const
{
	if (bResetArray) { OutActors.Reset(); }
	for (UActorComponent* Component : OwnedComponents)
	{
		USceneComponent* Scene = Cast<USceneComponent>(Component);
		if (!Scene) { continue; }
		for (USceneComponent* Child : Scene->GetAttachChildren())
		{
			AActor* ChildOwner = Child->GetOwner();
			if (ChildOwner && ChildOwner != this) { OutActors.AddUnique(ChildOwner); }
		}
	}
}

// ---- Visibility and collision

void AActor::SetActorHiddenInGame(bool bNewHidden)
{
	bHidden = bNewHidden;
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
	if (bActorEnableCollision == bNewActorEnableCollision) { return; }
	bActorEnableCollision = bNewActorEnableCollision;
	for (UActorComponent* Component : FComponentSnapshot(OwnedComponents)) { Component->OnActorEnableCollisionChanged(); }
}

FBox AActor::GetComponentsBoundingBox(bool bNonColliding, bool bIncludeFromChildActors) const
{
	FBox Box(ForceInit);
	ForEachComponentWithChildActors(bIncludeFromChildActors, [&Box, bNonColliding](UActorComponent* Component) {
		const USceneComponent* Scene = Cast<USceneComponent>(Component);
		if (!Scene || !Scene->IsRegistered() || !(bNonColliding || Scene->IsCollisionEnabled())) { return; }
		const FBox Bounds = Scene->GetWorldBounds();
		if (Bounds.IsValid) { Box += Bounds; }
	});
	return Box;
}

void AActor::GetActorBounds(bool bOnlyCollidingComponents, FVector& Origin, FVector& BoxExtent, bool bIncludeFromChildActors) const
{
	const FBox Box = GetComponentsBoundingBox(!bOnlyCollidingComponents, bIncludeFromChildActors);
	Box.GetCenterAndExtents(Origin, BoxExtent);
}

// ---- Components

void AActor::ForEachComponentWithChildActors(bool bIncludeFromChildActors, const TFunction<void(UActorComponent*)>& Fn) const
{
	for (UActorComponent* Component : FComponentSnapshot(OwnedComponents))
	{
		Fn(Component);
		if (!bIncludeFromChildActors) { continue; }
		if (UChildActorComponent* ChildComponent = Cast<UChildActorComponent>(Component))
		{
			if (AActor* Child = ChildComponent->GetChildActor(); IsValid(Child)) { Child->ForEachComponentWithChildActors(true, Fn); }
		}
	}
}

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	if (NewRootComponent && NewRootComponent->GetOwner() != this) { return false; }
	RootComponent = NewRootComponent;
	return true;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.AddUnique(Component);
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.RemoveSingle(Component);
	InstanceComponents.RemoveSingle(Component);
	if (RootComponent == Component) { RootComponent = nullptr; }
	if (InputComponent == Component) { InputComponent = nullptr; }
}

void AActor::AddInstanceComponent(UActorComponent* Component)
{
	if (Component && Component->GetOwner() == this) { InstanceComponents.AddUnique(Component); }
}

void AActor::RemoveInstanceComponent(UActorComponent* Component)
{
	InstanceComponents.RemoveSingle(Component);
}

UActorComponent* AActor::GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
	UClass* Class = ComponentClass.Get();
	if (!Class) { return nullptr; }
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component->IsA(Class)) { return Component; }
	}
	return nullptr;
}

TArray<UActorComponent*> AActor::K2_GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
	TArray<UActorComponent*> Result;
	if (UClass* Class = ComponentClass.Get())
	{
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component->IsA(Class)) { Result.Add(Component); }
		}
	}
	return Result;
}

TArray<UActorComponent*> AActor::GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const
{
	TArray<UActorComponent*> Result;
	for (UActorComponent* Component : K2_GetComponentsByClass(ComponentClass))
	{
		if (Component->ComponentHasTag(Tag)) { Result.Add(Component); }
	}
	return Result;
}

void AActor::RegisterAllComponents()
{
	UWorld* World = GetWorld();
	if (!World) { return; }
	// The root first, so attached components register under a registered parent.
	if (RootComponent && RootComponent->bAutoRegister) { RootComponent->RegisterComponentWithWorld(World); }
	for (UActorComponent* Component : FComponentSnapshot(OwnedComponents))
	{
		if (Component->bAutoRegister && !Component->IsRegistered()) { Component->RegisterComponentWithWorld(World); }
	}
}

void AActor::UnregisterAllComponents()
{
	for (UActorComponent* Component : FComponentSnapshot(OwnedComponents)) { Component->UnregisterComponent(); }
}

// ---- Ownership and input

void AActor::SetOwner(AActor* NewOwner)
{
	for (AActor* Test = NewOwner; Test; Test = Test->Owner)
	{
		if (Test == this) { return; }
	}
	Owner = NewOwner;
}

AController* AActor::GetInstigatorController() const
{
	return Instigator ? Instigator->GetController() : nullptr;
}

void AActor::EnableInput(APlayerController* PlayerController)
{
	if (!PlayerController || IsPendingKillPending()) { return; }
	if (!InputComponent)
	{
		InputComponent = NewObject<UInputComponent>(this, UInputSettings::GetDefaultInputComponentClass(), FName(TEXT("InputComponent0")));
		if (!InputComponent) { return; }
		InputComponent->RegisterComponent();
	}
	PlayerController->PopInputComponent(InputComponent);
	PlayerController->PushInputComponent(InputComponent);
}

void AActor::DisableInput(APlayerController* PlayerController)
{
	if (PlayerController && InputComponent) { PlayerController->PopInputComponent(InputComponent); }
}

FString AActor::GetActorNameOrLabel() const
{
	return ActorLabel.IsEmpty() ? GetName() : ActorLabel;
}
