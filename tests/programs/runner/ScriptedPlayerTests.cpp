// The scripted player on the level's real thrower: it plays its turn through the aim input alone, and keeps its hands
// off while the thrower may not shoot.
#include "game/GameTestWorld.h"

#include "Levels.h"
#include "MatchView.h"
#include "ScriptedPlayer.h"
#include "TargetPolicy.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

using namespace TolvaneRunner;

namespace
{
	constexpr int32 Fps = 60;

	struct FWatchedAim
	{
		bool bAimed = false;
		double FurthestHand = 0.0;
		int32 MostPreviewMarkers = 0;
	};

	class FPlayedLevel
	{
	public:
		FPlayedLevel()
			: World(TolvaneContent::EMatchLevel::Petanque)
			, View(World.Get())
			, Player(View, MakeTargetPolicy(TolvaneContent::EMatchLevel::Petanque), 1, 1.0 / Fps)
			, Thrower(View.GetThrower())
		{
		}

		FWatchedAim Play(double Seconds)
		{
			FWatchedAim Seen;
			UClass* Marker = View.Read<UClass*>(Thrower, TEXT("ArrowBody"));
			for (int32 Frame = 0; Frame < Seconds * Fps; ++Frame)
			{
				FMatchClock Clock;
				Clock.Frame = static_cast<uint64>(Frame);
				Clock.Seconds = static_cast<double>(Frame) / Fps;
				Player.BeforeFrame(Clock);
				World->Tick(1.0f / Fps);
				TArray<AActor*> Markers;
				UGameplayStatics::GetAllActorsOfClass(World.Get(), Marker, Markers);
				Seen.bAimed = Seen.bAimed || View.Read<bool>(Thrower, TEXT("isShooting"));
				Seen.FurthestHand = FMath::Max(Seen.FurthestHand, View.Read<FVector2D>(Thrower, TEXT("handOffset")).Y);
				Seen.MostPreviewMarkers = FMath::Max(Seen.MostPreviewMarkers, Markers.Num());
			}
			return Seen;
		}

		FGameTestWorld World;
		FMatchView View;
		FScriptedPlayer Player;
		APawn* Thrower;
	};
}

TEST(ScriptedPlayer, PlaysItsTurnByHoldingTheAimAndSwipingTheHand)
{
	FPlayedLevel Level;
	ASSERT_NE(Level.Thrower, nullptr);
	ASSERT_EQ(Level.View.GetJack(), nullptr);
	const FWatchedAim Seen = Level.Play(3.0);
	EXPECT_TRUE(Seen.bAimed) << "the aim button starts the aim";
	EXPECT_GT(Seen.FurthestHand, 0.0) << "the hand moves forward along its curve";
	EXPECT_GT(Seen.MostPreviewMarkers, 0) << "the hand's movement lays a preview";

	// Letting go threw the jack, and it lies on the terrain.
	const AActor* Jack = Level.View.GetJack();
	ASSERT_NE(Jack, nullptr);
	EXPECT_FALSE(Level.View.Read<bool>(Jack, TEXT("Out")));
	const FPlayArea Area = Level.View.GetPlayArea();
	const FVector FromCentre = Jack->GetActorLocation() - Area.Centre;
	EXPECT_LT(FMath::Abs(FromCentre | Area.Forward), Area.HalfLength);
	EXPECT_LT(FMath::Abs(FromCentre | Area.Right), Area.HalfWidth);
}

TEST(ScriptedPlayer, KeepsItsHandsOffWhileTheThrowerMayNotShoot)
{
	FPlayedLevel Level;
	ASSERT_TRUE(UE::Designer::SetValue(Level.Thrower, TEXT("canShoot"), false));
	const double Yaw = Level.Thrower->GetActorRotation().Yaw;
	const FWatchedAim Seen = Level.Play(3.0);
	EXPECT_FALSE(Seen.bAimed);
	EXPECT_EQ(Seen.FurthestHand, 0.0);
	EXPECT_EQ(Level.Thrower->GetActorRotation().Yaw, Yaw);
}
