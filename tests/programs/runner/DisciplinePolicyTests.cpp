// What the scripted player goes for in curling and skee-ball: the 5-point band and a sweep now and then of a stone
// that slides short of it; the holes of the skee-ball deck, whatever the match state says.
#include "CurlingPolicy.h"
#include "SkeeballPolicy.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace TolvaneRunner;

namespace
{
	FThrowSituation CurlingSituation()
	{
		FThrowSituation Situation;
		Situation.ThrowerLocation = FVector(-700.0, 0.0, 100.0);
		const TCHAR* const Names[] = {TEXT("Front1Point"), TEXT("Front2Points"), TEXT("FivePoints"), TEXT("Back2Points"), TEXT("Back1Point"), TEXT("BackEnd")};
		for (int32 Index = 0; Index < 6; ++Index)
		{
			FMarkerSeen Marker;
			Marker.Name = Names[Index];
			Marker.Location = FVector(2000.0 + 200.0 * Index, 0.0, 0.0);
			Situation.Markers.Add(Marker);
		}
		return Situation;
	}

	FFlightSituation Sliding(double X, double Speed)
	{
		FFlightSituation Flight;
		Flight.Location = FVector(X, 0.0, 14.0);
		Flight.Velocity = FVector(Speed, 0.0, 0.0);
		return Flight;
	}
}

TEST(CurlingPolicy, AimsAtTheMiddleOfTheFivePointBandAndSweepsSomeStonesThatSlideShortOfIt)
{
	FCurlingPolicy Policy;
	FRandomStream Random(3);
	EXPECT_TRUE(Policy.WaitsForPlayState());
	EXPECT_GT(Policy.GetRunOnPrior(), 1.0) << "a stone slides farther than it flies";

	struct FRow { const char* Case; double X; double Speed; bool bMaySweep; };
	const FRow Rows[] = {
		{"sliding, short of the band", 1500.0, 400.0, true},
		{"sliding past the middle of the band", 2600.0, 400.0, false},
		{"all but stopped", 1500.0, 10.0, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		int32 SweptStones = 0;
		constexpr int32 Stones = 200;
		for (int32 Stone = 0; Stone < Stones; ++Stone)
		{
			const FThrowTarget Target = Policy.ChooseTarget(CurlingSituation(), Random);
			ASSERT_TRUE(Target.Point.Equals(FVector(2500.0, 0.0, 0.0), 1e-9));
			EXPECT_FALSE(Target.bStrike);
			bool bSwept = false;
			for (int32 Frame = 0; Frame < 60; ++Frame)
			{
				bSwept = Policy.WantsSweep(Sliding(Row.X, Row.Speed), Random) || bSwept;
			}
			SweptStones += bSwept ? 1 : 0;
		}
		if (Row.bMaySweep)
		{
			EXPECT_GT(SweptStones, 0);
			EXPECT_LT(SweptStones, Stones) << "now and then, not every stone";
		}
		else
		{
			EXPECT_EQ(SweptStones, 0);
		}
	}
}

TEST(SkeeballPolicy, AimsAtTheScoringHolesOfTheBackRowsAndThrowsInAnyState)
{
	FSkeeballPolicy Policy;
	EXPECT_FALSE(Policy.WaitsForPlayState());
	FThrowSituation Situation;
	const std::pair<int32, FVector> Holes[] = {
		{10, FVector(497.0, 0.0, 21.0)}, {20, FVector(575.0, 0.0, 21.0)}, {30, FVector(640.0, 0.0, 21.0)}, {40, FVector(700.0, 0.0, 21.0)},
		{50, FVector(755.0, 0.0, 21.0)}, {100, FVector(755.0, -115.0, 21.0)}, {100, FVector(755.0, 115.0, 21.0)},
	};
	for (const auto& Hole : Holes)
	{
		FTargetSeen Target;
		Target.Points = Hole.first;
		Target.Location = Hole.second;
		Situation.Targets.Add(Target);
	}
	FRandomStream Random(11);
	std::set<int32> Aimed;
	std::set<double> CornersAimed;
	for (int32 Throw = 0; Throw < 200; ++Throw)
	{
		const FThrowTarget Target = Policy.ChooseTarget(Situation, Random);
		const FTargetSeen* Hole = Situation.Targets.FindByPredicate([&](const FTargetSeen& Each) { return Each.Location.Equals(Target.Point, 1e-9); });
		ASSERT_NE(Hole, nullptr) << "a hole of the deck";
		Aimed.insert(Hole->Points);
		if (Hole->Points == 100)
		{
			CornersAimed.insert(Hole->Location.Y);
		}
	}
	EXPECT_EQ(Aimed, std::set<int32>({30, 40, 50, 100}));
	EXPECT_EQ(CornersAimed.size(), 2u) << "either corner";
}
