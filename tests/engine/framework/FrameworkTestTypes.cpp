/*
 * Implements the actors, component, pawn, controller and camera manager that the tests place in a
 * world, plus the event log they share. Overridden engine hooks call Record, raise counters or
 * store what they were given, so a test can drive the world and then read what ran and in which
 * order. The log belongs to the process, not to a world, so its entries stay until they are
 * cleared.
 */
#include "engine/framework/FrameworkTestTypes.h"

#include "Components/InputComponent.h"
#include "InputCoreTypes.h"

namespace FrameworkTest
{
	std::vector<std::string>& Log()
	{
		static std::vector<std::string> Events;
		return Events;
	}

	void Record(const FString& Event)
	{
		Log().push_back(*Event);
	}
}

UFrameworkTestComponent::UFrameworkTestComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UFrameworkTestComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	LastDelta = DeltaTime;
	FrameworkTest::Record(Label + TEXT(".Comp.Tick"));
}

void UFrameworkTestComponent::BeginPlay()
{
	Super::BeginPlay();
	++BeginPlayCalls;
}

FBox UFrameworkTestComponent::GetWorldBounds() const
{
	// An extent left at zero gives an empty box, so such a component adds nothing when boxes are
	// merged.
	if (BoundsExtent.IsNearlyZero()) { return FBox(ForceInit); }
	return FBox(GetComponentLocation() - BoundsExtent, GetComponentLocation() + BoundsExtent);
}

ECollisionEnabled::Type UFrameworkTestComponent::GetCollisionEnabled() const
{
	const AActor* Owner = GetOwner();
	// The component's own switch is not enough: without an owner, or with collision turned off on
	// the owner, the answer is NoCollision.
	return bHasCollision && Owner && Owner->GetActorEnableCollision() ? ECollisionEnabled::QueryAndPhysics : ECollisionEnabled::NoCollision;
}

void UFrameworkTestComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	++TransformUpdates;
}

AFrameworkTestActor::AFrameworkTestActor()
{
	PrimaryActorTick.bCanEverTick = true;
	Comp = CreateDefaultSubobject<UFrameworkTestComponent>(FName(TEXT("Comp")));
	RootComponent = Comp;
}

void AFrameworkTestActor::BeginPlay()
{
	Super::BeginPlay();
	++BeginPlayCalls;
	FrameworkTest::Record(Label + TEXT(".BeginPlay"));
}

void AFrameworkTestActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	LastDelta = DeltaSeconds;
	++Ticks;
	FrameworkTest::Record(Label + TEXT(".Tick"));
	if (DestroyOnTick)
	{
		DestroyOnTick->Destroy();
		// Cleared after use so that later ticks do not destroy the same actor again.
		DestroyOnTick = nullptr;
	}
}

void AFrameworkTestActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	EndPlayReasons.push_back(static_cast<int>(EndPlayReason));
	Super::EndPlay(EndPlayReason);
}

void AFrameworkTestActor::Destroyed()
{
	++DestroyedCalls;
	Super::Destroyed();
}

void AFrameworkTestActor::BeginDestroy()
{
	// Logged when garbage collection takes the object, which is later than the call to Destroy;
	// DestroyedCalls counts that earlier moment.
	FrameworkTest::Record(Label + TEXT(".Freed"));
	Super::BeginDestroy();
}

void AFrameworkTestPawn::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	SetupWith = PlayerInputComponent;
	++SetupCalls;
	// The lambda captures this, so the binding must not be called after the pawn is gone.
	PlayerInputComponent->BindKey(EKeys::SpaceBar, IE_Pressed, [this]() {
		++JumpPresses;
		FrameworkTest::Record(TEXT("Pawn.Input"));
	});
	PlayerInputComponent->BindAxisKey(EKeys::MouseX, [this](float Value) { LastAxis = Value; });
}

void AFrameworkTestPawn::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	APlayerController* PC = GetController<APlayerController>();
	// PC is null while no player controller possesses the pawn, and both flags then read false.
	bSawSpaceDownInTick = PC && PC->IsInputKeyDown(EKeys::SpaceBar);
	bSawSpaceJustPressedInTick = PC && PC->WasInputKeyJustPressed(EKeys::SpaceBar);
	FrameworkTest::Record(TEXT("Pawn.Tick"));
}

void AFrameworkTestPlayerController::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	FrameworkTest::Record(TEXT("Controller.Tick"));
}

void AFrameworkTestCameraManager::UpdateCamera(float DeltaTime)
{
	FrameworkTest::Record(TEXT("Camera"));
	Super::UpdateCamera(DeltaTime);
}
