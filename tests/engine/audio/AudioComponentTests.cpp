// Sounds played at a location: how long they play, how they stop, and the one finished notification each.
#include "engine/audio/AudioTestTypes.h"
#include "engine/framework/FrameworkTestWorld.h"

#include "Components/AudioComponent.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundWave.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	// Exact in binary, so a sound's end falls on a known frame.
	constexpr float Frame = 0.25f;

	USoundWave* MakeSound(float Duration, bool bLooping = false)
	{
		USoundWave* Sound = NewObject<USoundWave>();
		Sound->Duration = Duration;
		Sound->bLooping = bLooping;
		return Sound;
	}

	struct FAudioFixture
	{
		FrameworkTest::FTestWorld World;
		UAudioTestListener* Listener = NewObject<UAudioTestListener>();

		UAudioComponent* Spawn(USoundBase* Sound, float StartTime = 0.0f, bool bAutoDestroy = true)
		{
			UAudioComponent* Component = UGameplayStatics::SpawnSoundAtLocation(World.World, Sound, FVector(100.0, 200.0, 300.0), FRotator::ZeroRotator,
				1.0f, 1.0f, StartTime, nullptr, nullptr, bAutoDestroy);
			if (Component) { Listener->Listen(Component); }
			return Component;
		}

		void Tick(int32 Frames)
		{
			for (int32 i = 0; i < Frames; ++i) { World->Tick(Frame); }
		}
	};
}

TEST(AudioComponent, SpawnSoundAtLocationPlaysWhereAskedOnlyWithASoundAndAudio)
{
	FAudioFixture F;
	USoundWave* Sound = MakeSound(2.0f);
	UAudioComponent* Component = UGameplayStatics::SpawnSoundAtLocation(F.World.World, Sound, FVector(100.0, 200.0, 300.0), FRotator(0.0, 90.0, 0.0));
	ASSERT_NE(Component, nullptr);
	EXPECT_TRUE(Component->IsPlaying());
	EXPECT_EQ(Component->Sound, Sound);
	EXPECT_TRUE(Component->bAutoDestroy);
	EXPECT_TRUE(Component->GetComponentLocation().Equals(FVector(100.0, 200.0, 300.0), 1e-9));
	EXPECT_NEAR(Component->GetComponentRotation().Yaw, 90.0, 1e-6);
	EXPECT_EQ(Component->GetOwner(), F.World->GetWorldSettings()) << "a sound at a location belongs to no actor of the level";

	EXPECT_EQ(UGameplayStatics::SpawnSoundAtLocation(F.World.World, nullptr, FVector::ZeroVector), nullptr);
	F.World->bAllowAudioPlayback = false;
	EXPECT_EQ(UGameplayStatics::SpawnSoundAtLocation(F.World.World, Sound, FVector::ZeroVector), nullptr);
}

TEST(AudioComponent, AOneShotEndsAfterItsDurationInRealTimeWithOneNotification)
{
	struct FCase { float Dilation; float StartTime; bool bAutoDestroy; int32 FramesToEnd; };
	const FCase Cases[] = {
		{1.0f, 0.0f, true, 4},
		// The audio hardware does not slow down with the game.
		{0.25f, 0.0f, true, 4},
		{4.0f, 0.0f, true, 4},
		{1.0f, 0.5f, true, 2},
		{1.0f, 0.0f, false, 4},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "dilation " << C.Dilation << ", start " << C.StartTime << ", auto-destroy " << C.bAutoDestroy);
		FAudioFixture F;
		UGameplayStatics::SetGlobalTimeDilation(F.World.World, C.Dilation);
		UAudioComponent* Component = F.Spawn(MakeSound(1.0f), C.StartTime, C.bAutoDestroy);
		ASSERT_NE(Component, nullptr);
		const TWeakObjectPtr<UAudioComponent> Weak(Component);

		F.Tick(C.FramesToEnd - 1);
		EXPECT_TRUE(Component->IsPlaying());
		EXPECT_EQ(F.Listener->NativeFinishes.Num(), 0);

		F.Tick(1);
		ASSERT_EQ(F.Listener->NativeFinishes.Num(), 1);
		EXPECT_EQ(F.Listener->NativeFinishes[0], Component);
		EXPECT_EQ(F.Listener->DynamicFinishes, 1);
		EXPECT_EQ(Weak.IsValid(), !C.bAutoDestroy);
		if (!C.bAutoDestroy)
		{
			EXPECT_FALSE(Component->IsPlaying());
			Component->Stop();
		}
		F.Tick(8);
		EXPECT_EQ(F.Listener->NativeFinishes.Num(), 1);
		EXPECT_EQ(F.Listener->DynamicFinishes, 1);
	}
}

TEST(AudioComponent, APausedGameHoldsItsSounds)
{
	FAudioFixture F;
	UAudioComponent* Component = F.Spawn(MakeSound(1.0f));
	F.Tick(2);
	UGameplayStatics::SetGamePaused(F.World.World, true);
	F.Tick(20);
	EXPECT_TRUE(Component->IsPlaying());
	UGameplayStatics::SetGamePaused(F.World.World, false);
	F.Tick(1);
	EXPECT_TRUE(Component->IsPlaying());
	F.Tick(1);
	EXPECT_EQ(F.Listener->NativeFinishes.Num(), 1);
}

TEST(AudioComponent, ALoopPlaysUntilStoppedAndStopNotifiesOnceAtTheNextUpdate)
{
	FAudioFixture F;
	UAudioComponent* Component = F.Spawn(MakeSound(0.5f, true));
	const TWeakObjectPtr<UAudioComponent> Weak(Component);
	F.Tick(200);
	EXPECT_TRUE(Component->IsPlaying());
	EXPECT_EQ(F.Listener->NativeFinishes.Num(), 0);

	Component->Stop();
	EXPECT_FALSE(Component->IsPlaying());
	EXPECT_EQ(F.Listener->NativeFinishes.Num(), 0) << "the notification comes from the audio update, not from inside Stop";
	Component->Stop();
	F.Tick(1);
	EXPECT_EQ(F.Listener->NativeFinishes.Num(), 1);
	EXPECT_EQ(F.Listener->DynamicFinishes, 1);
	EXPECT_FALSE(Weak.IsValid());
	F.Tick(4);
	EXPECT_EQ(F.Listener->NativeFinishes.Num(), 1);
}

TEST(AudioComponent, StopAfterTheEndAndPlayAgainMidwayRaiseNothingExtra)
{
	FAudioFixture F;
	UAudioComponent* Component = F.Spawn(MakeSound(1.0f), 0.0f, false);
	F.Tick(3);
	// Starting over counts the whole duration again, and the replaced play is not reported.
	Component->Play();
	F.Tick(3);
	EXPECT_TRUE(Component->IsPlaying());
	EXPECT_EQ(F.Listener->NativeFinishes.Num(), 0);
	F.Tick(1);
	EXPECT_EQ(F.Listener->NativeFinishes.Num(), 1);

	Component->Stop();
	F.Tick(2);
	EXPECT_EQ(F.Listener->NativeFinishes.Num(), 1) << "stopping a sound that has ended reports nothing";
}

TEST(AudioComponent, ADestroyedComponentsSoundEndsWithoutANotification)
{
	FAudioFixture F;
	UAudioComponent* Destroyed = F.Spawn(MakeSound(1.0f));
	UAudioComponent* Kept = F.Spawn(MakeSound(1.0f));
	Destroyed->DestroyComponent();
	F.Tick(4);
	ASSERT_EQ(F.Listener->NativeFinishes.Num(), 1);
	EXPECT_EQ(F.Listener->NativeFinishes[0], Kept);
}

TEST(NativeDelegate, AnObjectsBindingIsSkippedOnceTheObjectIsGarbage)
{
	FOnAudioFinishedNative Delegate;
	UAudioTestListener* Live = NewObject<UAudioTestListener>();
	UAudioTestListener* Gone = NewObject<UAudioTestListener>();
	int32 LambdaCalls = 0;
	Delegate.AddUObject(Gone, &UAudioTestListener::OnFinishedNative);
	const FDelegateHandle LambdaHandle = Delegate.AddLambda([&LambdaCalls](UAudioComponent*) { ++LambdaCalls; });
	Delegate.AddUObject(Live, &UAudioTestListener::OnFinishedNative);
	Gone->MarkAsGarbage();

	Delegate.Broadcast(nullptr);
	EXPECT_EQ(Gone->NativeFinishes.Num(), 0);
	EXPECT_EQ(Live->NativeFinishes.Num(), 1);
	EXPECT_EQ(LambdaCalls, 1);

	EXPECT_TRUE(Delegate.Remove(LambdaHandle));
	EXPECT_EQ(Delegate.RemoveAll(Live), 1);
	EXPECT_FALSE(Delegate.IsBound()) << "a binding of a garbage object does not count";
	Delegate.Broadcast(nullptr);
	EXPECT_EQ(LambdaCalls, 1);
	EXPECT_EQ(Live->NativeFinishes.Num(), 1);
}
