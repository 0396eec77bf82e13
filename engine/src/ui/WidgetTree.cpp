#include "Blueprint/WidgetTree.h"
#include "Blueprint/UserWidget.h"
#include "Components/PanelWidget.h"

namespace
{
	void VisitWidgetAndChildren(UWidget* Widget, const TFunction<void(UWidget*)>& Predicate)
	{
		if (!Widget)
		{
			return;
		}
		Predicate(Widget);
		if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
		{
			for (int32 Index = 0; Index < Panel->GetChildrenCount(); ++Index)
			{
				VisitWidgetAndChildren(Panel->GetChildAt(Index), Predicate);
			}
		}
	}
}

void UWidgetTree::ForEachWidget(const TFunction<void(UWidget*)>& Predicate) const
{
	VisitWidgetAndChildren(RootWidget, Predicate);
}

void UWidgetTree::GetAllWidgets(TArray<UWidget*>& Widgets) const
{
	ForEachWidget([&Widgets](UWidget* Widget) { Widgets.Add(Widget); });
}

UWidget* UWidgetTree::FindWidget(const FName& Name) const
{
	UWidget* Found = nullptr;
	ForEachWidget([&Found, &Name](UWidget* Widget) {
		if (!Found && Widget->GetFName() == Name) { Found = Widget; }
	});
	return Found;
}

UWidget* UWidgetTree::ConstructWidgetOfClass(UClass* WidgetClass, FName WidgetName)
{
	if (WidgetClass && WidgetClass->IsChildOf(UUserWidget::StaticClass()))
	{
		return UUserWidget::CreateWidgetInstance(*this, WidgetClass, WidgetName);
	}
	return NewObject<UWidget>(this, WidgetClass, WidgetName);
}
