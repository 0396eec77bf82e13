// Cine camera look-at tracking: what the camera turns toward, how it smooths, and when in the frame it does it.
#include "engine/framework/FrameworkTestWorld.h"
#include "engine/physics/PhysicsTestTypes.h"

#include "CineCameraActor.h"
#include "CineCameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/BlueprintGeneratedClass.h"

#include <gtest/gtest.h>

using namespace FrameworkTest;

namespace
{
	constexpr float FrameTime = 0.1f;
	constexpr double AngleTolerance = 1e-3;

	::testing::AssertionResult SameRotation(const FRotator& Actual, const FRotator& Expected)
	{
		if (Actual.Equals(Expected, AngleTolerance)) { return ::testing::AssertionSuccess(); }
		return ::testing::AssertionFailure() << "rotation (" << Actual.Pitch << ", " << Actual.Yaw << ", " << Actual.Roll << "), expected ("
											 << Expected.Pitch << ", " << Expected.Yaw << ", " << Expected.Roll << ")";
	}

	ACineCameraActor* SpawnTrackingCamera(UWorld* World, AActor* Target, float InterpSpeed = 0.0f)
	{
		ACineCameraActor* Camera = World->SpawnActor<ACineCameraActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		Camera->LookatTrackingSettings.bEnableLookAtTracking = true;
		Camera->LookatTrackingSettings.LookAtTrackingInterpSpeed = InterpSpeed;
		Camera->LookatTrackingSettings.ActorToTrack = Target;
		return Camera;
	}
}

TEST(CineCamera, HasACineCameraComponentAsItsRoot)
{
	FTestWorld W;
	ACineCameraActor* Camera = W->SpawnActor<ACineCameraActor>();
	UCineCameraComponent* Component = Camera->GetCineCameraComponent();
	ASSERT_NE(Component, nullptr);
	EXPECT_EQ(Component, Camera->GetCameraComponent());
	EXPECT_EQ(Camera->GetRootComponent(), Component);
	EXPECT_TRUE(Component->IsRegistered());
	EXPECT_EQ(W->SpawnActor<ACameraActor>()->GetCameraComponent()->GetClass(), UCameraComponent::StaticClass());
}

TEST(CineCamera, TurnsTowardTheTrackedActorsOffsetInItsSpace)
{
	FTestWorld W;
	AFrameworkTestActor* Target = W.Spawn<AFrameworkTestActor>(TEXT("Target"), FVector(100.0, 0.0, 0.0));
	ACineCameraActor* Camera = SpawnTrackingCamera(W.World, Target);

	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, 0.0, 0.0)));

	// The offset turns with the actor: 100 along its Y, with the actor yawed 90, is 100 back along world X.
	Target->SetActorLocationAndRotation(FVector(100.0, 100.0, 0.0), FRotator(0.0, 90.0, 0.0));
	Camera->LookatTrackingSettings.RelativeOffset = FVector(0.0, 100.0, 0.0);
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, 90.0, 0.0)));

	Target->SetActorLocationAndRotation(FVector(100.0, 0.0, 100.0), FRotator::ZeroRotator);
	Camera->LookatTrackingSettings.RelativeOffset = FVector::ZeroVector;
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(45.0, 0.0, 0.0)));
	EXPECT_TRUE(SameRotation(Camera->LookatTrackingSettings.LastLookatTrackingRotation, FRotator(45.0, 0.0, 0.0)));
}

TEST(CineCamera, InterpolatesOnlyOverAnUnbrokenRunOfTrackedFrames)
{
	FTestWorld W;
	AFrameworkTestActor* Target = W.Spawn<AFrameworkTestActor>(TEXT("Target"), FVector(100.0, 0.0, 0.0));
	constexpr float InterpSpeed = 2.0f; // a fifth of the way per 0.1 s frame
	ACineCameraActor* Camera = SpawnTrackingCamera(W.World, Target, InterpSpeed);
	Camera->SetActorRotation(FRotator(0.0, -60.0, 0.0));

	// No tracked frame before the first: it snaps.
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, 0.0, 0.0)));

	Target->SetActorLocation(FVector(0.0, 100.0, 0.0));
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, 18.0, 0.0)));
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, 32.4, 0.0)));

	// A frame without tracking breaks the run, so the next tracked frame snaps again.
	Camera->LookatTrackingSettings.bEnableLookAtTracking = false;
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, 32.4, 0.0)));
	Camera->LookatTrackingSettings.bEnableLookAtTracking = true;
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, 90.0, 0.0)));

	// Interpolation takes the short way round: from 90 to -150 is +120, not -240.
	Target->SetActorLocation(FVector(-100.0, -100.0 / FMath::Sqrt(3.0), 0.0));
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, 114.0, 0.0)));
}

TEST(CineCamera, LooksAtTheOffsetAsAWorldPointWithoutALiveTarget)
{
	FTestWorld W;
	AFrameworkTestActor* Target = W.Spawn<AFrameworkTestActor>(TEXT("Target"), FVector(100.0, 0.0, 0.0));
	ACineCameraActor* Camera = SpawnTrackingCamera(W.World, Target);
	Camera->LookatTrackingSettings.RelativeOffset = FVector(0.0, -100.0, 0.0);
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, -45.0, 0.0)));

	Target->Destroy();
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, -90.0, 0.0)));
	// Collected by the end of that frame; the reference still reads null.
	W->Tick(FrameTime);
	EXPECT_EQ(Camera->LookatTrackingSettings.ActorToTrack.Get(), nullptr);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, -90.0, 0.0)));

	AFrameworkTestActor* Other = W.Spawn<AFrameworkTestActor>(TEXT("Other"), FVector(0.0, 100.0, 0.0));
	Camera->LookatTrackingSettings.ActorToTrack = Other;
	Camera->LookatTrackingSettings.RelativeOffset = FVector::ZeroVector;
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, 90.0, 0.0)));
	Camera->LookatTrackingSettings.ActorToTrack.Reset();
	EXPECT_TRUE(Camera->LookatTrackingSettings.ActorToTrack.IsNull());
	Camera->LookatTrackingSettings.RelativeOffset = FVector(-100.0, 0.0, 0.0);
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, 180.0, 0.0)));
}

TEST(CineCamera, RollIsKeptOnlyWhenAllowedAndNothingTurnsWithTrackingOff)
{
	struct FCase
	{
		const char* Name;
		bool bEnable;
		bool bAllowRoll;
		FRotator Expected;
	};
	const FRotator Start(10.0, 20.0, 30.0);
	const FCase Cases[] = {
		{"TrackingOff", false, false, Start},
		{"Levelled", true, false, FRotator(0.0, 90.0, 0.0)},
		{"RollKept", true, true, FRotator(0.0, 90.0, 30.0)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FTestWorld W;
		AFrameworkTestActor* Target = W.Spawn<AFrameworkTestActor>(TEXT("Target"), FVector(0.0, 100.0, 0.0));
		ACineCameraActor* Camera = SpawnTrackingCamera(W.World, Target);
		Camera->LookatTrackingSettings.bEnableLookAtTracking = Case.bEnable;
		Camera->LookatTrackingSettings.bAllowRoll = Case.bAllowRoll;
		Camera->SetActorRotation(Start);
		W->Tick(FrameTime);
		W->Tick(FrameTime);
		EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), Case.Expected));
	}
}

TEST(CineCamera, TracksWherePhysicsLeftTheTargetBeforeTheViewIsTaken)
{
	FTestWorld W;
	APhysicsTestBall* Ball = W->SpawnActor<APhysicsTestBall>(FVector(500.0, 0.0, 0.0), FRotator::ZeroRotator);
	Ball->Sphere->SetSimulatePhysics(true);
	ACineCameraActor* Camera = SpawnTrackingCamera(W.World, Ball);
	APlayerController* PC = W->GetFirstPlayerController();
	PC->SetViewTarget(Camera);

	for (int32 Frame = 0; Frame < 3; ++Frame) { W->Tick(1.0f / 30.0f); }
	const FVector BallLocation = Ball->GetActorLocation();
	ASSERT_LT(BallLocation.Z, -1.0);
	const FRotator ToBall = BallLocation.Rotation();
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), ToBall));
	EXPECT_TRUE(SameRotation(PC->PlayerCameraManager->GetCameraRotation(), ToBall));
}

TEST(CineCamera, TrackingSettingsAreReflectedForDesignerContent)
{
	const FProperty* SettingsProperty = ACineCameraActor::StaticClass()->FindPropertyByName(FName(TEXT("LookatTrackingSettings")));
	ASSERT_NE(SettingsProperty, nullptr);
	ASSERT_EQ(SettingsProperty->GetKind(), EPropertyKind::Struct);
	const UScriptStruct* Settings = static_cast<const FStructProperty*>(SettingsProperty)->Struct;
	ASSERT_EQ(Settings, FCameraLookatTrackingSettings::StaticStruct());
	const FProperty* ActorToTrack = Settings->FindPropertyByName(FName(TEXT("ActorToTrack")));
	ASSERT_NE(ActorToTrack, nullptr);
	EXPECT_EQ(ActorToTrack->GetKind(), EPropertyKind::SoftObject);
	EXPECT_EQ(static_cast<const FSoftObjectProperty*>(ActorToTrack)->GetPropertyClass(), AActor::StaticClass());
	EXPECT_EQ(ActorToTrack->GetOffset_ForInternal(), (int32)offsetof(FCameraLookatTrackingSettings, ActorToTrack));
	const FProperty* Last = Settings->FindPropertyByName(FName(TEXT("LastLookatTrackingRotation")));
	ASSERT_NE(Last, nullptr);
	EXPECT_TRUE(Last->HasAnyPropertyFlags(CPF_Transient));

	FTestWorld W;
	AFrameworkTestActor* Target = W.Spawn<AFrameworkTestActor>(TEXT("Target"), FVector(0.0, -100.0, 0.0));
	UClass* Designer = UE::Designer::CreateClass(TEXT("CineCameraTrackingDesigner"), ACineCameraActor::StaticClass());
	FCameraLookatTrackingSettings Defaults;
	Defaults.bEnableLookAtTracking = true;
	Defaults.RelativeOffset = FVector(100.0, 0.0, 100.0);
	ASSERT_TRUE(UE::Designer::SetDefault(Designer, TEXT("LookatTrackingSettings"), Defaults));
	ACineCameraActor* Camera = W->SpawnActor<ACineCameraActor>(Designer);
	ASSERT_NE(Camera, nullptr);
	FCameraLookatTrackingSettings Read;
	ASSERT_TRUE(UE::Designer::GetValue(Camera, TEXT("LookatTrackingSettings"), Read));
	EXPECT_TRUE(Read.bEnableLookAtTracking);
	EXPECT_EQ(Read.LookAtTrackingInterpSpeed, 0.0f);
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(45.0, 0.0, 0.0)));

	Read.ActorToTrack = Target;
	Read.RelativeOffset = FVector::ZeroVector;
	ASSERT_TRUE(UE::Designer::SetValue(Camera, TEXT("LookatTrackingSettings"), Read));
	W->Tick(FrameTime);
	EXPECT_TRUE(SameRotation(Camera->GetActorRotation(), FRotator(0.0, -90.0, 0.0)));
}
