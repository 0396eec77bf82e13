// UWidgetTree: the widgets a user widget is made of, under one root.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/Casts.h"
#include "Components/Widget.h"
#include "WidgetTree.generated.h"

UCLASS()
class ENGINE_API UWidgetTree : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(Instanced)
	UWidget* RootWidget;

	/** The first widget named Name, the root first and then down through the panels in child order; or null. */
	UWidget* FindWidget(const FName& Name) const;
	template <typename WidgetT>
	WidgetT* FindWidget(const FName& Name) const { return Cast<WidgetT>(FindWidget(Name)); }

	/** The root and every widget below it, parents before their children. */
	void GetAllWidgets(TArray<UWidget*>& Widgets) const;
	void ForEachWidget(const TFunction<void(UWidget*)>& Predicate) const;

	/** A new widget of WidgetClass in this tree, not yet placed in any panel. */
	template <typename WidgetT>
	WidgetT* ConstructWidget(TSubclassOf<UWidget> WidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
	{
		return Cast<WidgetT>(ConstructWidgetOfClass(WidgetClass, WidgetName));
	}

private:
	UWidget* ConstructWidgetOfClass(UClass* WidgetClass, FName WidgetName);
};
