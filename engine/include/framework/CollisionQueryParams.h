// What a trace ignores, and which object types a trace by object type looks for.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/WeakObjectPtr.h"

// Describes the filters a trace carries into the world. FCollisionQueryParams holds the actors and
// components to skip, FCollisionResponseParams the query's own answer per channel, and
// FCollisionObjectQueryParams a bit mask of wanted object types. Each has a static default
// instance for callers with nothing special to ask.
class AActor;
class UPrimitiveComponent;

struct ENGINE_API FCollisionQueryParams
{
	FName TraceTag;
	FName OwnerTag;
	/** Trace against per-triangle collision; the simple shapes here are their own complex collision. */
	bool bTraceComplex = false;
	bool bFindInitialOverlaps = true;
	bool bReturnFaceIndex = false;
	bool bReturnPhysicalMaterial = false;
	bool bIgnoreBlocks = false;
	bool bIgnoreTouches = false;

	FCollisionQueryParams() = default;
	explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr);

	void AddIgnoredActor(const AActor* InIgnoreActor);
	void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors);
	void AddIgnoredActors(const TArray<TWeakObjectPtr<AActor>>& InIgnoreActors);
	void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
	// Components added through AddIgnoredComponent stay ignored; this empties the actor list
	// alone.
	void ClearIgnoredActors() { IgnoredActors.Empty(); }
	const TArray<const AActor*>& GetIgnoredActors() const { return IgnoredActors; }
	const TArray<const UPrimitiveComponent*>& GetIgnoredComponents() const { return IgnoredComponents; }
	bool IsIgnored(const AActor* Actor, const UPrimitiveComponent* Component) const;

	static FCollisionQueryParams DefaultQueryParam;

private:
	// Plain pointers outside the reflection system: they do not keep an actor alive, so build the
	// params for a query rather than storing them across frames.
	TArray<const AActor*> IgnoredActors;
	TArray<const UPrimitiveComponent*> IgnoredComponents;
};

/** The query's own responses; they default to Block on every channel, so only the component's responses matter. */
struct ENGINE_API FCollisionResponseParams
{
	uint8 Responses[32];

	FCollisionResponseParams(ECollisionResponse DefaultResponse = ECR_Block)
	{
		for (uint8& Each : Responses) { Each = static_cast<uint8>(DefaultResponse); }
	}

	static FCollisionResponseParams DefaultResponseParam;
};

struct ENGINE_API FCollisionObjectQueryParams
{
	enum InitType
	{
		AllObjects,
		AllStaticObjects,
		AllDynamicObjects,
	};

	/** Bit per object channel. */
	int32 ObjectTypesToQuery = 0;

	FCollisionObjectQueryParams() = default;
	explicit FCollisionObjectQueryParams(ECollisionChannel QueryChannel) { AddObjectTypesToQuery(QueryChannel); }
	// Takes a finished mask, unlike the channel constructor, which shifts. The integer 3 selects
	// channels 0 and 1, while channel 3 passed as ECollisionChannel gives the mask 8.
	explicit FCollisionObjectQueryParams(int32 InObjectTypesToQuery) : ObjectTypesToQuery(InObjectTypesToQuery) {}
	explicit FCollisionObjectQueryParams(InitType QueryType);
	explicit FCollisionObjectQueryParams(const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes);

	// The channel number must be below 32 to fit the mask. Adding channels 0 and 2 gives 1 | 4 =
	// 5; removing 0 then leaves 4.
	void AddObjectTypesToQuery(ECollisionChannel QueryChannel) { ObjectTypesToQuery |= (1 << static_cast<int32>(QueryChannel)); }
	void RemoveObjectTypesToQuery(ECollisionChannel QueryChannel) { ObjectTypesToQuery &= ~(1 << static_cast<int32>(QueryChannel)); }
	// A default-constructed object has an empty mask and stays invalid until a type is added.
	bool IsValid() const { return ObjectTypesToQuery != 0; }
	bool HasObjectType(ECollisionChannel Channel) const { return (ObjectTypesToQuery & (1 << static_cast<int32>(Channel))) != 0; }

	static FCollisionObjectQueryParams DefaultObjectQueryParam;
};
