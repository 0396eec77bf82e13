// The two roads on which a carreau leaves the match waiting: a carreau ball that rests short of its target, and one
// that leaves the terrain while its target is pending. The match must go on through further throws after either.
#include "game/PlayfieldTestSupport.h"

#include <string>

using PlayfieldTest::FPlayfield;
using PlayfieldTest::MeshOf;

namespace
{
	/** Petanque with its jack lying and evaluated, a team-1 ball resting near it, the first ball's thrower to play. */
	struct FCarreauField : FPlayfield
	{
		explicit FCarreauField(const TCHAR* InBallClass = nullptr) : BallClass(InBallClass)
		{
			GameInstance()->terrain = Terrain();
			ACochonet* Jack = SpawnJack(FVector(500.0, 0.0, 1.5));
			Tick(2);
			EXPECT_TRUE(Jack->isStoped);
			Target = SpawnBall(FVector(520.0, 60.0, 4.0), FVector::ZeroVector, BallClass);
			Target->teamBall = true;
			EXPECT_TRUE(TickUntil([this] { return Target->isStoped; }, 120));
			GameMode()->state = IsPlaying;
		}

		/** A ball thrown at Target as the thrower throws a predicted carreau. */
		ABall* ThrowCarreau(const FVector& From, const FVector& Velocity)
		{
			ABall* Ball = SpawnBall(From, Velocity, BallClass);
			Ball->isLaunched = true;
			Ball->carreau = true;
			Ball->carreauTarget = Target;
			GameMode()->SetLastBallThrown(Ball);
			Ball->teamBall = GameMode()->teamTurn;
			return Ball;
		}

		const TCHAR* BallClass = nullptr;
		ABall* Target = nullptr;
	};

	// Balls whose own slow-motion countdown outlasts any throw, so only the end of the throw can end it.
	const TCHAR* LongSlowMotionBall()
	{
		static bool bMade = false;
		if (!bMade)
		{
			TolvaneContent::RegisterDesignerContent();
			UClass* Class = UE::Designer::CreateClass(TEXT("Test_LongSlowMotionBall"), TolvaneContent::FindDesignerClass(TEXT("BP_Ball")));
			EXPECT_TRUE(UE::Designer::SetDefault(Class, TEXT("cdStopSlowMotionMax"), 1000.0f));
			bMade = true;
		}
		return TEXT("Test_LongSlowMotionBall");
	}

	void ExpectTheMatchGoesOn(FCarreauField& Field, int32 Throws)
	{
		for (int32 Throw = 0; Throw < Throws; ++Throw)
		{
			SCOPED_TRACE("throw " + std::to_string(Throw + 1) + " after the carreau");
			ASSERT_TRUE(Field.TickUntilNextThrow(60 * 20));
			ABall* Ball = Field.Throw(8.0 + Throw);
			ASSERT_NE(Ball, nullptr);
			EXPECT_FALSE(PlayfieldTest::Get<bool>(Field.CurrentPlayer(), TEXT("canShoot")));
		}
		ASSERT_TRUE(Field.TickUntilNextThrow(60 * 20));
		EXPECT_FALSE(Field.Director()->carreauTarget.IsValid());
		EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Field.World.Get()), 1.0f);
	}
}

TEST(CarreauRoads, ACarreauThatRestsShortOfItsTargetGivesUpAfterTheSwitchDelayAndTheMatchGoesOn)
{
	FCarreauField Field;
	ABall* Ball = Field.ThrowCarreau(FVector(100.0, 0.0, 4.0), FVector(120.0, 0.0, 0.0));
	ASSERT_EQ(Field.Director()->carreauTarget.Get(), Field.Target);
	ASSERT_TRUE(Field.TickUntil([&] { return Ball->isStoped; }, 60 * 10));
	EXPECT_TRUE(Ball->carreau) << "a carreau that never arrived keeps its flag";
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(IsPlaying)) << "and its rest starts no evaluation";

	ASSERT_TRUE(Field.TickUntil([&] { return Field.GameMode()->state != IsPlaying; }, 60 * 3));
	EXPECT_FALSE(Ball->carreau);
	EXPECT_EQ(Field.GameMode()->lastBallThrown, Ball);
	ExpectTheMatchGoesOn(Field, 2);
}

TEST(CarreauRoads, ACarreauBallLeavingTheTerrainTurnsToTheThrowerAndTheMatchGoesOn)
{
	FCarreauField Field;
	Field.Target->SetActorLocation(FVector(Field.FarEndX() - 20.0, 330.0, 4.0));
	APetanqueCharacter* Thrower = Field.CurrentPlayer();
	ABall* Ball = Field.ThrowCarreau(Field.NearTheFarEnd(4.0), FVector(900.0, 0.0, 0.0));
	const TWeakObjectPtr<ABall> Weak(Ball);
	ASSERT_TRUE(Field.TickUntil([&] { return !Weak.IsValid(); }, 60 * 5));
	EXPECT_TRUE(PlayfieldTest::Get<bool>(Thrower, TEXT("chokbar")));
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(IsPlaying));

	ASSERT_TRUE(Field.TickUntil([&] { return Field.GameMode()->state != IsPlaying; }, 60 * 3));
	EXPECT_FALSE(PlayfieldTest::Get<bool>(Thrower, TEXT("chokbar")));
	ExpectTheMatchGoesOn(Field, 2);
}

TEST(CarreauRoads, ASlowMotionEndsWithTheThrowThatStartedIt)
{
	FCarreauField Field(LongSlowMotionBall());
	ABall* Ball = Field.ThrowCarreau(FVector(420.0, 60.0, 4.0), FVector(900.0, 0.0, 0.0));
	ASSERT_TRUE(Field.TickUntil([&] { return !Ball->carreau; }, 60 * 10)) << "the carreau reaches its target";
	EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Field.World.Get()), 0.3f);
	ASSERT_TRUE(Field.TickUntilNextThrow(60 * 20));
	Field.Tick();
	EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Field.World.Get()), 1.0f);
}
