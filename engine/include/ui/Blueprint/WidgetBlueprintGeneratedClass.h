// Widget trees of designer classes: the widgets every new user widget of the class is built with.
#pragma once

#include "CoreMinimal.h"
#include "Engine/BlueprintGeneratedClass.h"

class UWidget;

namespace UE::Designer
{
	/**
	 * Gives every user widget made of DesignerClass (a designer class of a user widget) a widget of WidgetClass
	 * named Name. With ParentName None it is the tree's root, of which there is one; otherwise it is added, in the
	 * order of these calls, to the panel named ParentName that an earlier call declared. Setup runs on the new
	 * widget once it sits in its parent, so it can lay out the widget's slot. A designer subclass without a tree
	 * of its own is built with its parent's. False, with the reason in LastError(), when the declaration cannot
	 * build.
	 */
	ENGINE_API bool AddWidget(UClass* DesignerClass, UClass* WidgetClass, FName Name, FName ParentName = NAME_None,
		TFunction<void(UWidget*)> Setup = {});
}
