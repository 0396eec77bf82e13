// UUserWidget: a widget built from other widgets, usually by a designer.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Templates/Casts.h"
#include "UserWidget.generated.h"

class APlayerController;
class UGameInstance;
class UWidgetTree;
class UWorld;

UCLASS(Abstract, editinlinenew, BlueprintType, Blueprintable)
class ENGINE_API UUserWidget : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient, DuplicateTransient)
	UWidgetTree* WidgetTree;

	/** Builds the widget tree from the designer class's tree; later calls do nothing and return false. */
	virtual bool Initialize();

	/** The widget of this widget's tree named Name, or null. */
	UFUNCTION(BlueprintCallable, Category = Widget)
	UWidget* GetWidgetFromName(const FName& Name) const;

	/**
	 * Puts the widget on its world's screen, filling it; a higher ZOrder draws on top, and at equal ZOrder the
	 * widget added later. Nothing happens when it is already on screen or sits in a panel.
	 */
	UFUNCTION(BlueprintCallable, Category = "User Interface|Viewport")
	void AddToViewport(int32 ZOrder = 0);

	UFUNCTION(BlueprintCallable, Category = "User Interface|Viewport")
	bool IsInViewport() const;

	/** Takes the widget off the screen, or out of its parent panel. */
	void RemoveFromParent() override;

	/**
	 * The widget is made inside the owner's world and goes with it. Null for a null or abstract class, a class that
	 * is not a user widget, or an owner without a world.
	 */
	static UUserWidget* CreateWidgetInstance(UWidget& OwningWidget, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(UWidgetTree& OwningWidgetTree, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(APlayerController& OwnerPC, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(UGameInstance& GameInstance, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);
	static UUserWidget* CreateWidgetInstance(UWorld& World, TSubclassOf<UUserWidget> UserWidgetClass, FName WidgetName);

protected:
	FVector2D ComputeDesiredSize() const override;

private:
	static UUserWidget* CreateInstanceInternal(UObject* Outer, UClass* UserWidgetClass, FName WidgetName);

	bool bInitialized = false;
};

/** Creates and initialises a user widget of UserWidgetClass for OwningObject (a world, player controller, game instance or widget). */
template <typename WidgetT = UUserWidget, typename OwnerT = UObject>
WidgetT* CreateWidget(OwnerT* OwningObject, TSubclassOf<UUserWidget> UserWidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
{
	static_assert(std::is_base_of_v<UUserWidget, WidgetT>, "CreateWidget makes user widgets only");
	return OwningObject ? Cast<WidgetT>(UUserWidget::CreateWidgetInstance(*OwningObject, UserWidgetClass, WidgetName)) : nullptr;
}
