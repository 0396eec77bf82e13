// The sound emitter: sounds by index at the actor's starting place, the list of what still plays, and the stops.
#include "game/GameTestWorld.h"
#include "StandIn/Framework.h"

#include "DesignerContent.h"

#include "Components/AudioComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundWave.h"
#include "UObject/UObjectGlobals.h"
#include "cameras_sound/SoundEmitter.h"

#include <gtest/gtest.h>

namespace
{
	// Exact in binary, so each sound's end falls on a known frame.
	constexpr float Frame = 0.25f;
	const FVector StartPlace(10.0, 20.0, 30.0);

	USoundWave* MakeSound(float Duration, bool bLooping = false)
	{
		USoundWave* Sound = NewObject<USoundWave>();
		Sound->Duration = Duration;
		Sound->bLooping = bLooping;
		return Sound;
	}

	/** An actor with a scene root and the emitter attached to it, or with the emitter as its root. */
	UClass* EmitterActorClass(bool bEmitterIsRoot)
	{
		static UClass* Attached = nullptr;
		static UClass* Root = nullptr;
		UClass*& Class = bEmitterIsRoot ? Root : Attached;
		if (!Class)
		{
			TolvaneContent::RegisterDesignerContent();
			Class = UE::Designer::CreateClass(bEmitterIsRoot ? TEXT("Test_RootEmitterActor") : TEXT("Test_EmitterActor"), AActor::StaticClass());
			if (!bEmitterIsRoot) { UE::Designer::AddComponent(Class, USceneComponent::StaticClass(), FName(TEXT("Root"))); }
			UE::Designer::AddComponent(Class, USoundEmitter::StaticClass(), FName(TEXT("Emitter")));
		}
		return Class;
	}

	struct FEmitterFixture
	{
		explicit FEmitterFixture(bool bEmitterIsRoot = false)
			: World(MakeSetup())
		{
			Actor = World->SpawnActor<AActor>(EmitterActorClass(bEmitterIsRoot), FTransform(StartPlace));
			Emitter = Actor->FindComponentByClass<USoundEmitter>();
			Emitter->sounds = {MakeSound(0.5f), MakeSound(1.0f), MakeSound(0.5f, true), nullptr};
		}

		static UE::StandIn::FWorldSetup MakeSetup()
		{
			UE::StandIn::FWorldSetup Setup;
			Setup.GameInstanceClass = TolvaneContent::GameInstanceClass();
			return Setup;
		}

		void Tick(int32 Frames) { World.TickFrames(Frames, Frame); }

		FGameTestWorld World;
		AActor* Actor = nullptr;
		USoundEmitter* Emitter = nullptr;
	};

	constexpr int32 Short = 0;
	constexpr int32 Long = 1;
	constexpr int32 Loop = 2;
	constexpr int32 Empty = 3;
}

TEST(SoundEmitter, EveryPlayStartsItsOwnSoundWhereTheActorStoodAtTheStart)
{
	FEmitterFixture F;
	EXPECT_TRUE(F.Emitter->emitterLocation.Equals(StartPlace, 1e-9));
	F.Actor->SetActorLocation(FVector(500.0, 0.0, 0.0));
	F.Emitter->PlaySound(Short);
	F.Emitter->PlaySound(Short);

	ASSERT_EQ(F.Emitter->playingSounds.Num(), 2);
	UAudioComponent* First = F.Emitter->playingSounds[0];
	UAudioComponent* Second = F.Emitter->playingSounds[1];
	EXPECT_NE(First, Second);
	for (const UAudioComponent* Playing : {First, Second})
	{
		EXPECT_TRUE(Playing->IsPlaying());
		EXPECT_EQ(Playing->Sound, F.Emitter->sounds[Short]);
		EXPECT_TRUE(Playing->GetComponentLocation().Equals(StartPlace, 1e-9)) << "sounds play where the actor stood when play began";
	}
}

TEST(SoundEmitter, PlaysThatFindNoSoundChangeNothing)
{
	for (const int32 Index : {-1, 4, Empty})
	{
		SCOPED_TRACE(testing::Message() << "index " << Index);
		FEmitterFixture F;
		F.Emitter->PlaySound(Index);
		EXPECT_EQ(F.Emitter->playingSounds.Num(), 0);
	}
	FEmitterFixture Silent;
	Silent.World->bAllowAudioPlayback = false;
	Silent.Emitter->PlaySound(Short);
	EXPECT_EQ(Silent.Emitter->playingSounds.Num(), 0);
}

TEST(SoundEmitter, AFinishedOneShotLeavesTheListAndTheOthersMoveUp)
{
	FEmitterFixture F;
	F.Emitter->PlaySound(Short);
	F.Emitter->PlaySound(Long);
	F.Emitter->PlaySound(Long);
	UAudioComponent* Second = F.Emitter->playingSounds[1];
	UAudioComponent* Third = F.Emitter->playingSounds[2];

	F.Tick(1);
	EXPECT_EQ(F.Emitter->playingSounds.Num(), 3);
	F.Tick(1);
	ASSERT_EQ(F.Emitter->playingSounds.Num(), 2);
	EXPECT_EQ(F.Emitter->playingSounds[0], Second);
	EXPECT_EQ(F.Emitter->playingSounds[1], Third);
	F.Tick(2);
	EXPECT_EQ(F.Emitter->playingSounds.Num(), 0);
}

TEST(SoundEmitter, ALoopStaysListedUntilStoppedAndTheLateNotificationChangesNothing)
{
	FEmitterFixture F;
	F.Emitter->PlaySound(Loop);
	F.Tick(40);
	ASSERT_EQ(F.Emitter->playingSounds.Num(), 1);
	UAudioComponent* Looping = F.Emitter->playingSounds[0];
	EXPECT_TRUE(Looping->IsPlaying());

	F.Emitter->PlaySound(Long);
	F.Emitter->PlaySound(Long);
	UAudioComponent* Behind = F.Emitter->playingSounds[1];
	const TWeakObjectPtr<UAudioComponent> WeakLoop(Looping);
	// Out of range: nothing stops, nothing moves.
	F.Emitter->StopSoundWithIndex(-1);
	F.Emitter->StopSoundWithIndex(3);
	EXPECT_EQ(F.Emitter->playingSounds.Num(), 3);
	EXPECT_TRUE(Looping->IsPlaying());

	F.Emitter->StopSoundWithIndex(0);
	EXPECT_FALSE(Looping->IsPlaying());
	ASSERT_EQ(F.Emitter->playingSounds.Num(), 2);
	EXPECT_EQ(F.Emitter->playingSounds[0], Behind);
	F.Tick(1);
	EXPECT_FALSE(WeakLoop.IsValid()) << "the stopped sound's component went once its notification was out";
	ASSERT_EQ(F.Emitter->playingSounds.Num(), 2);
	EXPECT_EQ(F.Emitter->playingSounds[0], Behind);

	// The same for a one-shot stopped by index: its notification finds nothing left to remove.
	F.Emitter->StopSoundWithIndex(0);
	F.Tick(1);
	ASSERT_EQ(F.Emitter->playingSounds.Num(), 1);
	EXPECT_TRUE(F.Emitter->playingSounds[0]->IsPlaying());
}

TEST(SoundEmitter, StopByComponentTakesEveryEntryOfItAndOnlyListedOnes)
{
	FEmitterFixture F;
	F.Emitter->PlaySound(Loop);
	F.Emitter->PlaySound(Loop);
	UAudioComponent* Twice = F.Emitter->playingSounds[0];
	UAudioComponent* Other = F.Emitter->playingSounds[1];
	// Designer content may edit the list.
	F.Emitter->playingSounds.Add(Twice);
	UAudioComponent* Unlisted = UGameplayStatics::SpawnSoundAtLocation(F.Actor, F.Emitter->sounds[Loop], FVector::ZeroVector);

	F.Emitter->StopSoundWithAudioComp(nullptr);
	F.Emitter->StopSoundWithAudioComp(Unlisted);
	EXPECT_TRUE(Unlisted->IsPlaying());
	EXPECT_EQ(F.Emitter->playingSounds.Num(), 3);

	F.Emitter->StopSoundWithAudioComp(Twice);
	EXPECT_FALSE(Twice->IsPlaying());
	ASSERT_EQ(F.Emitter->playingSounds.Num(), 1);
	EXPECT_EQ(F.Emitter->playingSounds[0], Other);
	EXPECT_TRUE(Other->IsPlaying());
}

TEST(SoundEmitter, EntriesWhoseComponentIsGoneAreDroppedWithoutAStop)
{
	FEmitterFixture F;
	F.Emitter->PlaySound(Loop);
	F.Emitter->PlaySound(Loop);
	F.Emitter->PlaySound(Long);
	UAudioComponent* StoppedElsewhere = F.Emitter->playingSounds[0];
	UAudioComponent* Destroyed = F.Emitter->playingSounds[1];
	UAudioComponent* Kept = F.Emitter->playingSounds[2];

	// A loop stopped by other means stays listed; the engine destroys its component and the reference reads null.
	StoppedElsewhere->Stop();
	F.Tick(1);
	ASSERT_EQ(F.Emitter->playingSounds.Num(), 3);
	EXPECT_EQ(F.Emitter->playingSounds[0], nullptr);
	F.Emitter->StopSoundWithIndex(0);

	// Destroyed, not yet collected: the entry still names the component.
	Destroyed->DestroyComponent();
	F.Emitter->StopSoundWithAudioComp(Destroyed);
	ASSERT_EQ(F.Emitter->playingSounds.Num(), 1);
	EXPECT_EQ(F.Emitter->playingSounds[0], Kept);
	EXPECT_TRUE(Kept->IsPlaying());
}

TEST(SoundEmitter, AnEmitterWithoutAttachParentPlaysAtItsOwnActorsStart)
{
	FEmitterFixture F(true);
	ASSERT_EQ(F.Actor->GetRootComponent(), F.Emitter);
	EXPECT_TRUE(F.Emitter->emitterLocation.Equals(StartPlace, 1e-9));
	F.Emitter->PlaySound(Short);
	ASSERT_EQ(F.Emitter->playingSounds.Num(), 1);
	EXPECT_TRUE(F.Emitter->playingSounds[0]->GetComponentLocation().Equals(StartPlace, 1e-9));

	// Not part of any actor or world: nothing to play in.
	USoundEmitter* Loose = NewObject<USoundEmitter>();
	Loose->sounds = {MakeSound(1.0f)};
	Loose->PlaySound(0);
	EXPECT_EQ(Loose->playingSounds.Num(), 0);
}

TEST(SoundEmitter, ASoundOutlivesTheActorThatStartedIt)
{
	FEmitterFixture F;
	F.Emitter->PlaySound(Long);
	const TWeakObjectPtr<UAudioComponent> Playing(F.Emitter->playingSounds[0]);
	F.Actor->Destroy();
	F.Tick(2);
	ASSERT_TRUE(Playing.IsValid());
	EXPECT_TRUE(Playing->IsPlaying());
	F.Tick(2);
	EXPECT_FALSE(Playing.IsValid()) << "the sound ran to its end, with its emitter gone";
}
