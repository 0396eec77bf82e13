// UNiagaraComponent: a component that runs a particle effect system.
#pragma once

#include "CoreMinimal.h"
#include "Particles/ParticleSystemComponent.h"
#include "Delegates/DelegateCombinations.h"
#include "NiagaraComponent.generated.h"

class UNiagaraComponent;
class UNiagaraSystem;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnNiagaraSystemFinished, UNiagaraComponent*, PSystem);

/**
 * Active from Activate until its system completes: after the asset's duration, or at Deactivate. Completion raises
 * OnSystemFinished and then, with bAutoDestroy, destroys the component.
 */
UCLASS(ClassGroup = Rendering, editinlinenew)
class ENGINE_API UNiagaraComponent : public UFXSystemComponent
{
	GENERATED_BODY()

public:
	UNiagaraComponent();

	/** Destroys the component once its system completes. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Niagara")
	bool bAutoDestroy;

	FOnNiagaraSystemFinished OnSystemFinished;

	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetAsset(UNiagaraSystem* InAsset);
	UNiagaraSystem* GetAsset() const { return Asset; }
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	void SetAutoDestroy(bool bInAutoDestroy) { bAutoDestroy = bInAutoDestroy; }

	/** Starts the system from the beginning; does nothing without an asset. */
	void Activate(bool bReset = false) override;
	/** Nothing is left to fade out, so the system completes at once. */
	void Deactivate() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	void CompleteSystem();

	UPROPERTY(EditAnywhere, Category = "Niagara")
	UNiagaraSystem* Asset;

	/** Seconds the system has run since it was activated. */
	float Age = 0.0f;
};
