// UUserWidget: a widget built from other widgets, usually by a designer.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "UserWidget.generated.h"

UCLASS(Abstract, editinlinenew, BlueprintType, Blueprintable)
class ENGINE_API UUserWidget : public UWidget
{
	GENERATED_BODY()
};
