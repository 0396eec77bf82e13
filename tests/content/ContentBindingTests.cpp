// Content reaches the game only by name: a name that does not resolve (a member renamed on either side) stops the
// program as the binding is made, naming the class and the member, instead of leaving the level to run without it.
#include "ContentSupport.h"
#include "DesignerContent.h"

#include "Components/SceneComponent.h"
#include "Engine/GameInstance.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>
#include <functional>

using namespace TolvaneContent;

namespace
{
	struct FBindingCase
	{
		const char* Name;
		std::function<void()> Bind;
		/** What the program says as it stops. */
		const char* Message;
	};

	UClass* BallClass()
	{
		RegisterDesignerContent();
		return RequireDesignerClass(TEXT("BP_Ball"));
	}

	UObject* NewGameInstance()
	{
		return NewObject<UGameInstance>(nullptr, GameInstanceClass());
	}
}

TEST(ContentBindingDeathTest, ANameThatDoesNotResolveStopsTheProgramNamingTheClassAndTheMember)
{
	const FBindingCase Cases[] = {
		{"a renamed default", [] { BindDefault(BallClass(), TEXT("carreauu"), false); },
			"binding BP_Ball_C\\.carreauu did not resolve: class BP_Ball_C has no property 'carreauu'"},
		{"a renamed value of a placed object", [] { BindValue(NewGameInstance(), TEXT("versusMod"), 1); },
			"binding BP_CustomGameInstance_C\\.versusMod did not resolve: class BP_CustomGameInstance_C has no property 'versusMod'"},
		{"a renamed value read back", [] { ReadValue<int32>(NewGameInstance(), TEXT("gameModeChoise")); },
			"binding BP_CustomGameInstance_C\\.gameModeChoise did not resolve: class BP_CustomGameInstance_C has no property 'gameModeChoise'"},
		{"a member read as another type", [] { ReadValue<UObject*>(NewGameInstance(), TEXT("gameModeChoice")); },
			"binding BP_CustomGameInstance_C\\.gameModeChoice did not resolve: .*'gameModeChoice'.* cannot be read as the requested type"},
		{"a value of another type", [] { BindValue(NewGameInstance(), TEXT("gameModeChoice"), static_cast<UObject*>(nullptr)); },
			"binding BP_CustomGameInstance_C\\.gameModeChoice did not resolve: .*value does not fit 'gameModeChoice'"},
		{"a renamed function", [] { BindCall(NewGameInstance(), TEXT("SetScoreHUDs")); },
			"binding BP_CustomGameInstance_C\\.SetScoreHUDs did not resolve: class BP_CustomGameInstance_C has no function 'SetScoreHUDs'"},
		{"a function called with the wrong arguments", [] { BindCall(NewGameInstance(), TEXT("SetScoreHUD"), 3); },
			"binding BP_CustomGameInstance_C\\.SetScoreHUD did not resolve: .*SetScoreHUD takes 0 arguments, given 1"},
		{"a renamed designer event", [] { BindEvent<>(BallClass(), TEXT("StopAnimScores"), [](UObject*) {}); },
			"binding BP_Ball_C\\.StopAnimScores did not resolve: class BP_Ball_C has no function 'StopAnimScores'"},
		{"an event implemented with other parameters", [] { BindEvent<>(BallClass(), TEXT("PlaySFX"), [](UObject*) {}); },
			"binding BP_Ball_C\\.PlaySFX did not resolve: .*PlaySFX takes 1 parameters, the implementation 0"},
		{"a component of a class that is none", [] { BindComponent(BallClass(), AActor::StaticClass(), TEXT("Probe")); },
			"binding BP_Ball_C\\.Probe did not resolve: component template Probe on BP_Ball_C"},
		{"a member of an object that is not there", [] { BindValue(static_cast<UObject*>(nullptr), TEXT("teamManager"), 0); },
			"binding None\\.teamManager did not resolve: there is nothing to bind on"},
		{"a renamed native class", [] { NativeClass(TEXT("Bal")); }, "native class Bal is not registered"},
		{"a renamed designer class", [] { RegisterDesignerContent(); RequireDesignerClass(TEXT("BP_Bal")); },
			"designer class BP_Bal is not registered"},
	};
	for (const FBindingCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_DEATH(Case.Bind(), Case.Message);
	}
}

TEST(ContentBinding, ANameThatResolvesBindsWhatItNames)
{
	RegisterDesignerContent();
	UObject* GameInstance = NewGameInstance();
	BindValue(GameInstance, TEXT("versusMode"), 2);
	EXPECT_EQ(ReadValue<int32>(GameInstance, TEXT("versusMode")), 2);

	UClass* Probe = MakeDesignerClass(TEXT("BP_BindingProbe"), NativeClass(TEXT("CustomGameInstance")));
	BindDefault(Probe, TEXT("gameModeChoice"), 1);
	EXPECT_EQ(ReadValue<int32>(NewObject<UGameInstance>(nullptr, Probe), TEXT("gameModeChoice")), 1);
	EXPECT_EQ(RequireDesignerClass(TEXT("BP_BindingProbe")), Probe);
}
