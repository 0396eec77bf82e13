// What the runner sees of the sounds a level plays: each start once, with who played what and where, and each end
// once, told apart as a sound that played to its end or one that was stopped first. The sounds here are the game
// mode's, in a level where nobody plays, so no rule of the game starts one of its own.
#include "game/GameTestWorld.h"

#include "Levels.h"
#include "SoundContent.h"
#include "SoundWatcher.h"

#include "cameras_sound/SoundEmitter.h"

#include "Components/AudioComponent.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

using TolvaneRunner::ESoundChange;
using TolvaneRunner::FSoundSeen;

namespace
{
	constexpr int32 Fps = 60;
	// The game mode's sounds: its crowd loops, its voices do not.
	constexpr int32 CrowdIndex = 0;
	constexpr int32 VictoryIndex = 0;
	constexpr int32 ComebackIndex = 1;
	constexpr double VictoryLength = 2.5;
	constexpr double ComebackLength = 2.0;

	TolvaneContent::FLevelOptions NobodyPlays()
	{
		TolvaneContent::FLevelOptions Options;
		Options.bCreateTeams = false;
		return Options;
	}

	class FWatchedSounds
	{
	public:
		FWatchedSounds()
			: World(TolvaneContent::EMatchLevel::Petanque, NobodyPlays())
			, Watcher(World.Get())
		{
			Watcher.Look(Clock);
		}

		USoundEmitter* Emitter(const TCHAR* Name) const
		{
			for (UActorComponent* Component : World->GetAuthGameMode()->GetOwnedComponents())
			{
				if (Component->GetFName() == FName(Name)) { return Cast<USoundEmitter>(Component); }
			}
			ADD_FAILURE() << "the game mode has no " << Name;
			return nullptr;
		}

		/** Plays Frames frames, and what the watcher saw after each, by frame. */
		std::vector<std::pair<uint64, FSoundSeen>> Play(int32 Frames)
		{
			std::vector<std::pair<uint64, FSoundSeen>> Seen;
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				World->Tick(1.0f / Fps);
				++Clock.Frame;
				Clock.Seconds = static_cast<double>(Clock.Frame) / Fps;
				for (const FSoundSeen& Change : Watcher.Look(Clock))
				{
					Seen.emplace_back(Clock.Frame, Change);
				}
			}
			return Seen;
		}

		FGameTestWorld World;
		TolvaneRunner::FSoundWatcher Watcher;
		TolvaneRunner::FMatchClock Clock;
	};
}

TEST(SoundWatcher, AOneShotStartsInTheFrameItIsPlayedAndFinishesOnceItsLengthHasPlayed)
{
	FWatchedSounds Level;
	USoundEmitter* Voices = Level.Emitter(TolvaneContent::SoundNames::VoiceEmitter);
	ASSERT_NE(Voices, nullptr);
	const FVector Where(120.0, -40.0, 75.0);
	Voices->emitterLocation = Where;
	Level.Play(3);

	Voices->PlaySound(ComebackIndex);
	const auto Seen = Level.Play(3 * Fps);

	ASSERT_EQ(Seen.size(), 2u);
	const FSoundSeen& Start = Seen[0].second;
	EXPECT_EQ(Seen[0].first, 4u);
	EXPECT_EQ(Start.Change, ESoundChange::Start);
	EXPECT_EQ(Start.On, Level.World->GetAuthGameMode()->GetClass()->GetName());
	EXPECT_EQ(Start.Emitter, FString(TolvaneContent::SoundNames::VoiceEmitter));
	EXPECT_EQ(Start.Sound, FString(TEXT("VO_Comeback")));
	EXPECT_EQ(Start.Location, Where);
	EXPECT_FALSE(Start.bLooping);
	EXPECT_DOUBLE_EQ(Start.Length, ComebackLength);

	const FSoundSeen& End = Seen[1].second;
	EXPECT_EQ(End.Change, ESoundChange::Finish);
	EXPECT_EQ(End.Id, Start.Id);
	EXPECT_EQ(End.Sound, Start.Sound);
	EXPECT_EQ(Seen[1].first, 3u + static_cast<uint64>(ComebackLength * Fps)) << "it ends in the frame its length runs out";
	EXPECT_NEAR(End.Played, ComebackLength, 1e-9);
	EXPECT_TRUE(Voices->playingSounds.IsEmpty());
}

TEST(SoundWatcher, ASoundStoppedBeforeItsEndAndALoopStoppedLongAfterItsLengthEndAsStops)
{
	struct FCase
	{
		const char* What;
		const TCHAR* Emitter;
		int32 Index;
		int32 FramesBeforeStop;
		bool bByComponent;
		bool bLooping;
	};
	// The crowd's one pass is 6 s: a loop never finishes, however long it has played.
	const FCase Cases[] = {
		{"a loop stopped by its list index", TolvaneContent::SoundNames::SFXEmitter, CrowdIndex, 8 * Fps, false, true},
		{"a one-shot stopped by its component", TolvaneContent::SoundNames::VoiceEmitter, VictoryIndex, Fps / 2, true, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		FWatchedSounds Level;
		USoundEmitter* Emitter = Level.Emitter(Case.Emitter);
		ASSERT_NE(Emitter, nullptr);
		Emitter->PlaySound(Case.Index);
		ASSERT_EQ(Emitter->playingSounds.Num(), 1);
		UAudioComponent* Playing = Emitter->playingSounds[0];

		const auto BeforeStop = Level.Play(Case.FramesBeforeStop);
		ASSERT_EQ(BeforeStop.size(), 1u) << "only the start while it plays";
		EXPECT_EQ(BeforeStop[0].second.Change, ESoundChange::Start);
		EXPECT_EQ(BeforeStop[0].second.bLooping, Case.bLooping);

		if (Case.bByComponent)
		{
			Emitter->StopSoundWithAudioComp(Playing);
		}
		else
		{
			Emitter->StopSoundWithIndex(0);
		}
		const auto AfterStop = Level.Play(Fps);
		ASSERT_EQ(AfterStop.size(), 1u);
		EXPECT_EQ(AfterStop[0].first, static_cast<uint64>(Case.FramesBeforeStop + 1)) << "it ends in the frame it is stopped";
		EXPECT_EQ(AfterStop[0].second.Change, ESoundChange::Stop);
		EXPECT_EQ(AfterStop[0].second.Id, BeforeStop[0].second.Id);
		EXPECT_NEAR(AfterStop[0].second.Played, (Case.FramesBeforeStop + 1.0) / Fps, 1e-9);
	}
}

TEST(SoundWatcher, EverySoundHasItsOwnNumberAndOneThatNoEmitterListsIsNamedByItsAssetAlone)
{
	FWatchedSounds Level;
	USoundEmitter* Voices = Level.Emitter(TolvaneContent::SoundNames::VoiceEmitter);
	ASSERT_NE(Voices, nullptr);
	Voices->PlaySound(VictoryIndex);
	Voices->PlaySound(VictoryIndex);
	USoundBase* Comeback = LoadObject<USoundBase>(nullptr, *TolvaneContent::GetSoundAssetPath(TEXT("VO_Comeback")));
	ASSERT_NE(Comeback, nullptr);
	const FVector Elsewhere(0.0, 500.0, 10.0);
	ASSERT_NE(UGameplayStatics::SpawnSoundAtLocation(Level.World.Get(), Comeback, Elsewhere), nullptr);

	const auto Seen = Level.Play(static_cast<int32>(VictoryLength * Fps));

	ASSERT_EQ(Seen.size(), 6u) << "three starts, then three finishes";
	std::vector<int32> Ids;
	for (int32 i = 0; i < 3; ++i)
	{
		EXPECT_EQ(Seen[i].first, 1u);
		EXPECT_EQ(Seen[i].second.Change, ESoundChange::Start);
		Ids.push_back(Seen[i].second.Id);
	}
	EXPECT_EQ(Ids, (std::vector<int32>{1, 2, 3}));
	EXPECT_EQ(Seen[0].second.Sound, FString(TEXT("VO_Victory")));
	EXPECT_EQ(Seen[1].second.Sound, FString(TEXT("VO_Victory")));
	const FSoundSeen& Loose = Seen[2].second;
	EXPECT_EQ(Loose.Sound, FString(TEXT("VO_Comeback")));
	EXPECT_TRUE(Loose.On.IsEmpty());
	EXPECT_TRUE(Loose.Emitter.IsEmpty());
	EXPECT_EQ(Loose.Location, Elsewhere);

	EXPECT_EQ(Seen[3].second.Id, 3) << "the shorter sound finishes first";
	for (int32 i = 3; i < 6; ++i)
	{
		EXPECT_EQ(Seen[i].second.Change, ESoundChange::Finish);
	}
	EXPECT_EQ(Seen[4].second.Id, 1) << "both plays of the voice finish, each under its own number";
	EXPECT_EQ(Seen[5].second.Id, 2);
}
