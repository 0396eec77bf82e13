// Designer events raised by the code: silent without a designer implementation, seen with its arguments with one.
#include "game/GameTestWorld.h"
#include "StandIn/Objects.h"

#include "DesignerContent.h"
#include "Levels.h"
#include "Recorder.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "match/CustomGameInstance.h"
#include "match/GM_Curling.h"
#include "match/GM_Skeeball.h"
#include "match/GM_Tolvane.h"
#include "throwing/Ball.h"
#include "throwing/Cochonet.h"
#include "throwing/PetanqueCharacter.h"
#include "throwing/PetanqueTerrain.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

using TolvaneContent::FRecorder;

namespace
{
	struct FEventRow
	{
		const char* Native;
		const char* Designer;
		const char* Event;
		// Raises the event through the class's own event function, with Arg where it takes one.
		std::function<void(UObject*, int32 Arg)> Raise;
		bool bFloat = false;
		bool bNoArgument = false;
	};

	template <typename T>
	T* As(UObject* Object) { return static_cast<T*>(Object); }

	const std::vector<FEventRow>& EventRows()
	{
		static const std::vector<FEventRow> Rows = {
			{"Ball", "BP_Ball", "PlayAnimScore", [](UObject* O, int32 A) { As<ABall>(O)->PlayAnimScore(A); }},
			{"Ball", "BP_Ball", "PlaySFX", [](UObject* O, int32 A) { As<ABall>(O)->PlaySFX(A); }},
			{"Ball", "BP_Ball", "PlayVoice", [](UObject* O, int32 A) { As<ABall>(O)->PlayVoice(A); }},
			{"Ball", "BP_Ball", "StopAnimScore", [](UObject* O, int32) { As<ABall>(O)->StopAnimScore(); }, false, true},
			{"Cochonet", "BP_Cochonet", "PlaySFX", [](UObject* O, int32 A) { As<ACochonet>(O)->PlaySFX(A); }},
			{"Cochonet", "BP_Cochonet", "PlayVoice", [](UObject* O, int32 A) { As<ACochonet>(O)->PlayVoice(A); }},
			{"GM_Tolvane", "BP_GM_Tolvane", "PlaySFX", [](UObject* O, int32 A) { As<AGM_Tolvane>(O)->PlaySFX(A); }},
			{"GM_Tolvane", "BP_GM_Tolvane", "PlayVoice", [](UObject* O, int32 A) { As<AGM_Tolvane>(O)->PlayVoice(A); }},
			{"GM_Curling", "BP_GM_Curling", "PlaySFX", [](UObject* O, int32 A) { As<AGM_Curling>(O)->PlaySFX(A); }},
			{"GM_Curling", "BP_GM_Curling", "PlayVoice", [](UObject* O, int32 A) { As<AGM_Curling>(O)->PlayVoice(A); }},
			{"GM_Skeeball", "BP_GM_Skeeball", "PlaySFX", [](UObject* O, int32 A) { As<AGM_Skeeball>(O)->PlaySFX(A); }},
			{"GM_Skeeball", "BP_GM_Skeeball", "PlayVoice", [](UObject* O, int32 A) { As<AGM_Skeeball>(O)->PlayVoice(A); }},
			{"PetanqueCharacter", "BP_PetanqueCharacter", "PlaySFX", [](UObject* O, int32 A) { As<APetanqueCharacter>(O)->PlaySFX(A); }},
			{"PetanqueCharacter", "BP_PetanqueCharacter", "PlayVoice", [](UObject* O, int32 A) { As<APetanqueCharacter>(O)->PlayVoice(A); }},
			{"PetanqueTerrain", "BP_PetanqueTerrain", "PlaySFX", [](UObject* O, int32 A) { As<APetanqueTerrain>(O)->PlaySFX(A); }},
			{"PetanqueTerrain", "BP_PetanqueTerrain", "PlayVoice", [](UObject* O, int32 A) { As<APetanqueTerrain>(O)->PlayVoice(A); }},
			{"CustomGameInstance", "BP_CustomGameInstance", "ResetBallHUD", [](UObject* O, int32) { As<UCustomGameInstance>(O)->ResetBallHUD(); }, false, true},
			{"CustomGameInstance", "BP_CustomGameInstance", "SetScoreHUD", [](UObject* O, int32) { As<UCustomGameInstance>(O)->SetScoreHUD(); }, false, true},
			{"CustomGameInstance", "BP_CustomGameInstance", "SetSkeeballMapOpacity",
				[](UObject* O, int32 A) { As<UCustomGameInstance>(O)->SetSkeeballMapOpacity(A * 0.25f); }, true},
			{"CustomGameInstance", "BP_CustomGameInstance", "SwapBallHUD", [](UObject* O, int32) { As<UCustomGameInstance>(O)->SwapBallHUD(); }, false, true},
			{"CustomGameInstance", "BP_CustomGameInstance", "UpdateBallHUD", [](UObject* O, int32) { As<UCustomGameInstance>(O)->UpdateBallHUD(); }, false, true},
		};
		return Rows;
	}

	// One object of Class: a game instance on its own, an actor in the world.
	UObject* MakeObject(UWorld* World, UClass* Class)
	{
		if (Class->IsChildOf(UGameInstance::StaticClass())) { return NewObject<UObject>(GetTransientPackage(), Class); }
		return World->SpawnActor<AActor>(Class, FTransform(FVector(0.0, 0.0, 500.0)));
	}

	// The raw bytes of every reflected property of the object, to see that a raised event changed none of them.
	std::vector<uint8> ReflectedBytes(UObject* Object)
	{
		std::vector<uint8> Bytes;
		for (UStruct* Type = Object->GetClass(); Type; Type = Type->GetSuperStruct())
		{
			for (FProperty* P : Type->GetOwnProperties())
			{
				if (P->GetKind() == EPropertyKind::Array || P->GetKind() == EPropertyKind::Str || P->GetKind() == EPropertyKind::Text) { continue; }
				const uint8* Value = P->ContainerPtrToValuePtr<uint8>(Object);
				Bytes.insert(Bytes.end(), Value, Value + P->GetSize());
			}
		}
		return Bytes;
	}
}

TEST(DesignerEvents, EventsWithoutADesignerImplementationChangeNothing)
{
	FGameTestWorld World(TolvaneContent::EMatchLevel::Petanque);
	std::map<std::string, UObject*> Objects;
	for (const FEventRow& Row : EventRows())
	{
		SCOPED_TRACE(std::string(Row.Native) + "." + Row.Event);
		UObject*& Object = Objects[Row.Native];
		if (!Object)
		{
			UClass* Silent = UE::Designer::CreateClass(*(FString(TEXT("Test_Silent_")) + Row.Native), UE::StandIn::FindFirstClassByName(TEXT(Row.Native)));
			ASSERT_NE(Silent, nullptr);
			Object = MakeObject(World.Get(), Silent);
			ASSERT_NE(Object, nullptr);
		}
		const int32 Recorded = FRecorder::Get().GetEvents().Num();
		const std::vector<uint8> Before = ReflectedBytes(Object);
		Row.Raise(Object, 3);
		EXPECT_EQ(FRecorder::Get().GetEvents().Num(), Recorded);
		EXPECT_EQ(ReflectedBytes(Object), Before);
	}
	Objects["CustomGameInstance"]->MarkAsGarbage();
}

TEST(DesignerEvents, ContentImplementationsSeeTheirArgumentsWhenRaised)
{
	FGameTestWorld World(TolvaneContent::EMatchLevel::Petanque);
	World.TickFrames(4);
	std::map<std::string, UObject*> Objects;
	int32 Arg = 1;
	for (const FEventRow& Row : EventRows())
	{
		SCOPED_TRACE(std::string(Row.Designer) + "." + Row.Event);
		UObject*& Object = Objects[Row.Designer];
		if (!Object)
		{
			UClass* Class = TolvaneContent::FindDesignerClass(TEXT(Row.Designer));
			ASSERT_NE(Class, nullptr);
			Object = MakeObject(World.Get(), Class);
			ASSERT_NE(Object, nullptr);
		}
		FRecorder::Get().Clear();
		Row.Raise(Object, Arg);
		const TArray<TolvaneContent::FRecordedEvent>& Seen = FRecorder::Get().GetEvents();
		ASSERT_EQ(Seen.Num(), 1);
		EXPECT_EQ(std::string(*Seen[0].EventName), Row.Event);
		EXPECT_EQ(std::string(*Seen[0].ClassName), std::string(Row.Designer) + "_C");
		EXPECT_EQ(Seen[0].ObjectName, Object->GetName());
		EXPECT_EQ(Seen[0].bHasArgument, !Row.bNoArgument);
		if (Row.bFloat)
		{
			EXPECT_DOUBLE_EQ(Seen[0].Value, Arg * 0.25);
		}
		else if (!Row.bNoArgument)
		{
			EXPECT_EQ(Seen[0].Value, Arg);
			EXPECT_EQ(Seen[0].Argument, FString::Printf(TEXT("%d"), Arg));
		}
		if (Object->IsA(AActor::StaticClass())) { EXPECT_EQ(Seen[0].Frame, World->GetFrameCounter()); }
		++Arg;
	}
	Objects["BP_CustomGameInstance"]->MarkAsGarbage();
	FRecorder::Get().Clear();
}
