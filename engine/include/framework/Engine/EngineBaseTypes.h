// Tick groups and tick functions, and the input event kinds.
#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "EngineBaseTypes.generated.h"

class UWorld;
class ULevel;
class AActor;
class UActorComponent;

namespace UE::Framework::Private { class FTickList; }

UENUM(BlueprintType)
enum ETickingGroup
{
	TG_PrePhysics = 0,
	TG_StartPhysics = 1,
	TG_DuringPhysics = 2,
	TG_EndPhysics = 3,
	TG_PostPhysics = 4,
	TG_PostUpdateWork = 5,
	TG_LastDemotable = 6,
	TG_NewlySpawned = 7,
	TG_MAX = 8,
};

enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3,
};

UENUM(BlueprintType)
enum EInputEvent
{
	IE_Pressed = 0,
	IE_Released = 1,
	IE_Repeat = 2,
	IE_DoubleClick = 3,
	IE_Axis = 4,
	IE_MAX = 5,
};

/**
 * A unit of per-frame work run by the world in its tick group. Registered with a level; within a group, work runs
 * in the order of its sort key (the owning actor's spawn order, then the component's registration order).
 */
struct ENGINE_API FTickFunction
{
	FTickFunction() = default;
	FTickFunction(const FTickFunction&) = delete;
	FTickFunction& operator=(const FTickFunction&) = delete;
	virtual ~FTickFunction();

	/** The group this function ticks in; read when it is registered. */
	TEnumAsByte<ETickingGroup> TickGroup = TG_PrePhysics;
	uint8 bTickEvenWhenPaused : 1 = false;
	uint8 bCanEverTick : 1 = false;
	uint8 bStartWithTickEnabled : 1 = true;
	uint8 bAllowTickOnDedicatedServer : 1 = true;
	/** Seconds between ticks; 0 ticks every frame. The tick then receives the time since its last run. */
	float TickInterval = 0.0f;

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) = 0;
	virtual FString DiagnosticMessage() const { return TEXT("TickFunction"); }

	void RegisterTickFunction(ULevel* Level);
	void UnRegisterTickFunction();
	bool IsTickFunctionRegistered() const { return RegisteredWorld != nullptr; }
	void SetTickFunctionEnable(bool bInEnabled);
	bool IsTickFunctionEnabled() const { return bTickEnabled; }
	/** Moves a registered function to another group at once; an unregistered one picks it up when registered. */
	void SetTickGroup(ETickingGroup NewGroup);

protected:
	/** Orders work inside a group: lower runs first. */
	virtual uint64 GetTickSortKey() const { return ~0ull; }

private:
	friend class UWorld;
	friend class UE::Framework::Private::FTickList;
	UWorld* RegisteredWorld = nullptr;
	ETickingGroup RegisteredGroup = TG_PrePhysics;
	int32 ListIndex = INDEX_NONE;
	uint64 SortKey = 0;
	float TimeSinceLastTick = 0.0f;
	bool bTickEnabled = false;
};

struct ENGINE_API FActorTickFunction : public FTickFunction
{
	AActor* Target = nullptr;
	void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	FString DiagnosticMessage() const override;

protected:
	uint64 GetTickSortKey() const override;
};

struct ENGINE_API FActorComponentTickFunction : public FTickFunction
{
	UActorComponent* Target = nullptr;
	void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	FString DiagnosticMessage() const override;

protected:
	uint64 GetTickSortKey() const override;
};
