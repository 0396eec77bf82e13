// Types shared across the engine: hits, attachment rules, teleport and mobility kinds, collision enums.
#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Engine/EngineBaseTypes.h"
#include "EngineTypes.generated.h"

// Defines the vocabulary that movement, attachment, collision and spawning code pass to one
// another: option enums, small rule structs and the hit record. Most of it is plain data; the
// behaviour shown here is how rules are built and how FHitResult is cleared, refilled and judged.
// A hit starts from Init, which sets a neutral no-hit state, and the constructors and Reset build
// on that. Many enums rely on implicit numbering, so inserting an entry in the middle shifts each
// later value.
class AActor;
class UPrimitiveComponent;

UENUM()
enum class ETeleportType : uint8
{
	None,
	TeleportPhysics,
	ResetPhysics,
};

enum class EUpdateTransformFlags : int32
{
	None = 0x0,
	SkipPhysicsUpdate = 0x1,
	PropagateFromParent = 0x2,
	OnlyUpdateIfUsingSocket = 0x4,
};
// Supplies the bitwise operators a scoped enum lacks. Members must stay separate bits:
// SkipPhysicsUpdate | PropagateFromParent is 0x1 | 0x2 = 0x3, from which both can still be read.
ENUM_CLASS_FLAGS(EUpdateTransformFlags)

enum EMoveComponentFlags
{
	// Single bits meant to be combined. The enum is unscoped, so OR-ing two members yields an
	// integer that must be cast back to EMoveComponentFlags.
	MOVECOMP_NoFlags = 0x0000,
	MOVECOMP_IgnoreBases = 0x0001,
	MOVECOMP_SkipPhysicsMove = 0x0002,
	MOVECOMP_NeverIgnoreBlockingOverlaps = 0x0004,
	MOVECOMP_DisableBlockingOverlapDispatch = 0x0008,
};

UENUM(BlueprintType)
namespace EEndPlayReason
{
	// The namespace scopes the names of an unscoped enum, so variables are declared as
	// EEndPlayReason::Type while values read EEndPlayReason::Quit.
	enum Type
	{
		Destroyed,
		LevelTransition,
		EndPlayInEditor,
		RemovedFromWorld,
		Quit,
	};
}

UENUM(BlueprintType)
namespace EComponentMobility
{
	enum Type
	{
		Static,
		Stationary,
		Movable,
	};
}

UENUM(BlueprintType)
enum class ESpawnActorCollisionHandlingMethod : uint8
{
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding,
};

UENUM(BlueprintType)
namespace ECollisionEnabled
{
	enum Type
	{
		// The implicit values 0 to 5 also work as a bit pattern: query 1, physics 2, probe 4.
		// QueryAndPhysics is 1 + 2 = 3 and QueryAndProbe is 1 + 4 = 5, which reordering would
		// break.
		NoCollision,
		QueryOnly,
		PhysicsOnly,
		QueryAndPhysics,
		ProbeOnly,
		QueryAndProbe,
	};
}

UENUM(BlueprintType)
enum ECollisionChannel
{
	ECC_WorldStatic = 0,
	ECC_WorldDynamic,
	ECC_Pawn,
	ECC_Visibility,
	ECC_Camera,
	ECC_PhysicsBody,
	ECC_Vehicle,
	ECC_Destructible,
	ECC_EngineTraceChannel1,
	ECC_EngineTraceChannel2,
	ECC_EngineTraceChannel3,
	ECC_EngineTraceChannel4,
	ECC_EngineTraceChannel5,
	ECC_EngineTraceChannel6,
	// Numbering continues from ECC_WorldStatic = 0, so this is 14 and ECC_GameTraceChannel18 is
	// 31. The channels before ECC_OverlapAll_Deprecated thus fit one bit each in a 32-bit mask.
	ECC_GameTraceChannel1,
	ECC_GameTraceChannel2,
	ECC_GameTraceChannel3,
	ECC_GameTraceChannel4,
	ECC_GameTraceChannel5,
	ECC_GameTraceChannel6,
	ECC_GameTraceChannel7,
	ECC_GameTraceChannel8,
	ECC_GameTraceChannel9,
	ECC_GameTraceChannel10,
	ECC_GameTraceChannel11,
	ECC_GameTraceChannel12,
	ECC_GameTraceChannel13,
	ECC_GameTraceChannel14,
	ECC_GameTraceChannel15,
	ECC_GameTraceChannel16,
	ECC_GameTraceChannel17,
	ECC_GameTraceChannel18,
	ECC_OverlapAll_Deprecated,
	ECC_MAX,
};

UENUM(BlueprintType)
enum ECollisionResponse
{
	// Values rise with the strength of the response, so the smaller of two responses is the weaker
	// one.
	ECR_Ignore = 0,
	ECR_Overlap = 1,
	ECR_Block = 2,
	ECR_MAX = 3,
};

UENUM()
enum class EAttachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
	SnapToTarget,
};

UENUM()
enum class EDetachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
};

struct ENGINE_API FAttachmentTransformRules
{
	static FAttachmentTransformRules KeepRelativeTransform;
	static FAttachmentTransformRules KeepWorldTransform;
	static FAttachmentTransformRules SnapToTargetNotIncludingScale;
	static FAttachmentTransformRules SnapToTargetIncludingScale;

	// Applies one rule to location, rotation and scale alike; SnapToTarget here snaps the scale
	// too. Use the four-argument form to snap the position but keep the scale.
	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies) {}
	FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule, EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
		: LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule), bWeldSimulatedBodies(bInWeldSimulatedBodies) {}

	EAttachmentRule LocationRule;
	EAttachmentRule RotationRule;
	EAttachmentRule ScaleRule;
	bool bWeldSimulatedBodies;
};

struct ENGINE_API FDetachmentTransformRules
{
	static FDetachmentTransformRules KeepRelativeTransform;
	static FDetachmentTransformRules KeepWorldTransform;

	FDetachmentTransformRules(EDetachmentRule InRule, bool bInCallModify)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify) {}
	FDetachmentTransformRules(EDetachmentRule InLocationRule, EDetachmentRule InRotationRule, EDetachmentRule InScaleRule, bool bInCallModify)
		: LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule), bCallModify(bInCallModify) {}

	EDetachmentRule LocationRule;
	EDetachmentRule RotationRule;
	EDetachmentRule ScaleRule;
	bool bCallModify;
};

/** What a trace, sweep or contact hit. */
USTRUCT(BlueprintType)
struct ENGINE_API FHitResult
{
	GENERATED_BODY()

	FHitResult() { Init(); }
	// Init must run first because it sets Time to 1, which would overwrite InTime.
	explicit FHitResult(float InTime) { Init(); Time = InTime; }
	FHitResult(const FVector& Start, const FVector& End) { Init(Start, End); }

	UPROPERTY()
	int32 FaceIndex;
	// Fraction of the way from TraceStart to TraceEnd, from 0 to 1. On a 200-unit trace, 0.25
	// means the hit came after 50 units.
	UPROPERTY()
	float Time;
	UPROPERTY()
	float Distance;
	// For a swept shape this is where the shape's centre stops, whereas ImpactPoint is the contact
	// point on the surface. For a line trace the two coincide.
	UPROPERTY()
	FVector Location;
	UPROPERTY()
	FVector ImpactPoint;
	UPROPERTY()
	FVector Normal;
	UPROPERTY()
	FVector ImpactNormal;
	UPROPERTY()
	FVector TraceStart;
	UPROPERTY()
	FVector TraceEnd;
	// Meaningful when bStartPenetrating is set: how far the shape already overlapped at the start
	// of the sweep.
	UPROPERTY()
	float PenetrationDepth;
	UPROPERTY()
	int32 MyItem;
	UPROPERTY()
	int32 Item;
	UPROPERTY()
	uint8 ElementIndex;
	UPROPERTY()
	bool bBlockingHit;
	UPROPERTY()
	bool bStartPenetrating;
	UPROPERTY()
	FName BoneName;
	UPROPERTY()
	FName MyBoneName;
	/** The actor that was hit. */
	UPROPERTY()
	TWeakObjectPtr<AActor> HitObjectHandle;
	// Weak, so a stored hit does not keep the component alive, and it can read null once the
	// component is destroyed.
	UPROPERTY()
	TWeakObjectPtr<UPrimitiveComponent> Component;

	void Init()
	{
		FaceIndex = INDEX_NONE;
		// A full-length trace is the neutral result: nothing stopped it before its end.
		Time = 1.0f;
		Distance = 0.0f;
		Location = ImpactPoint = Normal = ImpactNormal = TraceStart = TraceEnd = FVector::ZeroVector;
		PenetrationDepth = 0.0f;
		MyItem = Item = INDEX_NONE;
		ElementIndex = 0;
		bBlockingHit = bStartPenetrating = false;
		BoneName = MyBoneName = NAME_None;
		HitObjectHandle.Reset();
		Component.Reset();
	}
	void Init(const FVector& Start, const FVector& End)
	{
		// Zeroes both trace ends, so it has to come before they are assigned.
		Init();
		TraceStart = Start;
		TraceEnd = End;
	}
	/** Clears the hit, keeping the trace ends unless told otherwise. */
	void Reset(float InTime = 1.0f, bool bPreserveTraceData = true)
	{
		// Copied before Init wipes them. Reset(0.5f) on a trace from A to B leaves Time at 0.5 and
		// the ends at A and B, with everything else neutral.
		const FVector Start = TraceStart;
		const FVector End = TraceEnd;
		Init();
		Time = InTime;
		if (bPreserveTraceData) { TraceStart = Start; TraceEnd = End; }
	}

	AActor* GetActor() const;
	UPrimitiveComponent* GetComponent() const;
	// A sweep that began inside something is rejected even though it blocks, since it has no clean
	// point of first contact.
	bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
};

UENUM()
enum ENetMode
{
	// Order matters: the three modes that hold authority sort below NM_Client, so a comparison
	// with NM_Client separates them from a pure client.
	NM_Standalone,
	NM_DedicatedServer,
	NM_ListenServer,
	NM_Client,
	NM_MAX,
};

/** Object types a query by object type can ask for; the first ones map to the engine's object channels. */
UENUM(BlueprintType)
enum EObjectTypeQuery
{
	// Values start at 0, one less than the number in the name: ObjectTypeQuery32 is 31 and
	// ObjectTypeQuery_MAX is 32.
	ObjectTypeQuery1,
	ObjectTypeQuery2,
	ObjectTypeQuery3,
	ObjectTypeQuery4,
	ObjectTypeQuery5,
	ObjectTypeQuery6,
	ObjectTypeQuery7,
	ObjectTypeQuery8,
	ObjectTypeQuery9,
	ObjectTypeQuery10,
	ObjectTypeQuery11,
	ObjectTypeQuery12,
	ObjectTypeQuery13,
	ObjectTypeQuery14,
	ObjectTypeQuery15,
	ObjectTypeQuery16,
	ObjectTypeQuery17,
	ObjectTypeQuery18,
	ObjectTypeQuery19,
	ObjectTypeQuery20,
	ObjectTypeQuery21,
	ObjectTypeQuery22,
	ObjectTypeQuery23,
	ObjectTypeQuery24,
	ObjectTypeQuery25,
	ObjectTypeQuery26,
	ObjectTypeQuery27,
	ObjectTypeQuery28,
	ObjectTypeQuery29,
	ObjectTypeQuery30,
	ObjectTypeQuery31,
	ObjectTypeQuery32,
	ObjectTypeQuery_MAX,
};

/** Conversions between object-type queries and collision channels. */
class ENGINE_API UEngineTypes
{
public:
	// The two enums are numbered independently and differ in size, 32 against 33, so convert
	// through this pair instead of casting.
	static ECollisionChannel ConvertToCollisionChannel(EObjectTypeQuery ObjectType);
	static EObjectTypeQuery ConvertToObjectType(ECollisionChannel CollisionChannel);
};
