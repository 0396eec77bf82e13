// The widget trees designer classes declare, and building a user widget's tree from its class's.
#pragma once

#include "CoreMinimal.h"

class UUserWidget;

namespace UE::UI::Private
{
	/** Fills Widget's tree from the nearest class of its class chain that declares one; nothing when none does. */
	void BuildDesignerWidgetTree(UUserWidget& Widget);
}
