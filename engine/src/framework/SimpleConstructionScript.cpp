/*
 * Adds a component template to an actor class. AddComponent checks both classes, reporting a bad
 * one through the error text and a false result, then registers an initializer that creates the
 * component on the actor it is given. A parent is looked up by name among the components the actor
 * already owns, so it has to exist before its child's initializer runs.
 */
#include "Engine/SimpleConstructionScript.h"
#include "GameFramework/Actor.h"
#include "Components/SceneComponent.h"

namespace UE::Designer
{
	bool AddComponent(UClass* DesignerClass, UClass* ComponentClass, FName Name, FName AttachParentName, TFunction<void(UActorComponent*)> Setup)
	{
		ClearError();
		if (!DesignerClass || !DesignerClass->IsChildOf(AActor::StaticClass()))
		{
			SetError(FString::Printf(TEXT("component template %s: %s is not an actor class"), *Name.ToString(), DesignerClass ? *DesignerClass->GetName() : TEXT("null")));
			return false;
		}
		if (!ComponentClass || !ComponentClass->IsChildOf(UActorComponent::StaticClass()) || ComponentClass->HasAnyClassFlags(CLASS_Abstract))
		{
			SetError(FString::Printf(TEXT("component template %s on %s: %s is not a component class that can be made"), *Name.ToString(),
				*DesignerClass->GetName(), ComponentClass ? *ComponentClass->GetName() : TEXT("null")));
			return false;
		}
		// Captures by value, since the initializer can run after this call has returned.
		AddInitializer(DesignerClass, [ComponentClass, Name, AttachParentName, Setup](UObject* Object) {
			AActor* Actor = Cast<AActor>(Object);
			if (!Actor) { return; }
			UActorComponent* Component = NewObject<UActorComponent>(Actor, ComponentClass, Name);
			if (!Component) { return; }
			if (USceneComponent* Scene = Cast<USceneComponent>(Component))
			{
				USceneComponent* Parent = nullptr;
				if (!AttachParentName.IsNone())
				{
					for (UActorComponent* Existing : Actor->GetOwnedComponents())
					{
						if (Existing != Scene && Existing->GetFName() == AttachParentName) { Parent = Cast<USceneComponent>(Existing); break; }
					}
				}
				// An unknown parent name, or one that is not a scene component, falls back to the
				// root. If there is no root yet, this component becomes it.
				if (!Parent) { Parent = Actor->GetRootComponent(); }
				if (Parent) { Scene->SetupAttachment(Parent); }
				else { Actor->SetRootComponent(Scene); }
			}
			if (Setup) { Setup(Component); }
		});
		return true;
	}
}
