/*
 * Keeps collision and physics settings in BodyInstance and mirrors them onto a body in the world's
 * physics scene while one exists. Setters store the value first, then push it through shared
 * refresh helpers that do nothing without a body, so a value set early is picked up when
 * OnCreatePhysicsState builds one. Body, OwningScene, BodyCenter and ShapeScale describe that body
 * and must change along with it. Component moves reach the body through OnUpdateTransform, except
 * for the component the scene is currently syncing. Changes to filter, shape or transform also
 * make the scene update the component's overlaps, which the query methods later read from a stored
 * list.
 */
#include "Components/PrimitiveComponent.h"

#include "PhysScene.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Logging/LogMacros.h"
#include "PhysicalMaterials/PhysicalMaterial.h"

#include <algorithm>
#include <cmath>

namespace
{
	// Built on the first call, so an FBodyInstance constructed during another file's static
	// initialisation still gets a finished name.
	FName CustomProfileName()
	{
		static const FName Custom(TEXT("Custom"));
		return Custom;
	}
}

DEFINE_LOG_CATEGORY_STATIC(LogPhysics, Log, All);

using namespace UE::Physics::Private;

// ---- Body instance and material

FBodyInstance::FBodyInstance()
	: bSimulatePhysics(false)
	, bNotifyRigidBodyCollision(false)
	, bEnableGravity(true)
	, bOverrideMass(false)
	, MassInKgOverride(100.0f)
	, MassScale(1.0f)
	, LinearDamping(0.01f)
	, AngularDamping(0.0f)
	, PhysMaterialOverride(nullptr)
	, CollisionProfileName(CustomProfileName())
	, CollisionEnabled(ECollisionEnabled::QueryAndPhysics)
	, ObjectType(ECC_WorldStatic)
{
}

// Only stores the values. A live body takes the new mass when ApplyBodySettings runs, as
// SetMassOverrideInKg arranges, and ComputeMass ignores an override that is zero, negative or not
// finite.
void FBodyInstance::SetMassOverride(float MassInKg, bool bNewOverrideMass)
{
	bOverrideMass = bNewOverrideMass;
	MassInKgOverride = MassInKg;
}

UPhysicalMaterial::UPhysicalMaterial() : Friction(0.7f), Restitution(0.3f), Density(1.0f), RollingResistance(0.0f) {}

// ---- Collision profiles

namespace
{
// One response covers all channels of a preset; an exception for a single channel has to be added
// in ApplyProfile.
struct FProfile
{
	FName Name;
	ECollisionEnabled::Type Enabled;
	ECollisionChannel ObjectType;
	ECollisionResponse Response;
};

// The engine's default presets.
// Names built once: components apply a profile in their constructors.
const FProfile Profiles[] = {
	{FName(TEXT("NoCollision")), ECollisionEnabled::NoCollision, ECC_WorldStatic, ECR_Ignore},
	{FName(TEXT("BlockAll")), ECollisionEnabled::QueryAndPhysics, ECC_WorldStatic, ECR_Block},
	{FName(TEXT("BlockAllDynamic")), ECollisionEnabled::QueryAndPhysics, ECC_WorldDynamic, ECR_Block},
	{FName(TEXT("PhysicsActor")), ECollisionEnabled::QueryAndPhysics, ECC_PhysicsBody, ECR_Block},
	{FName(TEXT("OverlapAll")), ECollisionEnabled::QueryOnly, ECC_WorldStatic, ECR_Overlap},
	{FName(TEXT("OverlapAllDynamic")), ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECR_Overlap},
	{FName(TEXT("Pawn")), ECollisionEnabled::QueryAndPhysics, ECC_Pawn, ECR_Block},
};

// Overwrites the profile name, enabled state, object type and all channel responses, and leaves
// mass, damping and material alone. An unknown name returns false with Instance untouched, so the
// caller can warn and carry on.
bool ApplyProfile(FBodyInstance& Instance, FName ProfileName)
{
	for (const FProfile& Profile : Profiles)
	{
		if (ProfileName == Profile.Name)
		{
			Instance.CollisionProfileName = ProfileName;
			Instance.CollisionEnabled = Profile.Enabled;
			Instance.ObjectType = Profile.ObjectType;
			Instance.CollisionResponses.SetAllChannels(Profile.Response);
			// Index 6 is the Pawn row, so this test depends on the table's order: a row inserted
			// before it would hand the exception to another preset. A pawn ends up blocking every
			// channel except Visibility, which it ignores.
			if (ProfileName == Profiles[6].Name)
			{
				Instance.CollisionResponses.SetResponse(ECC_Visibility, ECR_Ignore);
			}
			return true;
		}
	}
	return false;
}

// QueryAndProbe counts as query here but not as physics in HasPhysics, so a component set to it is
// never made dynamic.
bool HasQuery(ECollisionEnabled::Type Type) { return Type == ECollisionEnabled::QueryOnly || Type == ECollisionEnabled::QueryAndPhysics || Type == ECollisionEnabled::QueryAndProbe; }
bool HasPhysics(ECollisionEnabled::Type Type) { return Type == ECollisionEnabled::PhysicsOnly || Type == ECollisionEnabled::QueryAndPhysics; }

// Never returns null. Instances without a valid override share one default material, made on first
// use with the constructor's values, such as friction 0.7 and density 1.
const UPhysicalMaterial* MaterialOf(const FBodyInstance& Instance)
{
	static const UPhysicalMaterial* Default = [] {
		return NewObject<UPhysicalMaterial>();
	}();
	return IsValid(Instance.PhysMaterialOverride) ? Instance.PhysMaterialOverride : Default;
}

// The engine's mass from volume: (cm^3 x g/cm^3 in kg) raised to 0.75 so large bodies are not too heavy, then scaled.
double ComputeMass(const FBodyInstance& Instance, const FShapeDesc& Shape)
{
	// A usable override is the final mass: neither the 0.75 power nor MassScale is applied to it.
	if (Instance.bOverrideMass && Instance.MassInKgOverride > 0.0f && std::isfinite(Instance.MassInKgOverride))
	{
		return Instance.MassInKgOverride;
	}
	// A cube with 100 cm sides at density 1 has 1,000,000 cm^3, which gives 1000 kg here and about
	// 178 kg after the power. A negative density or scale is clamped to zero, since a negative
	// base would make std::pow return NaN.
	const double Kilograms = Shape.Volume() * std::max(0.0f, MaterialOf(Instance)->Density) / 1000.0;
	const double Mass = std::pow(Kilograms, 0.75) * std::max(0.0f, Instance.MassScale);
	// Zero volume, density or scale, or an overflow, ends as 1 kg, so the body is never given a
	// mass that is zero or not finite.
	return Mass > 0.0 && std::isfinite(Mass) ? Mass : 1.0;
}

// A static mesh's simple collision may sit off the mesh's origin; every other primitive's is centred on it.
FVector CollisionCenterOf(const UPrimitiveComponent& Component)
{
	const UStaticMeshComponent* MeshComponent = Cast<UStaticMeshComponent>(&Component);
	const UStaticMesh* Mesh = MeshComponent ? MeshComponent->GetStaticMesh() : nullptr;
	// Scaled axis by axis but not rotated: a centre of (0, 0, 50) under scale (1, 1, 2) gives (0,
	// 0, 100). Callers turn it by the component's rotation before adding it to the location.
	return Mesh ? Mesh->CollisionCenter * Component.GetComponentScale() : FVector::ZeroVector;
}

// The body's shape for the component as it is now, and its centre in component space; false when it has none.
bool BodyShapeOf(const UPrimitiveComponent& Component, FShapeDesc& OutShape, FVector& OutCenter)
{
	const FCollisionShape Shape = Component.GetCollisionShape();
	// Set before the switch, so the centre is filled in even when the result is false.
	OutCenter = CollisionCenterOf(Component);
	switch (Shape.ShapeType)
	{
	case ECollisionShape::Sphere: OutShape = FShapeDesc::Sphere(Shape.Radius); return true;
	case ECollisionShape::Box: OutShape = FShapeDesc::Box(Shape.HalfExtent); return true;
	case ECollisionShape::Capsule: OutShape = FShapeDesc::Capsule(Shape.Radius, Shape.HalfHeight); return true;
	// OutShape is reset rather than left as it was, because GetMass goes on to use it without
	// looking at the result.
	default: OutShape = FShapeDesc(); return false;
	}
}
} // namespace

// ---- Internal access

namespace UE::Physics::Private
{
// A missing component, world or scene all come back as null, so callers need a single test.
FPhysScene* SceneOf(const UPrimitiveComponent* Component)
{
	UWorld* World = Component ? Component->GetWorld() : nullptr;
	return World ? World->GetPhysicsScene() : nullptr;
}

// Builds a snapshot of the settings, so it has to be made again and handed to the body after each
// change; ApplyCollisionSettings does that. Component must not be null.
FCollisionFilter MakeFilter(const UPrimitiveComponent* Component)
{
	FCollisionFilter Filter;
	const FBodyInstance& Instance = Component->BodyInstance;
	const AActor* Owner = Component->GetOwner();
	// The actor's switch overrides the component without changing its stored settings, so turning
	// the actor's collision back on restores what was there before.
	const bool bActive = Instance.CollisionEnabled != ECollisionEnabled::NoCollision && (!Owner || Owner->GetActorEnableCollision());
	Filter.ObjectType = static_cast<uint8>(Instance.ObjectType.GetValue());
	for (int32 Channel = 0; Channel < NumChannels; ++Channel)
	{
		Filter.Responses[Channel] = Instance.CollisionResponses.EnumArray[Channel];
	}
	Filter.bQuery = bActive && HasQuery(Instance.CollisionEnabled);
	Filter.bPhysics = bActive && HasPhysics(Instance.CollisionEnabled);
	Filter.bGenerateOverlaps = Component->GetGenerateOverlapEvents();
	return Filter;
}
} // namespace UE::Physics::Private

// ---- Primitive component

UPrimitiveComponent::UPrimitiveComponent()
{
	bGenerateOverlapEvents = true;
	CastShadow = true;
	bCastDynamicShadow = true;
}

// BodyShapeOf creates a body only for a sphere, box or capsule, so the type returned here decides
// whether the component gets one. Inflation plays no part in this base version.
FCollisionShape UPrimitiveComponent::GetCollisionShape(float Inflation) const { return FCollisionShape(); }

// The offset is in component space with scale already applied, so it still has to be rotated to
// reach the world.
FVector FComponentAccess::BodyOffset(const UPrimitiveComponent* Component) { return Component->BodyCenter; }

// NoCollision does not keep a component from having a body. MakeFilter clears the query and
// physics flags instead, so enabling collision later needs a new filter and not a new body.
bool UPrimitiveComponent::ShouldCreatePhysicsState() const { return true; }

// The same test as bActive in MakeFilter; the two have to stay in step, or this would disagree
// with what the body does.
bool UPrimitiveComponent::IsCollisionActive() const
{
	const AActor* Owner = GetOwner();
	return BodyInstance.CollisionEnabled != ECollisionEnabled::NoCollision && (!Owner || Owner->GetActorEnableCollision());
}

void UPrimitiveComponent::OnRegister()
{
	Super::OnRegister();
	// Must follow Super::OnRegister, which recomputes the world transform that the bounds are
	// built from.
	UpdateBounds();
}

void UPrimitiveComponent::BeginPlay()
{
	Super::BeginPlay();
	// During its actor's first BeginPlay, or the world's, the overlaps are updated once that is done.
	const AActor* Owner = GetOwner();
	const UWorld* World = GetWorld();
	if (Owner && Owner->HasActorBegunPlay() && !(World && World->IsStartingPlay()))
	{
		UpdateOverlaps();
	}
}

void UPrimitiveComponent::OnCreatePhysicsState()
{
	Super::OnCreatePhysicsState();
	FPhysScene* Scene = SceneOf(this);
	FShapeDesc Shape;
	FVector Center;
	// An existing body is kept, so a repeated call cannot create a second one. Leaving without a
	// body is a normal outcome for a component with no shape, and RefreshBodyShape tries again
	// later.
	if (!Scene || Body || !BodyShapeOf(*this, Shape, Center))
	{
		return;
	}
	BodyCenter = Center;
	FBodyDesc Desc;
	Desc.Shape = Shape;
	// The body sits at the collision centre, not at the component's origin. With the component at
	// (0, 0, 50), yaw 90 and a centre of (100, 0, 0), the body is placed at (0, 100, 50).
	Desc.Location = GetComponentLocation() + GetComponentQuat().RotateVector(Center);
	Desc.Rotation = GetComponentQuat();
	Desc.Filter = MakeFilter(this);
	Desc.UserData = this;
	// Each body starts kinematic; RefreshBodyType at the end switches it to static or dynamic
	// where the settings ask for that.
	Desc.Type = EBodyType::Kinematic;
	Body = Scene->Scene.CreateBody(Desc);
	if (!Body)
	{
		return;
	}
	// Recorded only once the body exists, so a set OwningScene implies a body for the methods that
	// test just the scene, such as UpdateOverlaps.
	OwningScene = Scene;
	ShapeScale = GetComponentScale();
	Scene->Components.Add(this);
	ApplyBodySettings();
	RefreshBodyType();
}

void UPrimitiveComponent::OnDestroyPhysicsState()
{
	if (Body && OwningScene)
	{
		// Uses the scene that made the body instead of looking it up through the world again. Body
		// has to be still set here, because the scene is given only the component.
		OwningScene->DestroyBodyNotifyingOthers(this);
	}
	Body = nullptr;
	OwningScene = nullptr;
	// Emptied after the scene call, which may still read the list while it takes the body out.
	OverlappingComponents.Empty();
	Super::OnDestroyPhysicsState();
}

// Pushes all material, damping, mass and gravity values at once. Mass is worked out from the shape
// the body holds now, so a new shape must be set before this is called.
void UPrimitiveComponent::ApplyBodySettings()
{
	if (!Body)
	{
		return;
	}
	const UPhysicalMaterial* Material = MaterialOf(BodyInstance);
	// The full namespace is needed where a member shares the free function's name: inside the
	// class the member would hide it, as happens with SetEnableGravity here and GetMass further
	// down.
	UE::Physics::Private::SetMaterial(*Body, Material->Friction, Material->Restitution, Material->RollingResistance);
	SetDamping(*Body, BodyInstance.LinearDamping, BodyInstance.AngularDamping);
	SetMass(*Body, ComputeMass(BodyInstance, GetShape(*Body)));
	UE::Physics::Private::SetEnableGravity(*Body, BodyInstance.bEnableGravity);
}

void UPrimitiveComponent::RefreshBodyType()
{
	if (!Body)
	{
		return;
	}
	EBodyType Type = Mobility == EComponentMobility::Static ? EBodyType::Static : EBodyType::Kinematic;
	// Static mobility wins over the simulate flag, and simulation also needs physics collision.
	// The stored collision setting is read, not the actor's switch, so turning the actor's
	// collision off changes the filter but not the body's type.
	if (BodyInstance.bSimulatePhysics && HasPhysics(BodyInstance.CollisionEnabled) && Mobility != EComponentMobility::Static)
	{
		Type = EBodyType::Dynamic;
	}
	if (GetBodyType(*Body) != Type)
	{
		SetBodyType(*Body, Type);
		// The settings are pushed again after a type change, so that the body holds them under its
		// new type too.
		ApplyBodySettings();
	}
}

// Order matters: the filter goes first and the overlap update last, so that overlaps are judged by
// the new responses and body type.
void UPrimitiveComponent::ApplyCollisionSettings()
{
	if (Body)
	{
		SetFilter(*Body, MakeFilter(this));
		RefreshBodyType();
		if (OwningScene)
		{
			OwningScene->UpdateOverlapsOf(this);
		}
	}
}

void UPrimitiveComponent::RefreshBodyShape()
{
	UpdateBounds();
	if (!Body)
	{
		// Physics state without a body means there was no usable shape when it was created.
		// Recreating it gives the component a body if it has a shape by now.
		if (IsRegistered() && IsPhysicsStateCreated())
		{
			RecreatePhysicsState();
		}
		return;
	}
	FShapeDesc Shape;
	FVector Center;
	if (!BodyShapeOf(*this, Shape, Center))
	{
		// The shape is gone. Recreating destroys the old body, and OnCreatePhysicsState then
		// leaves without making another.
		RecreatePhysicsState();
		return;
	}
	// The shape is replaced within the same body. ApplyBodySettings has to come later, because it
	// takes the volume for the mass from the body's shape.
	SetShape(*Body, Shape);
	BodyCenter = Center;
	SetTransform(*Body, GetComponentLocation() + GetComponentQuat().RotateVector(BodyCenter), GetComponentQuat());
	ShapeScale = GetComponentScale();
	ApplyBodySettings();
	if (OwningScene)
	{
		OwningScene->UpdateOverlapsOf(this);
	}
}

void UPrimitiveComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	Super::OnUpdateTransform(UpdateTransformFlags, Teleport);
	UpdateBounds();
	if (!Body || !OwningScene)
	{
		return;
	}
	// Zero tolerance, so even a tiny change of scale rebuilds the shape, while plain moves and
	// turns skip that work.
	if (!GetComponentScale().Equals(ShapeScale, 0.0))
	{
		FShapeDesc Shape;
		FVector Center;
		if (BodyShapeOf(*this, Shape, Center))
		{
			SetShape(*Body, Shape);
			BodyCenter = Center;
			ApplyBodySettings();
		}
		ShapeScale = GetComponentScale();
	}
	// This component's new transform comes from the scene's own sync, so it is not sent back to
	// the body. Children attached to it are updated by the same move but are not SyncingComponent,
	// so their bodies still follow.
	if (OwningScene->SyncingComponent == this)
	{
		return;
	}
	SetTransform(*Body, GetComponentLocation() + GetComponentQuat().RotateVector(BodyCenter), GetComponentQuat());
	// After the step the whole scene's overlaps are re-tested at once.
	if (!OwningScene->bSyncingTransforms)
	{
		OwningScene->UpdateOverlapsOf(this);
	}
}

void UPrimitiveComponent::OnActorEnableCollisionChanged()
{
	// MakeFilter reads the actor's switch, so the body needs a fresh filter although BodyInstance
	// has not changed.
	ApplyCollisionSettings();
}

// ---- Simulation

void UPrimitiveComponent::SetSimulatePhysics(bool bSimulate)
{
	// Only a warning: the flag is stored all the same, and simulation begins once
	// SetCollisionEnabled allows physics and RefreshBodyType runs again.
	if (bSimulate && !HasPhysics(BodyInstance.CollisionEnabled))
	{
		UE_LOG(LogPhysics, Warning, "SetSimulatePhysics: %s has no physics collision (NoCollision or QueryOnly) and will not simulate", *GetName());
	}
	BodyInstance.bSimulatePhysics = bSimulate;
	RefreshBodyType();
}

// Asks the body, not the stored flag, so it is false before a body exists and for static mobility.
// True guarantees that Body is set, which the velocity methods rely on when they dereference it.
bool UPrimitiveComponent::IsSimulatingPhysics(FName BoneName) const
{
	return Body && GetBodyType(*Body) == EBodyType::Dynamic;
}

void UPrimitiveComponent::SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent, FName BoneName)
{
	// A velocity given to a component that is not simulating is dropped, not kept for later.
	if (!IsSimulatingPhysics())
	{
		return;
	}
	SetLinearVelocity(*Body, bAddToCurrent ? GetLinearVelocity(*Body) + NewVel : NewVel);
}

void UPrimitiveComponent::SetAllPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent)
{
	SetPhysicsLinearVelocity(NewVel, bAddToCurrent, NAME_None);
}

FVector UPrimitiveComponent::GetPhysicsLinearVelocity(FName BoneName) const
{
	return IsSimulatingPhysics() ? GetLinearVelocity(*Body) : FVector::ZeroVector;
}

void UPrimitiveComponent::SetPhysicsAngularVelocityInRadians(FVector NewAngVel, bool bAddToCurrent, FName BoneName)
{
	if (!IsSimulatingPhysics())
	{
		return;
	}
	SetAngularVelocity(*Body, bAddToCurrent ? GetAngularVelocity(*Body) + NewAngVel : NewAngVel);
}

void UPrimitiveComponent::SetPhysicsAngularVelocityInDegrees(FVector NewAngVel, bool bAddToCurrent, FName BoneName)
{
	// Converting before the add is sound because the factor is linear: adding 180 degrees per
	// second adds pi radians per second to the current value.
	SetPhysicsAngularVelocityInRadians(NewAngVel * (UE_DOUBLE_PI / 180.0), bAddToCurrent, BoneName);
}

FVector UPrimitiveComponent::GetPhysicsAngularVelocityInRadians(FName BoneName) const
{
	return IsSimulatingPhysics() ? GetAngularVelocity(*Body) : FVector::ZeroVector;
}

FVector UPrimitiveComponent::GetPhysicsAngularVelocityInDegrees(FName BoneName) const
{
	return GetPhysicsAngularVelocityInRadians(BoneName) * (180.0 / UE_DOUBLE_PI);
}

FVector UPrimitiveComponent::GetComponentVelocity() const
{
	// A simulated body knows its own velocity; otherwise the answer is left to the base class.
	return IsSimulatingPhysics() ? GetLinearVelocity(*Body) : Super::GetComponentVelocity();
}

// Only the damping reaches the body: mass and material stay as they are, so nothing else is rebuilt.
void UPrimitiveComponent::SetLinearDamping(float InDamping)
{
	BodyInstance.LinearDamping = InDamping;
	if (Body)
	{
		SetDamping(*Body, BodyInstance.LinearDamping, BodyInstance.AngularDamping);
	}
}

void UPrimitiveComponent::SetAngularDamping(float InDamping)
{
	BodyInstance.AngularDamping = InDamping;
	if (Body)
	{
		SetDamping(*Body, BodyInstance.LinearDamping, BodyInstance.AngularDamping);
	}
}

float UPrimitiveComponent::GetLinearDamping() const { return BodyInstance.LinearDamping; }
float UPrimitiveComponent::GetAngularDamping() const { return BodyInstance.AngularDamping; }

void UPrimitiveComponent::SetEnableGravity(bool bGravityEnabled)
{
	BodyInstance.bEnableGravity = bGravityEnabled;
	// Goes through the full settings push, so material, damping and mass are written again as
	// well.
	ApplyBodySettings();
}

float UPrimitiveComponent::GetMass() const
{
	if (Body)
	{
		// A body that reports no mass of its own falls back to the mass its settings and shape
		// would give, so callers do not get zero.
		return static_cast<float>(UE::Physics::Private::GetMass(*Body) > 0.0 ? UE::Physics::Private::GetMass(*Body) : ComputeMass(BodyInstance, GetShape(*Body)));
	}
	FShapeDesc Shape;
	FVector Center;
	// The result is not checked, since OutShape is reset on failure and ComputeMass still returns
	// a positive number.
	BodyShapeOf(*this, Shape, Center);
	return static_cast<float>(ComputeMass(BodyInstance, Shape));
}

void UPrimitiveComponent::SetMassOverrideInKg(FName BoneName, float MassInKg, bool bOverrideMass)
{
	BodyInstance.SetMassOverride(MassInKg, bOverrideMass);
	ApplyBodySettings();
}

void UPrimitiveComponent::SetPhysMaterialOverride(UPhysicalMaterial* NewPhysMaterial)
{
	BodyInstance.PhysMaterialOverride = NewPhysMaterial;
	ApplyBodySettings();
}

void UPrimitiveComponent::WakeRigidBody(FName BoneName)
{
	if (Body)
	{
		Wake(*Body);
	}
}

void UPrimitiveComponent::PutRigidBodyToSleep(FName BoneName)
{
	// Stops the body by setting both velocities to zero; bodies that are not dynamic are left
	// alone.
	if (IsSimulatingPhysics())
	{
		SetLinearVelocity(*Body, FVector::ZeroVector);
		SetAngularVelocity(*Body, FVector::ZeroVector);
	}
}

bool UPrimitiveComponent::RigidBodyIsAwake(FName BoneName) const
{
	return Body && IsAwake(*Body);
}

// ---- Collision settings

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
	// Compares with the stored value, not with what GetCollisionEnabled reports, and saves a
	// filter and overlap update when nothing changes.
	if (BodyInstance.CollisionEnabled == NewType)
	{
		return;
	}
	BodyInstance.CollisionEnabled = NewType;
	ApplyCollisionSettings();
}

// Returns the effective state: NoCollision while the actor's collision is off, whatever the
// component has stored. The two methods below build on this.
ECollisionEnabled::Type UPrimitiveComponent::GetCollisionEnabled() const
{
	const AActor* Owner = GetOwner();
	return Owner && !Owner->GetActorEnableCollision() ? ECollisionEnabled::NoCollision : BodyInstance.CollisionEnabled.GetValue();
}

bool UPrimitiveComponent::IsQueryCollisionEnabled() const { return HasQuery(GetCollisionEnabled()); }
bool UPrimitiveComponent::IsPhysicsCollisionEnabled() const { return HasPhysics(GetCollisionEnabled()); }

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
	BodyInstance.ObjectType = Channel;
	ApplyCollisionSettings();
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	BodyInstance.CollisionResponses.SetResponse(Channel, NewResponse);
	ApplyCollisionSettings();
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
	BodyInstance.CollisionResponses.SetAllChannels(NewResponse);
	ApplyCollisionSettings();
}

ECollisionResponse UPrimitiveComponent::GetCollisionResponseToChannel(ECollisionChannel Channel) const
{
	return BodyInstance.CollisionResponses.GetResponse(Channel);
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps)
{
	if (!ApplyProfile(BodyInstance, InCollisionProfileName))
	{
		// An unknown name keeps the previous profile, and the body is not touched.
		UE_LOG(LogPhysics, Warning, "SetCollisionProfileName: unknown profile %s on %s", *InCollisionProfileName.ToString(), *GetName());
		return;
	}
	ApplyCollisionSettings();
}

void UPrimitiveComponent::SetNotifyRigidBodyCollision(bool bNewNotifyRigidBodyCollision)
{
	// MakeFilter does not copy this flag, so there is nothing to push to the body.
	BodyInstance.bNotifyRigidBodyCollision = bNewNotifyRigidBodyCollision;
}

void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
	if (bGenerateOverlapEvents == bInGenerateOverlapEvents)
	{
		return;
	}
	bGenerateOverlapEvents = bInGenerateOverlapEvents;
	// The flag is part of the filter, so the body needs a new one before the scene updates the
	// overlaps.
	ApplyCollisionSettings();
}

// ---- Overlaps

void UPrimitiveComponent::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
	OutOverlappingComponents.Reset();
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		if (UPrimitiveComponent* Other = Info.OverlapComponent.Get())
		{
			// Entries whose component is gone are skipped, and a component listed in several
			// entries is returned once.
			OutOverlappingComponents.AddUnique(Other);
		}
	}
}

void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter) const
{
	OverlappingActors.Reset();
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		UPrimitiveComponent* Other = Info.OverlapComponent.Get();
		AActor* Actor = Other ? Other->GetOwner() : nullptr;
		// Without a class filter each valid owner passes. An actor touched through two of its
		// components appears once.
		if (IsValid(Actor) && (!ClassFilter.Get() || Actor->IsA(ClassFilter.Get())))
		{
			OverlappingActors.AddUnique(Actor);
		}
	}
}

// Reads the stored list and tests no geometry, so the answer is as fresh as the last overlap
// update.
bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const
{
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		if (Info.OverlapComponent.Get() == OtherComp)
		{
			return true;
		}
	}
	return false;
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		const UPrimitiveComponent* OtherComp = Info.OverlapComponent.Get();
		if (OtherComp && OtherComp->GetOwner() == Other)
		{
			return true;
		}
	}
	return false;
}

void UPrimitiveComponent::UpdateOverlaps()
{
	if (OwningScene)
	{
		OwningScene->UpdateOverlapsOf(this);
	}
}

// ---- Bounds

FBox UPrimitiveComponent::GetLocalBounds() const { return FBox(ForceInit); }

void UPrimitiveComponent::UpdateBounds()
{
	// A sphere's box does not turn with it.
	if (Body && GetShape(*Body).Type == EShapeType::Sphere && BodyCenter.IsZero())
	{
		const double Radius = GetShape(*Body).Radius;
		Bounds = FBoxSphereBounds(GetComponentLocation(), FVector(Radius), Radius);
		return;
	}
	const FBox Local = GetLocalBounds();
	// The transformed box is aligned to the world's axes and so grows as the component turns: a
	// 100 cm square at yaw 45 reaches about 70.7 cm each way instead of 50. An invalid local box
	// becomes a point at the component's location.
	Bounds = Local.IsValid ? FBoxSphereBounds(Local.TransformBy(GetComponentTransform())) : FBoxSphereBounds(GetComponentLocation(), FVector::ZeroVector, 0.0);
}

FBox UPrimitiveComponent::GetWorldBounds() const
{
	// Returns an invalid box instead of the point UpdateBounds stored, so adding it to other
	// bounds does not stretch them to this location.
	if (!GetLocalBounds().IsValid)
	{
		return FBox(ForceInit);
	}
	return Bounds.GetBox();
}
