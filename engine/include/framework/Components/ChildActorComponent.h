// UChildActorComponent: spawns an actor of a class when registered, keeps it attached, destroys it with itself.
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ChildActorComponent.generated.h"

UCLASS(ClassGroup = Utility, MinimalAPI)
class UChildActorComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	/** Replaces the child actor with one of the new class when registered. */
	ENGINE_API void SetChildActorClass(TSubclassOf<AActor> InClass);
	TSubclassOf<AActor> GetChildActorClass() const { return ChildActorClass; }
	AActor* GetChildActor() const { return ChildActor; }
	ENGINE_API void CreateChildActor();
	ENGINE_API void DestroyChildActor();

	ENGINE_API void DestroyComponent(bool bPromoteChildren = false) override;

protected:
	ENGINE_API void OnRegister() override;
	ENGINE_API void OnUnregister() override;
	ENGINE_API void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditAnywhere)
	TSubclassOf<AActor> ChildActorClass;

	UPROPERTY(BlueprintReadOnly)
	AActor* ChildActor;
};
