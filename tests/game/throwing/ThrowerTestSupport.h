// A petanque level with the designer thrower, and by-name access to the thrower's designer-facing members.
#pragma once

#include "game/GameTestWorld.h"

#include "DesignerContent.h"
#include "Levels.h"
#include "ThrowerContent.h"

#include "Components/BoxComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"
#include "throwing/PetanqueCharacter.h"

#include <gtest/gtest.h>

namespace ThrowerTest
{
	inline UClass* ThrowerClass()
	{
		TolvaneContent::RegisterThrowerContent();
		return TolvaneContent::FindDesignerClass(TEXT("BP_PetanqueCharacter"));
	}

	/** A designer subclass of the thrower with its own defaults, made once per name. */
	template <typename SetupType>
	UClass* DerivedThrowerClass(const TCHAR* Name, UClass* Parent, SetupType&& Setup)
	{
		const FString Path = FString(TEXT("/Game/Blueprint/")) + Name + TEXT(".") + Name + TEXT("_C");
		if (UClass* Existing = LoadClass<UObject>(nullptr, *Path))
		{
			return Existing;
		}
		UClass* Class = UE::Designer::CreateClass(Name, Parent);
		Setup(Class);
		return Class;
	}

	template <typename T>
	T Get(const UObject* Object, const TCHAR* Name)
	{
		T Value{};
		EXPECT_TRUE(UE::Designer::GetValue(Object, Name, Value)) << Name << ": " << *UE::Designer::LastError();
		return Value;
	}

	template <typename T>
	void Set(UObject* Object, const TCHAR* Name, const T& Value)
	{
		EXPECT_TRUE(UE::Designer::SetValue(Object, Name, Value)) << Name << ": " << *UE::Designer::LastError();
	}

	/** A wall across the x axis that blocks the static-world traces of a predicted throw. */
	inline AActor* SpawnWall(UWorld* World, const FVector& NearFaceCentre)
	{
		static UClass* WallClass = nullptr;
		if (!WallClass)
		{
			WallClass = UE::Designer::CreateClass(TEXT("Test_ThrowerWall"), AActor::StaticClass());
			UE::Designer::AddComponent(WallClass, UBoxComponent::StaticClass(), FName(TEXT("Box")), NAME_None, [](UActorComponent* Component) {
				UBoxComponent* Box = Cast<UBoxComponent>(Component);
				Box->SetBoxExtent(FVector(5.0, 3000.0, 3000.0));
				Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
			});
		}
		const FTransform Where(FRotator::ZeroRotator, NearFaceCentre + FVector(5.0, 0.0, 0.0));
		return World->SpawnActor(WallClass, &Where);
	}

	/** The petanque level as the menus leave it, without the level script's teams unless asked for. */
	inline TolvaneContent::FLevelOptions LevelOptions(bool bWithTeams = false, int32 VersusMode = 0)
	{
		TolvaneContent::FLevelOptions Options;
		Options.bCreateTeams = bWithTeams;
		Options.VersusMode = VersusMode;
		return Options;
	}

	class FThrowerLevel
	{
	public:
		explicit FThrowerLevel(const TolvaneContent::FLevelOptions& Options = LevelOptions())
			: Class(ThrowerClass()), World(TolvaneContent::EMatchLevel::Petanque, Options)
		{
		}

		/** A thrower on the petanque throwing spot, turned by Yaw, not possessed. */
		APetanqueCharacter* Spawn(UClass* OfClass = nullptr, double Yaw = 0.0) const
		{
			FTransform Spot = TolvaneContent::GetSpawnPointTransform(TolvaneContent::EMatchLevel::Petanque, GameTest::ThrowingSpotOf(TolvaneContent::EMatchLevel::Petanque));
			Spot.SetRotation(FRotator(0.0, Yaw, 0.0).Quaternion());
			return Cast<APetanqueCharacter>(World->SpawnActor(OfClass ? OfClass : Class, &Spot));
		}

		UClass* Class;
		FGameTestWorld World;
	};
}
