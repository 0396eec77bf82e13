#include "engine/ui/UITestSupport.h"

#include "Blueprint/WidgetTree.h"
#include "Engine/GameInstance.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

using namespace FrameworkTest;
using namespace UITest;

namespace
{
	const TCHAR* const PanelClassPath = TEXT("WidgetBlueprint'/Game/Tests/WBP_Panel.WBP_Panel_C'");
	constexpr float MarkerX = 40.0f;

	// WBP_Panel: a root canvas "Canvas" holding a canvas "Inner" (with an image "Marker" placed by its setup) and an
	// image "Frame".
	UClass* PanelWidgetClass()
	{
		static UClass* Class = [] {
			UClass* Made = UE::Designer::CreateClass(TEXT("WBP_Panel"), UUserWidget::StaticClass(), TestPackage);
			UE::Designer::AddWidget(Made, UCanvasPanel::StaticClass(), FName(TEXT("Canvas")));
			UE::Designer::AddWidget(Made, UCanvasPanel::StaticClass(), FName(TEXT("Inner")), FName(TEXT("Canvas")));
			UE::Designer::AddWidget(Made, UImage::StaticClass(), FName(TEXT("Frame")), FName(TEXT("Canvas")));
			UE::Designer::AddWidget(Made, UImage::StaticClass(), FName(TEXT("Marker")), FName(TEXT("Inner")), [](UWidget* Marker) {
				if (UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Marker->Slot)) { Slot->SetPosition(FVector2D(MarkerX, 0.0)); }
			});
			return Made;
		}();
		return Class;
	}

	UWidget* Named(UUserWidget* Widget, const TCHAR* Name)
	{
		return Widget->GetWidgetFromName(FName(Name));
	}
}

TEST(UserWidgets, TreeOfAClassLoadedByPathHasItsNamedCanvas)
{
	FTestWorld W;
	PanelWidgetClass();
	UClass* Loaded = LoadClass<UUserWidget>(nullptr, PanelClassPath);
	ASSERT_EQ(Loaded, PanelWidgetClass());

	UUserWidget* Widget = CreateWidget(W.World, Loaded);
	ASSERT_NE(Widget, nullptr);
	EXPECT_EQ(Widget->GetClass(), Loaded);
	EXPECT_EQ(Widget->GetWorld(), W.World);

	UCanvasPanel* Canvas = Cast<UCanvasPanel>(Named(Widget, TEXT("Canvas")));
	ASSERT_NE(Canvas, nullptr);
	EXPECT_EQ(Widget->WidgetTree->RootWidget, Canvas);
	EXPECT_EQ(Canvas->GetParent(), nullptr);
	ASSERT_EQ(Canvas->GetChildrenCount(), 2);
	EXPECT_EQ(Canvas->GetChildAt(0), Named(Widget, TEXT("Inner")));
	EXPECT_EQ(Canvas->GetChildAt(1), Named(Widget, TEXT("Frame")));
	EXPECT_TRUE(Named(Widget, TEXT("Frame"))->IsA<UImage>());

	// Found below the root's own children, and laid out by the designer's setup.
	UWidget* Marker = Named(Widget, TEXT("Marker"));
	ASSERT_NE(Marker, nullptr);
	EXPECT_EQ(Marker->GetParent(), Named(Widget, TEXT("Inner")));
	EXPECT_EQ(Cast<UCanvasPanelSlot>(Marker->Slot)->GetPosition(), FVector2D(MarkerX, 0.0));
	EXPECT_EQ(Named(Widget, TEXT("Missing")), nullptr);

	// Each widget gets a tree of its own.
	UUserWidget* Second = CreateWidget(W.World, Loaded);
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(Named(Second, TEXT("Canvas")), Canvas);
	EXPECT_EQ(Cast<UCanvasPanel>(Named(Second, TEXT("Canvas")))->GetChildrenCount(), 2);
	EXPECT_FALSE(Widget->IsInViewport());
}

TEST(UserWidgets, ChildrenAddedAtRunTimeAreFoundByNameAndInitializeRunsOnce)
{
	FTestWorld W;
	UUserWidget* Widget = CreateWidget(W.World, PanelWidgetClass());
	ASSERT_NE(Widget, nullptr);
	UCanvasPanel* Canvas = Cast<UCanvasPanel>(Named(Widget, TEXT("Canvas")));
	UImage* Added = NewObject<UImage>(Canvas, FName(TEXT("AddedLater")));
	Canvas->AddChildToCanvas(Added);
	EXPECT_EQ(Named(Widget, TEXT("AddedLater")), Added);

	UWidgetTree* Tree = Widget->WidgetTree;
	EXPECT_FALSE(Widget->Initialize());
	EXPECT_EQ(Widget->WidgetTree, Tree);
	EXPECT_EQ(Named(Widget, TEXT("AddedLater")), Added);
}

TEST(UserWidgets, NoWidgetForAMissingAbstractOrForeignClassOrAnOwnerWithoutAWorld)
{
	FTestWorld W;
	struct FCase { const char* What; UClass* Class; };
	const FCase Cases[] = {
		{"null class", nullptr},
		{"class path that loads nothing", LoadClass<UUserWidget>(nullptr, TEXT("WidgetBlueprint'/Game/Tests/WBP_Nothing.WBP_Nothing_C'"))},
		{"abstract native class", UUserWidget::StaticClass()},
		{"not a user widget", UCanvasPanel::StaticClass()},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(CreateWidget(W.World, Case.Class), nullptr) << Case.What;
	}
	EXPECT_EQ(CreateWidget(static_cast<UWorld*>(nullptr), PanelWidgetClass()), nullptr);

	UGameInstance* Detached = NewObject<UGameInstance>(GetTransientPackage());
	EXPECT_EQ(CreateWidget(Detached, PanelWidgetClass()), nullptr);
	Detached->MarkAsGarbage();
}

TEST(UserWidgets, OwnersPlaceTheWidgetInTheirWorldAndItGoesWithIt)
{
	TWeakObjectPtr<UUserWidget> FromWorld;
	TWeakObjectPtr<UUserWidget> Nested;
	{
		FTestWorld W;
		APlayerController* Controller = UGameplayStatics::GetPlayerController(W.World, 0);
		ASSERT_NE(Controller, nullptr);
		UUserWidget* FromController = CreateWidget(Controller, PanelWidgetClass());
		UUserWidget* FromInstance = CreateWidget(W.World->GetGameInstance(), PanelWidgetClass());
		ASSERT_NE(FromController, nullptr);
		ASSERT_NE(FromInstance, nullptr);
		EXPECT_EQ(FromController->GetWorld(), W.World);
		EXPECT_EQ(FromInstance->GetWorld(), W.World);

		// A widget made for a widget belongs to the tree of the user widget that holds it.
		UUserWidget* Holder = CreateWidget(W.World, PanelWidgetClass());
		UUserWidget* Inside = CreateWidget(Named(Holder, TEXT("Frame")), PanelWidgetClass());
		ASSERT_NE(Inside, nullptr);
		EXPECT_EQ(Inside->GetOuter(), Holder->WidgetTree);
		EXPECT_NE(Named(Inside, TEXT("Canvas")), nullptr);

		FromWorld = CreateWidget(W.World, PanelWidgetClass());
		FromWorld->AddToViewport();
		Nested = Inside;
		EXPECT_TRUE(FromWorld.IsValid());
	}
	EXPECT_FALSE(FromWorld.IsValid());
	EXPECT_FALSE(Nested.IsValid());
}

TEST(UserWidgets, DesignerSubclassWithoutATreeOfItsOwnIsBuiltWithItsParents)
{
	FTestWorld W;
	static UClass* Child = UE::Designer::CreateClass(TEXT("WBP_PanelChild"), PanelWidgetClass(), TestPackage);
	UUserWidget* Widget = CreateWidget(W.World, Child);
	ASSERT_NE(Widget, nullptr);
	EXPECT_NE(Cast<UCanvasPanel>(Named(Widget, TEXT("Canvas"))), nullptr);
	EXPECT_NE(Named(Widget, TEXT("Marker")), nullptr);
}

TEST(UserWidgets, TreeDeclarationsThatCannotBuildAreRefusedWithAReason)
{
	static UClass* Tree = [] {
		UClass* Made = UE::Designer::CreateClass(TEXT("WBP_Refusals"), UUserWidget::StaticClass(), TestPackage);
		UE::Designer::AddWidget(Made, UCanvasPanel::StaticClass(), FName(TEXT("Canvas")));
		UE::Designer::AddWidget(Made, UImage::StaticClass(), FName(TEXT("Icon")), FName(TEXT("Canvas")));
		return Made;
	}();
	struct FCase { const char* What; UClass* Designer; UClass* Widget; const TCHAR* Name; const TCHAR* Parent; };
	const FCase Cases[] = {
		{"native class", UUserWidget::StaticClass(), UImage::StaticClass(), TEXT("A"), TEXT("")},
		{"not a user widget class", UE::Designer::CreateClass(TEXT("BP_NotAWidget"), AActor::StaticClass(), TestPackage), UImage::StaticClass(), TEXT("A"), TEXT("")},
		{"abstract widget class", Tree, UPanelWidget::StaticClass(), TEXT("A"), TEXT("Canvas")},
		{"not a widget class", Tree, AActor::StaticClass(), TEXT("A"), TEXT("Canvas")},
		{"no name", Tree, UImage::StaticClass(), TEXT(""), TEXT("Canvas")},
		{"name taken", Tree, UImage::StaticClass(), TEXT("Icon"), TEXT("Canvas")},
		{"second root", Tree, UCanvasPanel::StaticClass(), TEXT("Other"), TEXT("")},
		{"parent not declared", Tree, UImage::StaticClass(), TEXT("A"), TEXT("Later")},
		{"parent is not a panel", Tree, UImage::StaticClass(), TEXT("A"), TEXT("Icon")},
	};
	for (const FCase& Case : Cases)
	{
		const FName Parent = *Case.Parent ? FName(Case.Parent) : NAME_None;
		const FName Name = *Case.Name ? FName(Case.Name) : NAME_None;
		EXPECT_FALSE(UE::Designer::AddWidget(Case.Designer, Case.Widget, Name, Parent)) << Case.What;
		EXPECT_FALSE(UE::Designer::LastError().IsEmpty()) << Case.What;
	}

	FTestWorld W;
	UUserWidget* Widget = CreateWidget(W.World, Tree);
	ASSERT_NE(Widget, nullptr);
	TArray<UWidget*> All;
	Widget->WidgetTree->GetAllWidgets(All);
	ASSERT_EQ(All.Num(), 2);
	EXPECT_EQ(All[0]->GetFName(), FName(TEXT("Canvas")));
	EXPECT_EQ(All[1]->GetFName(), FName(TEXT("Icon")));
}
