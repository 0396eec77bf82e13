// A match level with its terrain and camera director, and the balls and jacks a test rolls onto it.
#pragma once

#include "game/GameTestWorld.h"

#include "DesignerContent.h"
#include "Levels.h"
#include "Recorder.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/BoxComponent.h"
#include "Components/ChildActorComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "GameFramework/PlayerController.h"
#include "InputActionValue.h"
#include "Kismet/GameplayStatics.h"
#include "cameras_sound/CameraFollow.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"
#include "match/CommonGameMode.h"
#include "match/CustomGameInstance.h"
#include "match/Team.h"
#include "match/TeamManager.h"
#include "throwing/Ball.h"
#include "throwing/Cochonet.h"
#include "throwing/PetanqueCharacter.h"
#include "throwing/PetanqueTerrain.h"

#include <gtest/gtest.h>

namespace PlayfieldTest
{
	constexpr float Frame = 1.0f / 60.0f;

	inline const TCHAR* BallClassOf(TolvaneContent::EMatchLevel Level)
	{
		switch (Level)
		{
		case TolvaneContent::EMatchLevel::Curling: return TEXT("BP_CurlingStone");
		case TolvaneContent::EMatchLevel::Skeeball: return TEXT("BP_SkeeBall");
		default: return TEXT("BP_Ball");
		}
	}

	/** A designer-facing member by name, as designer content reads and writes it. */
	template <typename T>
	T Get(const UObject* Object, const TCHAR* Name)
	{
		T Value{};
		EXPECT_TRUE(UE::Designer::GetValue(Object, Name, Value)) << TCHAR_TO_UTF8(Name) << ": " << TCHAR_TO_UTF8(*UE::Designer::LastError());
		return Value;
	}

	template <typename T>
	void Set(UObject* Object, const TCHAR* Name, const T& Value)
	{
		EXPECT_TRUE(UE::Designer::SetValue(Object, Name, Value)) << TCHAR_TO_UTF8(Name) << ": " << TCHAR_TO_UTF8(*UE::Designer::LastError());
	}

	inline UStaticMeshComponent* MeshOf(const AActor* Actor)
	{
		return Actor ? Actor->FindComponentByClass<UStaticMeshComponent>() : nullptr;
	}

	/** A level as a match has it: the teams created and team 0's first thrower in the player's hands. */
	class FPlayfield
	{
	public:
		explicit FPlayfield(TolvaneContent::EMatchLevel InLevel = TolvaneContent::EMatchLevel::Petanque, TolvaneContent::FLevelOptions Options = {})
			: Level(InLevel), World(InLevel, Options)
		{
			TolvaneContent::FRecorder::Get().Clear();
		}

		ACommonGameMode* GameMode() const { return World->GetAuthGameMode<ACommonGameMode>(); }
		UCustomGameInstance* GameInstance() const { return Cast<UCustomGameInstance>(World->GetGameInstance()); }
		APetanqueTerrain* Terrain() const { return Cast<APetanqueTerrain>(UGameplayStatics::GetActorOfClass(World.Get(), APetanqueTerrain::StaticClass())); }
		UTerrainCameraSystemComponent* Director() const { return Terrain() ? Terrain()->CameraSystemComp : nullptr; }
		APlayerController* Controller() const { return UGameplayStatics::GetPlayerController(World.Get(), 0); }
		APlayerCameraManager* Camera() const { return Controller() ? Controller()->PlayerCameraManager : nullptr; }
		APetanqueCharacter* CurrentPlayer() const { return GameMode() ? GameMode()->GetPlayingCharacter() : nullptr; }

		/** Where the out-of-bounds box ends, down the play (the box lies along the world's x axis). */
		double FarEndX() const
		{
			const UBoxComponent* Box = Terrain()->box;
			return Box->GetComponentLocation().X + Box->GetScaledBoxExtent().X;
		}

		/** A spot on the ground a little short of the box's far end, from which a ball rolls out of it. */
		FVector NearTheFarEnd(double Height = 5.0) const { return FVector(FarEndX() - 100.0, 0.0, Height); }

		/** The camera actor of one of the director's slots, by the slot's member name. */
		AActor* SlotCamera(const TCHAR* Member) const
		{
			UChildActorComponent* Slot = SlotComponent(Member);
			return Slot ? Slot->GetChildActor() : nullptr;
		}

		UChildActorComponent* SlotComponent(const TCHAR* Member) const
		{
			UChildActorComponent* Slot = nullptr;
			EXPECT_TRUE(UE::Designer::GetValue(Director(), Member, Slot)) << *UE::Designer::LastError();
			return Slot;
		}

		ABall* SpawnBall(const FVector& Where, const FVector& Velocity = FVector::ZeroVector, const TCHAR* ClassName = nullptr)
		{
			UClass* Class = TolvaneContent::FindDesignerClass(ClassName ? ClassName : BallClassOf(Level));
			ABall* Ball = World->SpawnActor<ABall>(Class, FTransform(FRotator::ZeroRotator, Where));
			if (Ball && !Velocity.IsZero())
			{
				MeshOf(Ball)->SetPhysicsLinearVelocity(Velocity);
			}
			return Ball;
		}

		ACochonet* SpawnJack(const FVector& Where, const FVector& Velocity = FVector::ZeroVector)
		{
			ACochonet* Jack = World->SpawnActor<ACochonet>(TolvaneContent::FindDesignerClass(TEXT("BP_Cochonet")), FTransform(FRotator::ZeroRotator, Where));
			if (Jack && !Velocity.IsZero())
			{
				MeshOf(Jack)->SetPhysicsLinearVelocity(Velocity);
			}
			return Jack;
		}

		void Tick(int32 Frames = 1) { World.TickFrames(Frames, Frame); }

		/** Ticks until Done holds or Limit frames pass; true when it held. */
		template <typename PredicateType>
		bool TickUntil(PredicateType&& Done, int32 Limit = 60 * 60)
		{
			for (int32 Index = 0; Index < Limit; ++Index)
			{
				if (Done()) { return true; }
				World.TickFrames(1, Frame);
			}
			return Done();
		}

		/**
		 * The possessed thrower aims and throws through its own handlers with a forward swipe of Y; the thrown ball,
		 * or null for a jack.
		 */
		ABall* Throw(double Y, double Sideways = 0.0)
		{
			APetanqueCharacter* Thrower = CurrentPlayer();
			if (!Thrower) { return nullptr; }
			AActor* Before = nullptr;
			UE::Designer::GetValue(Thrower, TEXT("ball"), Before);
			Thrower->PrepareBall();
			Thrower->MoveHand(FInputActionValue(FVector2D(Sideways, Y)));
			Thrower->LaunchBall();
			AActor* After = nullptr;
			UE::Designer::GetValue(Thrower, TEXT("ball"), After);
			return After != Before ? Cast<ABall>(After) : nullptr;
		}

		/** Ticks until the match waits for a throw that the possessed thrower may make. */
		bool TickUntilNextThrow(int32 Limit = 60 * 60)
		{
			return TickUntil([this] {
				const APetanqueCharacter* Player = CurrentPlayer();
				const int32 State = GameMode()->state;
				return (State == IsPlaying || State == LaunchCochonet) && Player && Get<bool>(Player, TEXT("canShoot")) && !Get<bool>(Player, TEXT("isShooting"));
			}, Limit);
		}

		/** The arguments of one designer event raised on Object, in order. */
		TArray<int32> EventArgs(const UObject* Object, const TCHAR* Event) const { return EventArgs(Object->GetName(), Event); }

		/** The same, for an object known by name, which may be gone by now. */
		TArray<int32> EventArgs(const FString& ObjectName, const TCHAR* Event) const
		{
			TArray<int32> Args;
			for (const TolvaneContent::FRecordedEvent& Recorded : TolvaneContent::FRecorder::Get().GetEvents(Event))
			{
				if (Recorded.ObjectName == ObjectName) { Args.Add(static_cast<int32>(Recorded.Value)); }
			}
			return Args;
		}

		TolvaneContent::EMatchLevel Level;
		FGameTestWorld World;
	};
}
