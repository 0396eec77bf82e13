// The game module's registration with the engine: classes, enums, functions and designer events by name.
#include "CoreMinimal.h"
#include "StandIn/Objects.h"
#include "Misc/App.h"
#include "Modules/ModuleManager.h"
#include "match/CommonGameMode.h"
#include "match/TeamManager.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{
	// Registration is deferred, so pending classes are processed before the lookup. A class found
	// outside the game's package gives null, which keeps an engine class of the same name from
	// passing for the game's. TEXT is applied to a variable here, which compiles only where the
	// macro passes its argument through unchanged.
	UClass* GameClass(const char* Name)
	{
		ProcessNewlyLoadedUObjects();
		UClass* Class = UE::StandIn::FindFirstClassByName(TEXT(Name));
		return (Class && Class->GetOuter() && Class->GetOuter()->GetName() == "/Script/Tolvane") ? Class : nullptr;
	}

	// Splits a class's own functions into designer events and the rest, so the two counts together
	// make up all it declares. Inherited functions are not included.
	int32 CountFunctions(UClass* Class, bool bEvents)
	{
		int32 Count = 0;
		for (UFunction* F : Class->GetOwnFunctions())
		{
			if (F->HasAnyFunctionFlags(FUNC_BlueprintEvent) == bEvents) { ++Count; }
		}
		return Count;
	}

	// Looks only at what the class itself declares and gives null otherwise, while
	// FindFunctionByName also searches the parents. Tests rely on that difference to tell an
	// inherited function from a redeclared one.
	UFunction* OwnFunction(UClass* Class, const char* Name)
	{
		for (UFunction* F : Class->GetOwnFunctions())
		{
			if (F->GetName() == Name) { return F; }
		}
		return nullptr;
	}

	// Gives one "type name" string per parameter in declaration order, for example "int32 _index".
	// A const value or a reference does not show in the text, so tests check those through the
	// property flags.
	std::vector<std::string> ParamRecord(const UFunction* F)
	{
		std::vector<std::string> Out;
		for (FProperty* P : F->Params) { Out.push_back(std::string(*P->GetCPPType()) + " " + *P->GetName()); }
		return Out;
	}
}

TEST(GameRegistration, ModuleIsThePrimaryGameModuleOfTheProject)
{
	EXPECT_STREQ(FApp::GetProjectName(), "Tolvane");
	EXPECT_STREQ(FApp::GetBuildTargetName(), "Tolvane");
	FModuleManager& Modules = FModuleManager::Get();
	ASSERT_TRUE(Modules.IsModuleRegistered(FName(TEXT("Tolvane"))));
	IModuleInterface* Module = Modules.LoadModule(FName(TEXT("Tolvane")));
	ASSERT_NE(Module, nullptr);
	EXPECT_TRUE(Module->IsGameModule());
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());
	// Loading again must hand back the same instance and not start the module a second time.
	EXPECT_EQ(Modules.LoadModule(FName(TEXT("Tolvane"))), Module);
}

// Checks both directions: each row must match a registered class, and the game's package must hold
// no class without a row. Adding a class, property or function therefore means updating the table.
TEST(GameRegistration, ClassesMatchTheClassTable)
{
	constexpr EClassFlags Config = CLASS_Config, Transient = CLASS_Transient, NotPlaceable = CLASS_NotPlaceable,
		Instanced = CLASS_DefaultToInstanced, None = CLASS_None;
	// The flags a class may carry by inheritance or by a specifier; every game class adds Native and RequiredAPI.
	constexpr EClassFlags Watched = CLASS_Native | CLASS_RequiredAPI | CLASS_Config | CLASS_Transient | CLASS_NotPlaceable
		| CLASS_DefaultToInstanced | CLASS_Abstract | CLASS_Interface | CLASS_Deprecated | CLASS_EditInlineNew;
	// Flags holds only what differs between classes; the two flags shared by the whole table are
	// added at the comparison. Props, Funcs and Events count the class's own members, so
	// GM_Tolvane's 13 properties leave out the 8 of CommonGameMode.
	struct FRow { const char* Name; const char* Native; const char* Super; const char* ConfigName; EClassFlags Flags; int32 Props, Funcs, Events; };
	const FRow Rows[] = {
		{"CommonGameMode", "ACommonGameMode", "GameModeBase", "Game", Config | Transient | NotPlaceable, 8, 1, 0},
		{"GM_Tolvane", "AGM_Tolvane", "CommonGameMode", "Game", Config | Transient | NotPlaceable, 13, 3, 2},
		{"GM_Curling", "AGM_Curling", "CommonGameMode", "Game", Config | Transient | NotPlaceable, 18, 3, 2},
		{"GM_Skeeball", "AGM_Skeeball", "CommonGameMode", "Game", Config | Transient | NotPlaceable, 11, 4, 2},
		{"TolvaneGameModeBase", "ATolvaneGameModeBase", "GameModeBase", "Game", Config | Transient | NotPlaceable, 0, 0, 0},
		{"CustomGameInstance", "UCustomGameInstance", "GameInstance", "Game", Transient, 11, 1, 5},
		{"Team", "UTeam", "Object", "Engine", None, 4, 1, 0},
		{"TeamManager", "ATeamManager", "Actor", "Engine", Config, 8, 5, 0},
		{"TextDistance", "ATextDistance", "Actor", "Engine", Config, 0, 0, 0},
		{"PetanqueCharacter", "APetanqueCharacter", "Character", "Game", Config, 43, 4, 2},
		{"Ball", "ABall", "Actor", "Engine", Config, 11, 1, 4},
		{"Cochonet", "ACochonet", "Actor", "Engine", Config, 3, 0, 2},
		{"PetanqueTerrain", "APetanqueTerrain", "Actor", "Engine", Config, 8, 1, 2},
		{"CustomCharacter", "ACustomCharacter", "Actor", "Engine", Config, 10, 5, 0},
		{"TerrainCameraSystemComponent", "UTerrainCameraSystemComponent", "ActorComponent", "Engine", Config | Instanced, 16, 12, 0},
		{"CameraFollow", "ACameraFollow", "CineCameraActor", "Engine", Config, 0, 1, 0},
		{"IntroCamera", "AIntroCamera", "CameraActor", "Engine", Config, 0, 0, 0},
		{"IntroCineCamera", "AIntroCineCamera", "CineCameraActor", "Engine", Config, 0, 0, 0},
		{"IntroCameraSystem", "AIntroCameraSystem", "Actor", "Engine", Config, 1, 0, 0},
		{"SoundEmitter", "USoundEmitter", "SceneComponent", "Engine", Config | Instanced, 3, 4, 0},
	};
	std::set<std::string> Seen;
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		UClass* Class = GameClass(Row.Name);
		// A missing class ends the whole test here, because everything below reads it.
		ASSERT_NE(Class, nullptr);
		Seen.insert(Row.Name);
		// The native name keeps the A or U prefix that the registered name drops.
		EXPECT_EQ(std::string(*Class->CppName), Row.Native);
		ASSERT_NE(Class->GetSuperClass(), nullptr);
		EXPECT_EQ(std::string(*Class->GetSuperClass()->GetName()), Row.Super);
		EXPECT_EQ(Class->GetConfigName(), FName(TEXT(Row.ConfigName)));
		// The mask ignores flags outside the watched set, but a watched flag that appears
		// unexpectedly, such as Abstract, still fails the row.
		EXPECT_EQ(Class->ClassFlags & Watched, Row.Flags | CLASS_Native | CLASS_RequiredAPI);
		EXPECT_EQ(Class->GetOwnProperties().Num(), Row.Props);
		EXPECT_EQ(CountFunctions(Class, false), Row.Funcs);
		EXPECT_EQ(CountFunctions(Class, true), Row.Events);
	}

	// Nothing else lives in the game's package.
	std::set<std::string> Registered;
	// Walks all registered classes and keeps those whose outer is the game's package,
	// independently of the names in the table.
	ForEachObjectOfClass(UClass::StaticClass(), [&](UObject* Object) {
		UClass* Class = dynamic_cast<UClass*>(Object);
		if (Class && Class->GetOuter() && Class->GetOuter()->GetName() == "/Script/Tolvane") { Registered.insert(*Class->GetName()); }
	});
	EXPECT_EQ(Registered, Seen);
}

TEST(GameRegistration, EnumsAreHeldAsIntegers)
{
	ProcessNewlyLoadedUObjects();
	// Values are compared as an ordered list, so order, names and numbers all count, and an extra
	// entry such as an automatic maximum would fail.
	struct FRow { UEnum* Enum; const char* Name; std::vector<std::pair<std::string, int64>> Values; };
	const FRow Rows[] = {
		{StaticEnum<State>(), "State", {{"LaunchCochonet", 0}, {"IsPlaying", 1}, {"Calcul", 2}, {"ShowingMap", 3}, {"EndRound", 4}, {"EndGame", 5}}},
		{StaticEnum<VersusMode>(), "VersusMode", {{"One", 0}, {"Two", 1}, {"Three", 2}}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		ASSERT_NE(Row.Enum, nullptr);
		EXPECT_EQ(std::string(*Row.Enum->GetName()), Row.Name);
		EXPECT_EQ(Row.Enum->GetOuter()->GetName(), "/Script/Tolvane");
		// Regular means a plain enum, neither wrapped in a namespace nor declared as an enum
		// class, so its names convert to integers without a cast.
		EXPECT_EQ(Row.Enum->CppForm, ECppForm::Regular);
		std::vector<std::pair<std::string, int64>> Values;
		for (int32 i = 0; i < Row.Enum->NumEnums(); ++i) { Values.emplace_back(*Row.Enum->GetNameByIndex(i).ToString(), Row.Enum->GetValueByIndex(i)); }
		EXPECT_EQ(Values, Row.Values);
	}
	// Designer content reads and writes the match state and the versus mode as plain integers.
	EXPECT_EQ(GameClass("CommonGameMode")->FindPropertyByName(FName(TEXT("state")))->GetKind(), EPropertyKind::Int);
	EXPECT_EQ(GameClass("CustomGameInstance")->FindPropertyByName(FName(TEXT("versusMode")))->GetKind(), EPropertyKind::Int);
}

// One pass over the game's functions: events are checked and skipped, native ones are counted and
// compared with the exception lists below. A function in neither list must be final and callable
// from script.
TEST(GameRegistration, NativeFunctionsAreFinalUnlessTheyOverrideAndPublicWithTwoExceptions)
{
	ProcessNewlyLoadedUObjects();
	// Keys have the form Class.Function. An entry here is expected to lack the final flag; a
	// function left out is expected to have it.
	const std::set<std::string> Virtual = {"GM_Tolvane.AddPoint", "GM_Tolvane.CheckVictoryCondition", "GM_Tolvane.VictoryFunction",
		"GM_Curling.AddPoint", "GM_Curling.CheckVictoryCondition", "GM_Curling.VictoryFunction", "GM_Skeeball.AddPoint",
		"GM_Skeeball.CheckVictoryCondition", "GM_Skeeball.VictoryFunction", "GM_Skeeball.AddScore", "CommonGameMode.CreateMiniMap",
		"CustomGameInstance.Init"};
	// Init appears in both lists, because it is virtual and also not callable from script.
	const std::set<std::string> NotScriptCallable = {"Ball.OnHit", "PetanqueTerrain.OnEndOverlapp", "SoundEmitter.OnSoundFinished", "CustomGameInstance.Init"};
	int32 Natives = 0, WithResult = 0, ByReference = 0;
	std::set<std::string> VirtualSeen;
	ForEachObjectOfClass(UClass::StaticClass(), [&](UObject* Object) {
		UClass* Class = dynamic_cast<UClass*>(Object);
		if (!Class || !Class->GetOuter() || Class->GetOuter()->GetName() != "/Script/Tolvane") { return; }
		for (UFunction* F : Class->GetOwnFunctions())
		{
			const std::string Key = std::string(*Class->GetName()) + "." + *F->GetName();
			SCOPED_TRACE(Key);
			if (F->HasAnyFunctionFlags(FUNC_BlueprintEvent))
			{
				// An event has no native body and no result, since its implementation comes from
				// designer content. The continue below keeps events out of the native count.
				EXPECT_TRUE(F->HasAllFunctionFlags(FUNC_Event | FUNC_Public));
				EXPECT_FALSE(F->HasAnyFunctionFlags(FUNC_Native | FUNC_Final));
				EXPECT_EQ(F->GetReturnProperty(), nullptr);
				continue;
			}
			++Natives;
			EXPECT_TRUE(F->HasAnyFunctionFlags(FUNC_Native));
			EXPECT_NE(F->Func, nullptr);
			EXPECT_EQ(F->HasAnyFunctionFlags(FUNC_Final), !Virtual.count(Key));
			// Collected so that the comparison after the walk also catches an entry in the list
			// whose function no longer exists, which the check on each function cannot notice.
			if (!F->HasAnyFunctionFlags(FUNC_Final)) { VirtualSeen.insert(Key); }
			EXPECT_EQ(F->HasAnyFunctionFlags(FUNC_BlueprintCallable), !NotScriptCallable.count(Key));
			// The two exceptions of the test's name: one protected function and one private.
			// Masking with all three access flags also proves that a function carries just one of
			// them.
			const EFunctionFlags Access = Key == "SoundEmitter.OnSoundFinished" ? FUNC_Protected
				: Key == "PetanqueCharacter.OnBallDestroyed" ? FUNC_Private : FUNC_Public;
			EXPECT_EQ(F->FunctionFlags & (FUNC_Public | FUNC_Protected | FUNC_Private), Access);
			if (F->GetReturnProperty())
			{
				++WithResult;
				// Reached only for a function with a result, so any second one fails by name
				// before the total does.
				EXPECT_EQ(Key, "PetanqueCharacter.IsTuToShowable");
				EXPECT_EQ(F->GetReturnProperty()->GetKind(), EPropertyKind::Bool);
			}
			for (FProperty* P : F->Params)
			{
				if (P->HasAnyPropertyFlags(CPF_ReferenceParm)) { ++ByReference; }
			}
		}
	});
	// The same number as the Funcs column of the class table adds up to; a new native function
	// changes both.
	EXPECT_EQ(Natives, 46);
	EXPECT_EQ(WithResult, 1);
	EXPECT_EQ(VirtualSeen, Virtual);
	// The hit handler's hit record is the game's only by-reference parameter.
	EXPECT_EQ(ByReference, 1);

	UFunction* OnHit = OwnFunction(GameClass("Ball"), "OnHit");
	ASSERT_NE(OnHit, nullptr);
	EXPECT_EQ(ParamRecord(OnHit), (std::vector<std::string>{"UPrimitiveComponent* HitComponent", "AActor* OtherActor",
		"UPrimitiveComponent* OtherComp", "FVector NormalImpulse", "FHitResult Hit"}));
	// Index 4 is the hit record, the last of the five parameters. Its text reads plain FHitResult,
	// so the const reference shows only in these flags.
	EXPECT_TRUE(OnHit->Params[4]->HasAllPropertyFlags(CPF_Parm | CPF_ReferenceParm | CPF_ConstParm));
	UFunction* SetBall = OwnFunction(GameClass("TerrainCameraSystemComponent"), "SetBall");
	ASSERT_NE(SetBall, nullptr);
	EXPECT_EQ(ParamRecord(SetBall), (std::vector<std::string>{"AActor* _ball", "bool _isCarreau"}));
	// The const on a value parameter is likewise missing from the text "bool _isCarreau" and is
	// checked by flag.
	EXPECT_TRUE(SetBall->Params[1]->HasAnyPropertyFlags(CPF_ConstParm));
	UFunction* Track = OwnFunction(GameClass("CameraFollow"), "SetActorToTrack");
	ASSERT_NE(Track, nullptr);
	// Here the const belongs to the pointed-to type and so is part of the type text.
	EXPECT_EQ(ParamRecord(Track), (std::vector<std::string>{"const AActor* _actor"}));
	UFunction* OnEndOverlapp = OwnFunction(GameClass("PetanqueTerrain"), "OnEndOverlapp");
	ASSERT_NE(OnEndOverlapp, nullptr);
	EXPECT_EQ(ParamRecord(OnEndOverlapp), (std::vector<std::string>{"UPrimitiveComponent* OverlappedComponent", "AActor* OtherActor",
		"UPrimitiveComponent* OtherComponent", "int32 OtherBodyIndex"}));
	// A designer call of CreateMiniMap on a skee-ball game mode finds the common game mode's function.
	EXPECT_EQ(GameClass("GM_Skeeball")->FindFunctionByName(FName(TEXT("CreateMiniMap"))), OwnFunction(GameClass("CommonGameMode"), "CreateMiniMap"));
	// AddPoint is declared separately by the three match modes and is not registered on their
	// common parent, so a lookup on the parent's own functions finds nothing.
	EXPECT_EQ(OwnFunction(GameClass("CommonGameMode"), "AddPoint"), nullptr);
}

// The table and the registered events are compared both ways: each row must exist with the exact
// parameters, and an event without a row fails the last check.
TEST(GameRegistration, DesignerEventsCarryTheirParameterRecords)
{
	const std::vector<std::string> Index = {"int32 _index"};
	const std::vector<std::string> Empty;
	struct FRow { const char* Class; const char* Event; std::vector<std::string> Record; };
	const FRow Rows[] = {
		{"Ball", "PlayAnimScore", Index}, {"Ball", "PlaySFX", Index}, {"Ball", "PlayVoice", Index}, {"Ball", "StopAnimScore", Empty},
		{"Cochonet", "PlaySFX", Index}, {"Cochonet", "PlayVoice", Index},
		{"GM_Tolvane", "PlaySFX", Index}, {"GM_Tolvane", "PlayVoice", Index},
		{"GM_Curling", "PlaySFX", Index}, {"GM_Curling", "PlayVoice", Index},
		{"GM_Skeeball", "PlaySFX", Index}, {"GM_Skeeball", "PlayVoice", Index},
		{"PetanqueCharacter", "PlaySFX", Index}, {"PetanqueCharacter", "PlayVoice", Index},
		{"PetanqueTerrain", "PlaySFX", Index}, {"PetanqueTerrain", "PlayVoice", Index},
		{"CustomGameInstance", "ResetBallHUD", Empty}, {"CustomGameInstance", "SetScoreHUD", Empty},
		{"CustomGameInstance", "SetSkeeballMapOpacity", {"float _opacity"}}, {"CustomGameInstance", "SwapBallHUD", Empty},
		{"CustomGameInstance", "UpdateBallHUD", Empty},
	};
	std::set<std::string> Listed;
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(std::string(Row.Class) + "." + Row.Event);
		// Recorded before the lookups, so the set holds the name of each row reached even if its
		// checks fail.
		Listed.insert(std::string(Row.Class) + "." + Row.Event);
		UClass* Class = GameClass(Row.Class);
		ASSERT_NE(Class, nullptr);
		UFunction* Event = OwnFunction(Class, Row.Event);
		ASSERT_NE(Event, nullptr);
		// Both flags are required, while HasAnyFunctionFlags elsewhere asks for just one of those
		// given.
		EXPECT_TRUE(Event->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent));
		EXPECT_EQ(ParamRecord(Event), Row.Record);
		// The parameters used here are a single int32 or a single float, both 4 bytes. Events
		// without parameters are left out of the size check.
		if (!Row.Record.empty()) { EXPECT_EQ(Event->ParmsSize, 4); }
	}
	// The same event name on two classes is two unrelated functions.
	EXPECT_NE(OwnFunction(GameClass("Ball"), "PlaySFX"), OwnFunction(GameClass("Cochonet"), "PlaySFX"));
	std::set<std::string> Declared;
	ForEachObjectOfClass(UClass::StaticClass(), [&](UObject* Object) {
		UClass* Class = dynamic_cast<UClass*>(Object);
		if (!Class || !Class->GetOuter() || Class->GetOuter()->GetName() != "/Script/Tolvane") { return; }
		for (UFunction* F : Class->GetOwnFunctions())
		{
			if (F->HasAnyFunctionFlags(FUNC_BlueprintEvent)) { Declared.insert(std::string(*Class->GetName()) + "." + *F->GetName()); }
		}
	});
	// Set equality names the odd one out in either direction: an event declared but not listed, or
	// listed but not declared.
	EXPECT_EQ(Declared, Listed);
}
