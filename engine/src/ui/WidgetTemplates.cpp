#include "WidgetTemplates.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetBlueprintGeneratedClass.h"
#include "Blueprint/WidgetTree.h"
#include "Components/PanelWidget.h"

#include <unordered_map>
#include <vector>

namespace UE::UI::Private
{
	namespace
	{
		struct FWidgetTemplate
		{
			UClass* WidgetClass = nullptr;
			FName Name;
			FName ParentName;
			TFunction<void(UWidget*)> Setup;
		};

		using FTreeTemplate = std::vector<FWidgetTemplate>;

		// Classes live as long as the process, and so do the trees they declare.
		std::unordered_map<const UClass*, FTreeTemplate>& TreeTemplates()
		{
			static auto* Templates = new std::unordered_map<const UClass*, FTreeTemplate>();
			return *Templates;
		}

		const FTreeTemplate* FindTreeTemplate(const UClass* Class)
		{
			for (const UClass* Each = Class; Each; Each = Each->GetSuperClass())
			{
				const auto Found = TreeTemplates().find(Each);
				if (Found != TreeTemplates().end()) { return &Found->second; }
			}
			return nullptr;
		}

		const FWidgetTemplate* FindDeclared(const FTreeTemplate& Tree, FName Name)
		{
			for (const FWidgetTemplate& Each : Tree)
			{
				if (Each.Name == Name) { return &Each; }
			}
			return nullptr;
		}

		void BuildOne(UWidgetTree& Tree, const FWidgetTemplate& Template)
		{
			UWidget* Widget = Tree.ConstructWidget<UWidget>(Template.WidgetClass, Template.Name);
			if (!Widget) { return; }
			if (Template.ParentName.IsNone())
			{
				Tree.RootWidget = Widget;
			}
			else if (UPanelWidget* Parent = Tree.FindWidget<UPanelWidget>(Template.ParentName))
			{
				Parent->AddChild(Widget);
			}
			if (Template.Setup) { Template.Setup(Widget); }
		}

		FString CheckDesignerClass(const UClass* DesignerClass)
		{
			if (!DesignerClass || !DesignerClass->IsChildOf(UUserWidget::StaticClass()) || !DesignerClass->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
			{
				return FString::Printf(TEXT("%s is not a designer class of a user widget"), DesignerClass ? *DesignerClass->GetName() : TEXT("null"));
			}
			return FString();
		}

		FString CheckWidgetClass(const UClass* WidgetClass)
		{
			if (!WidgetClass || !WidgetClass->IsChildOf(UWidget::StaticClass()) || WidgetClass->HasAnyClassFlags(CLASS_Abstract))
			{
				return FString::Printf(TEXT("%s is not a widget class that can be made"), WidgetClass ? *WidgetClass->GetName() : TEXT("null"));
			}
			return FString();
		}

		FString CheckPlace(const FTreeTemplate& Tree, FName Name, FName ParentName)
		{
			if (Name.IsNone()) { return TEXT("a widget of the tree needs a name"); }
			if (FindDeclared(Tree, Name)) { return FString::Printf(TEXT("the tree already has a widget named %s"), *Name.ToString()); }
			if (ParentName.IsNone())
			{
				return Tree.empty() ? FString() : FString::Printf(TEXT("%s: the tree already has its root %s"), *Name.ToString(), *Tree.front().Name.ToString());
			}
			const FWidgetTemplate* Parent = FindDeclared(Tree, ParentName);
			if (!Parent || !Parent->WidgetClass->IsChildOf(UPanelWidget::StaticClass()))
			{
				return FString::Printf(TEXT("%s: no panel named %s was declared before it"), *Name.ToString(), *ParentName.ToString());
			}
			return FString();
		}
	}

	void BuildDesignerWidgetTree(UUserWidget& Widget)
	{
		const FTreeTemplate* Template = FindTreeTemplate(Widget.GetClass());
		if (!Template || !Widget.WidgetTree) { return; }
		for (const FWidgetTemplate& Each : *Template)
		{
			BuildOne(*Widget.WidgetTree, Each);
		}
	}
}

namespace UE::Designer
{
	bool AddWidget(UClass* DesignerClass, UClass* WidgetClass, FName Name, FName ParentName, TFunction<void(UWidget*)> Setup)
	{
		using namespace UE::UI::Private;
		ClearError();
		FString Problem = CheckDesignerClass(DesignerClass);
		if (Problem.IsEmpty()) { Problem = CheckWidgetClass(WidgetClass); }
		const auto Existing = TreeTemplates().find(DesignerClass);
		if (Problem.IsEmpty()) { Problem = CheckPlace(Existing == TreeTemplates().end() ? FTreeTemplate() : Existing->second, Name, ParentName); }
		if (!Problem.IsEmpty())
		{
			SetError(FString::Printf(TEXT("widget tree of %s: %s"), DesignerClass ? *DesignerClass->GetName() : TEXT("null"), *Problem));
			return false;
		}
		TreeTemplates()[DesignerClass].push_back(FWidgetTemplate{WidgetClass, Name, ParentName, std::move(Setup)});
		return true;
	}
}
