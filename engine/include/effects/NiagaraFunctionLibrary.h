// UNiagaraFunctionLibrary: spawning particle effect systems.
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "NiagaraComponentPoolMethodEnum.h"
#include "NiagaraFunctionLibrary.generated.h"

class UNiagaraComponent;
class UNiagaraSystem;

UCLASS()
class ENGINE_API UNiagaraFunctionLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * Spawns a component running SystemTemplate at a world transform: not attached, with absolute location, rotation
	 * and scale, registered with the world and owned by its world settings actor; activated when bAutoActivate.
	 * Null for a null template or a context without a world.
	 *
	 * Pre-cull: with bPreCullCheck, a spawn in a world that no local player views (the case of a server, which renders
	 * no effects) is culled and returns null. Systems carry no scalability settings, so nothing is culled by distance,
	 * budget or visibility. Pooling is not modelled: every method makes a new component that follows bAutoDestroy.
	 */
	static UNiagaraComponent* SpawnSystemAtLocation(const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location,
		FRotator Rotation = FRotator::ZeroRotator, FVector Scale = FVector(1.f), bool bAutoDestroy = true, bool bAutoActivate = true,
		ENCPoolMethod PoolingMethod = ENCPoolMethod::None, bool bPreCullCheck = true);
};
