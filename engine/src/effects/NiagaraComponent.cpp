#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogNiagara, Warning, All);

UNiagaraComponent::UNiagaraComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// Ticks only while active: activation turns the tick on, completion turns it off.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	bAutoActivate = true;
}

void UNiagaraComponent::SetAsset(UNiagaraSystem* InAsset)
{
	Asset = InAsset;
}

void UNiagaraComponent::Activate(bool bReset)
{
	if (!Asset)
	{
		UE_LOG(LogNiagara, Warning, "%s has no system asset to activate", *GetPathName());
		return;
	}
	if (IsActive() && !bReset) { return; }
	Age = 0.0f;
	Super::Activate(true);
}

void UNiagaraComponent::Deactivate()
{
	if (IsActive()) { CompleteSystem(); }
}

void UNiagaraComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!IsActive() || !Asset) { return; }
	Age += DeltaTime;
	if (!Asset->IsLooping() && Age >= Asset->Duration) { CompleteSystem(); }
}

void UNiagaraComponent::CompleteSystem()
{
	// Inactive before anyone hears of it, so a handler that deactivates again does not complete twice.
	Super::Deactivate();
	OnSystemFinished.Broadcast(this);
	if (bAutoDestroy && !IsBeingDestroyed()) { DestroyComponent(); }
}
