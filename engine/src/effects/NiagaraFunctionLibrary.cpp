#include "NiagaraFunctionLibrary.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"

namespace
{
	/** A world no local player views renders no effects. */
	bool IsPreCulled(const UWorld* World)
	{
		return World->GetFirstLocalPlayerFromController() == nullptr;
	}

	UNiagaraComponent* CreateSystemComponent(UWorld* World, UNiagaraSystem* SystemTemplate, bool bAutoDestroy)
	{
		AWorldSettings* Settings = World->GetWorldSettings();
		if (!Settings) { return nullptr; }
		UNiagaraComponent* Component = NewObject<UNiagaraComponent>(Settings);
		Component->SetAutoDestroy(bAutoDestroy);
		Component->SetAsset(SystemTemplate);
		// Activation is the caller's to ask for, not registration's.
		Component->SetAutoActivate(false);
		return Component;
	}
}

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAtLocation(const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location,
	FRotator Rotation, FVector Scale, bool bAutoDestroy, bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck)
{
	if (!SystemTemplate || !GEngine) { return nullptr; }
	UWorld* World = GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull);
	if (!World || World->IsTearingDown() || (bPreCullCheck && IsPreCulled(World))) { return nullptr; }
	UNiagaraComponent* Component = CreateSystemComponent(World, SystemTemplate, bAutoDestroy);
	if (!Component) { return nullptr; }
	Component->SetAbsolute(true, true, true);
	Component->SetWorldLocationAndRotation(Location, Rotation);
	Component->SetWorldScale3D(Scale);
	Component->RegisterComponentWithWorld(World);
	if (bAutoActivate) { Component->Activate(true); }
	return Component;
}
