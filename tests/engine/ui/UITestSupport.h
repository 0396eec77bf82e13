// What the widget tests share: a designer widget class with a canvas root, a widget of it on screen, and lookups.
#pragma once

#include "engine/framework/FrameworkTestWorld.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetBlueprintGeneratedClass.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "StandIn/Viewport.h"
#include "UObject/UObjectGlobals.h"

namespace UITest
{
	inline const TCHAR* const TestPackage = TEXT("/Game/Tests");

	/** WBP_CanvasOnly: a root canvas named "Canvas" and nothing in it. */
	inline UClass* CanvasWidgetClass()
	{
		static UClass* Class = [] {
			UClass* Made = UE::Designer::CreateClass(TEXT("WBP_CanvasOnly"), UUserWidget::StaticClass(), TestPackage);
			UE::Designer::AddWidget(Made, UCanvasPanel::StaticClass(), FName(TEXT("Canvas")));
			return Made;
		}();
		return Class;
	}

	struct FScreenCanvas
	{
		UUserWidget* Widget = nullptr;
		UCanvasPanel* Canvas = nullptr;
	};

	inline FScreenCanvas ShowCanvas(UWorld* World, int32 ZOrder = 0)
	{
		FScreenCanvas Shown;
		Shown.Widget = CreateWidget(World, CanvasWidgetClass());
		Shown.Canvas = Shown.Widget ? Cast<UCanvasPanel>(Shown.Widget->GetWidgetFromName(FName(TEXT("Canvas")))) : nullptr;
		if (Shown.Widget) { Shown.Widget->AddToViewport(ZOrder); }
		return Shown;
	}

	/** A new image in Canvas at Position with Size, anchored at the canvas's top left. */
	inline UImage* AddImage(UCanvasPanel* Canvas, FVector2D Position, FVector2D Size)
	{
		UImage* Image = NewObject<UImage>(Canvas);
		UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Image);
		Slot->SetPosition(Position);
		Slot->SetSize(Size);
		return Image;
	}

	inline const UE::StandIn::FArrangedWidget* FindArranged(const TArray<UE::StandIn::FArrangedWidget>& Arranged, const UWidget* Widget)
	{
		for (const UE::StandIn::FArrangedWidget& Each : Arranged)
		{
			if (Each.Widget == Widget) { return &Each; }
		}
		return nullptr;
	}

	/** Where Widget comes in the draw order of Arranged; INDEX_NONE when it is not drawn. */
	inline int32 DrawIndexOf(const TArray<UE::StandIn::FArrangedWidget>& Arranged, const UWidget* Widget)
	{
		return Arranged.IndexOfByPredicate([Widget](const UE::StandIn::FArrangedWidget& Each) { return Each.Widget == Widget; });
	}
}
