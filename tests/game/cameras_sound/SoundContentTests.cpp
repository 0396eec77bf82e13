// The designer content behind PlaySFX and PlayVoice: which sound each event plays, on which actor's emitter.
#include "game/GameTestWorld.h"

#include "DesignerContent.h"
#include "SoundContent.h"

#include "Components/AudioComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"
#include "UObject/UObjectGlobals.h"
#include "cameras_sound/SoundEmitter.h"

#include <gtest/gtest.h>

using TolvaneContent::EMatchLevel;

namespace
{
	USoundEmitter* EmitterOf(const AActor* Actor, const TCHAR* Name)
	{
		for (UActorComponent* Component : Actor->GetOwnedComponents())
		{
			if (Component->GetFName() == FName(Name)) { return Cast<USoundEmitter>(Component); }
		}
		return nullptr;
	}

	USoundBase* SoundAsset(const TCHAR* Name)
	{
		return LoadObject<USoundBase>(nullptr, *TolvaneContent::GetSoundAssetPath(Name));
	}

	enum class EActor { GameMode, Thrower, Ball, Jack, Terrain };

	AActor* ActorOf(UWorld* World, EActor Which)
	{
		switch (Which)
		{
		case EActor::GameMode: return World->GetAuthGameMode();
		case EActor::Thrower: return UGameplayStatics::GetPlayerPawn(World, 0);
		case EActor::Ball: return World->SpawnActor<AActor>(TolvaneContent::FindDesignerClass(TEXT("BP_Ball")), FTransform(FVector(0.0, 0.0, 300.0)));
		case EActor::Jack: return World->SpawnActor<AActor>(TolvaneContent::FindDesignerClass(TEXT("BP_Cochonet")), FTransform(FVector(0.0, 0.0, 300.0)));
		default: return UGameplayStatics::GetActorOfClass(World, TolvaneContent::FindDesignerClass(TEXT("BP_PetanqueTerrain")));
		}
	}
}

TEST(SoundContent, EachSoundEventPlaysItsSoundWhereItsActorStarted)
{
	struct FCase { EMatchLevel Level; EActor Actor; const TCHAR* Event; int32 Index; const TCHAR* Sound; };
	const FCase Cases[] = {
		{EMatchLevel::Petanque, EActor::GameMode, TEXT("PlaySFX"), 0, TEXT("SFX_VictoryCrowd")},
		{EMatchLevel::Petanque, EActor::GameMode, TEXT("PlayVoice"), 1, TEXT("VO_Comeback")},
		{EMatchLevel::Curling, EActor::GameMode, TEXT("PlayVoice"), 0, TEXT("VO_Victory")},
		{EMatchLevel::Skeeball, EActor::GameMode, TEXT("PlaySFX"), 0, TEXT("SFX_VictoryCrowd")},
		{EMatchLevel::Petanque, EActor::Thrower, TEXT("PlaySFX"), 0, TEXT("SFX_Throw")},
		{EMatchLevel::Petanque, EActor::Thrower, TEXT("PlayVoice"), 1, TEXT("VO_NewRound")},
		{EMatchLevel::Petanque, EActor::Ball, TEXT("PlaySFX"), 0, TEXT("SFX_BallFall")},
		{EMatchLevel::Petanque, EActor::Ball, TEXT("PlayVoice"), 2, TEXT("VO_CarreauAgain")},
		{EMatchLevel::Petanque, EActor::Jack, TEXT("PlayVoice"), 0, TEXT("VO_JackOut")},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.Event << "(" << C.Index << ") of actor " << static_cast<int32>(C.Actor) << " in " << TolvaneContent::GetLevelName(C.Level));
		FGameTestWorld World(C.Level);
		AActor* Actor = ActorOf(World.Get(), C.Actor);
		ASSERT_NE(Actor, nullptr);
		const FVector Start = Actor->GetActorLocation();
		const bool bVoice = FString(C.Event) == TEXT("PlayVoice");
		USoundEmitter* Emitter = EmitterOf(Actor, bVoice ? TolvaneContent::SoundNames::VoiceEmitter : TolvaneContent::SoundNames::SFXEmitter);
		ASSERT_NE(Emitter, nullptr);

		ASSERT_TRUE(UE::Designer::Call(Actor, C.Event, C.Index)) << *UE::Designer::LastError();
		ASSERT_EQ(Emitter->playingSounds.Num(), 1);
		const UAudioComponent* Playing = Emitter->playingSounds[0];
		ASSERT_NE(SoundAsset(C.Sound), nullptr);
		EXPECT_EQ(Playing->Sound, SoundAsset(C.Sound));
		EXPECT_TRUE(Playing->GetComponentLocation().Equals(Start, 1e-6));
	}
}

TEST(SoundContent, AVoiceRaisedEveryFrameTalksOnceAtATime)
{
	FGameTestWorld World(EMatchLevel::Petanque);
	AActor* Thrower = ActorOf(World.Get(), EActor::Thrower);
	USoundEmitter* Voices = EmitterOf(Thrower, TolvaneContent::SoundNames::VoiceEmitter);
	ASSERT_NE(Voices, nullptr);
	const float VoiceLength = SoundAsset(TEXT("VO_FirstJack"))->GetDuration();
	constexpr float Frame = 0.1f;
	TArray<TWeakObjectPtr<UAudioComponent>> Started;
	for (int32 i = 0; i * Frame < 2.0f * VoiceLength; ++i)
	{
		ASSERT_TRUE(UE::Designer::Call(Thrower, TEXT("PlayVoice"), 0));
		ASSERT_LE(Voices->playingSounds.Num(), 1);
		if (Voices->playingSounds.Num() == 1) { Started.AddUnique(TWeakObjectPtr<UAudioComponent>(Voices->playingSounds[0])); }
		World.TickFrames(1, Frame);
	}
	EXPECT_EQ(Started.Num(), 2) << "one voice, then the next once the first has ended";
}

TEST(SoundContent, EventsWithoutAnEmitterPlayNothing)
{
	FGameTestWorld World(EMatchLevel::Petanque);
	AActor* Terrain = ActorOf(World.Get(), EActor::Terrain);
	ASSERT_NE(Terrain, nullptr);
	const int32 Before = World->GetWorldSettings()->GetOwnedComponents().Num();
	EXPECT_TRUE(UE::Designer::Call(Terrain, TEXT("PlaySFX"), 0));
	EXPECT_TRUE(UE::Designer::Call(Terrain, TEXT("PlayVoice"), 0));
	EXPECT_EQ(World->GetWorldSettings()->GetOwnedComponents().Num(), Before) << "no sound was started";
}
