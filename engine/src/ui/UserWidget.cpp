#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

#include "GameViewport.h"
#include "WidgetTemplates.h"

DEFINE_LOG_CATEGORY_STATIC(LogUMG, Warning, All);

bool UUserWidget::Initialize()
{
	if (bInitialized)
	{
		return false;
	}
	bInitialized = true;
	WidgetTree = NewObject<UWidgetTree>(this, FName(TEXT("WidgetTree")));
	UE::UI::Private::BuildDesignerWidgetTree(*this);
	return true;
}

UWidget* UUserWidget::GetWidgetFromName(const FName& Name) const
{
	return WidgetTree ? WidgetTree->FindWidget(Name) : nullptr;
}

void UUserWidget::AddToViewport(int32 ZOrder)
{
	if (IsInViewport())
	{
		UE_LOG(LogUMG, Warning, "%s is already on screen", *GetName());
		return;
	}
	if (GetParent())
	{
		UE_LOG(LogUMG, Warning, "%s sits in a panel and cannot also go on screen", *GetName());
		return;
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		UE_LOG(LogUMG, Warning, "%s has no world to show it", *GetName());
		return;
	}
	UE::UI::Private::AddToScreen(*World, *this, ZOrder);
}

bool UUserWidget::IsInViewport() const
{
	return UE::UI::Private::IsOnScreen(*this);
}

void UUserWidget::RemoveFromParent()
{
	UE::UI::Private::RemoveFromScreen(*this);
	Super::RemoveFromParent();
}

FVector2D UUserWidget::ComputeDesiredSize() const
{
	return WidgetTree && WidgetTree->RootWidget ? WidgetTree->RootWidget->GetDesiredSize() : FVector2D::ZeroVector;
}

UUserWidget* UUserWidget::CreateInstanceInternal(UObject* Outer, UClass* UserWidgetClass, FName WidgetName)
{
	if (!Outer || !UserWidgetClass || !UserWidgetClass->IsChildOf(UUserWidget::StaticClass()) || UserWidgetClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UUserWidget* Widget = NewObject<UUserWidget>(Outer, UserWidgetClass, WidgetName);
	if (Widget)
	{
		Widget->Initialize();
	}
	return Widget;
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWidget& OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	// A widget's widgets belong to the tree of the user widget that holds it.
	UUserWidget* Holder = Cast<UUserWidget>(&OwningWidget);
	if (!Holder) { Holder = OwningWidget.GetTypedOuter<UUserWidget>(); }
	return Holder && Holder->WidgetTree ? CreateWidgetInstance(*Holder->WidgetTree, UserWidgetClass, WidgetName) : nullptr;
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWidgetTree& OwningWidgetTree, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	return CreateInstanceInternal(&OwningWidgetTree, UserWidgetClass.Get(), WidgetName);
}

UUserWidget* UUserWidget::CreateWidgetInstance(APlayerController& OwnerPC, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	return CreateInstanceInternal(OwnerPC.GetWorld(), UserWidgetClass.Get(), WidgetName);
}

UUserWidget* UUserWidget::CreateWidgetInstance(UGameInstance& GameInstance, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	return CreateInstanceInternal(GameInstance.GetWorld(), UserWidgetClass.Get(), WidgetName);
}

UUserWidget* UUserWidget::CreateWidgetInstance(UWorld& World, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName)
{
	return CreateInstanceInternal(&World, UserWidgetClass.Get(), WidgetName);
}
