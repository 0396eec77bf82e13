// Component templates of designer classes: components every new actor of the class gets.
#pragma once

#include "CoreMinimal.h"
#include "Engine/BlueprintGeneratedClass.h"

class UActorComponent;

namespace UE::Designer
{
	/**
	 * Gives every new actor of DesignerClass a component of ComponentClass named Name, made after the native
	 * components. A scene component attaches to AttachParentName (a component of the actor) or, when that is None,
	 * to the root; it becomes the root when the actor has none. Setup runs on the new component.
	 */
	ENGINE_API bool AddComponent(UClass* DesignerClass, UClass* ComponentClass, FName Name, FName AttachParentName = NAME_None,
		TFunction<void(UActorComponent*)> Setup = {});
}
