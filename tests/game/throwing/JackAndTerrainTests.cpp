// The jack's first rest and its lift, and the terrain's out-of-bounds rule for balls and jacks.
#include "game/PlayfieldTestSupport.h"

#include "Components/BoxComponent.h"
#include "NiagaraComponent.h"
#include "UObject/UObjectGlobals.h"

#include <string>

using PlayfieldTest::FPlayfield;
using PlayfieldTest::MeshOf;

namespace
{
	/** A jack held still wherever the test puts it, whose velocity is whatever the test says. */
	ACochonet* HeldJack(FPlayfield& Field, const FVector& Where, const FVector& Velocity = FVector::ZeroVector)
	{
		ACochonet* Jack = Field.SpawnJack(Where);
		UStaticMeshComponent* Mesh = MeshOf(Jack);
		Mesh->SetSimulatePhysics(false);
		Mesh->ComponentVelocity = Velocity;
		return Jack;
	}

	ABall* HeldBall(FPlayfield& Field, const FVector& Where, const FVector& Velocity)
	{
		ABall* Ball = Field.SpawnBall(Where);
		MeshOf(Ball)->SetSimulatePhysics(false);
		MeshOf(Ball)->ComponentVelocity = Velocity;
		return Ball;
	}

	void LeaveTheBox(FPlayfield& Field, AActor* Actor)
	{
		APetanqueTerrain* Terrain = Field.Terrain();
		Terrain->OnEndOverlapp(Terrain->box, Actor, MeshOf(Actor), 0);
	}
}

TEST(Jack, TheFirstRestStartsTheEvaluationOnceAndIsNeverLifted)
{
	FPlayfield Field;
	ACochonet* Jack = HeldJack(Field, FVector(300.0, 0.0, -5.0));
	Field.Tick();
	EXPECT_TRUE(Jack->isStoped);
	EXPECT_EQ(Jack->gameMode, Field.GameMode());
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(Calcul));
	EXPECT_DOUBLE_EQ(Jack->GetActorLocation().Z, -5.0) << "no lift in the tick of the first rest";

	// Knocked into motion and at rest again: no second report.
	Field.GameMode()->state = IsPlaying;
	MeshOf(Jack)->ComponentVelocity = FVector(50.0, 0.0, 0.0);
	Field.Tick();
	MeshOf(Jack)->ComponentVelocity = FVector::ZeroVector;
	Field.Tick();
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(IsPlaying));
}

TEST(Jack, FromItsSecondTickAJackAtOrBelowTheTerrainIsLifted55UnitsAboveIt)
{
	struct FRow { double Height; bool bMoving; double AfterFirst; double AfterSecond; };
	const FRow Rows[] = {
		// Moving, so the first tick is a lift tick, but the first tick never lifts.
		{0.0, true, 0.0, 55.0},
		{-8.0, true, -8.0, 55.0},
		{0.5, true, 0.5, 0.5},
		// At rest: the first tick reports the rest, the second lifts.
		{0.0, false, 0.0, 55.0},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE("height " + std::to_string(Row.Height) + (Row.bMoving ? ", moving" : ", at rest"));
		FPlayfield Field;
		ASSERT_DOUBLE_EQ(Field.Terrain()->GetActorLocation().Z, 0.0);
		ACochonet* Jack = HeldJack(Field, FVector(300.0, 40.0, Row.Height), Row.bMoving ? FVector(0.0, 0.0, -20.0) : FVector::ZeroVector);
		Field.Tick();
		EXPECT_DOUBLE_EQ(Jack->GetActorLocation().Z, Row.AfterFirst);
		Field.Tick();
		EXPECT_DOUBLE_EQ(Jack->GetActorLocation().Z, Row.AfterSecond);
		EXPECT_DOUBLE_EQ(Jack->GetActorLocation().X, 300.0);
		EXPECT_DOUBLE_EQ(Jack->GetActorLocation().Y, 40.0);
	}
}

TEST(Terrain, AJackLeavingTheBoxIsFlaggedAtOnceAndLeavesInItsNextTick)
{
	FPlayfield Field;
	Field.GameMode()->state = IsPlaying;
	ACochonet* Jack = HeldJack(Field, FVector(300.0, 0.0, 10.0), FVector(10.0, 0.0, 0.0));
	LeaveTheBox(Field, Jack);
	EXPECT_TRUE(Jack->isStoped);
	EXPECT_TRUE(Jack->Out);
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(Calcul));

	const TWeakObjectPtr<ACochonet> Weak(Jack);
	const FString Name = Jack->GetName();
	Field.Tick();
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(Field.EventArgs(Name, TEXT("PlayVoice")), TArray<int32>({0}));
}

TEST(Terrain, AnOutBallGetsItsEffectAndFallHeightAtThePredictedPointNineOrTheLastPoint)
{
	// Just past the box's far end, where the ground still runs on.
	struct FRow { const char* Case; double Height; FVector Velocity; bool bLongPath; };
	const FRow Rows[] = {
		// Flung up and out: the predicted path is long, so its point 0.45 s on is where it falls.
		{"long path", 300.0, FVector(400.0, 50.0, 300.0), true},
		// Just above the ground, heading down: the path ends on the ground within a few steps.
		{"short path", 30.0, FVector(100.0, 0.0, -300.0), false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FPlayfield Field;
		const FVector Start(Field.FarEndX() + 60.0, 0.0, Row.Height);
		UGameplayStatics::SetGlobalTimeDilation(Field.World.Get(), 0.3f);
		ABall* Ball = HeldBall(Field, Start, Row.Velocity);
		LeaveTheBox(Field, Ball);
		EXPECT_TRUE(Ball->Out);
		EXPECT_TRUE(Ball->blackholeFx.IsValid());
		EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(Field.World.Get()), 1.0f);

		FVector Expected;
		if (Row.bLongPath)
		{
			// Constant gravity: the prediction's steps are exact.
			const double T = 0.45;
			Expected = Start + Row.Velocity * T + FVector(0.0, 0.0, 0.5 * -980.0 * T * T);
		}
		else
		{
			// The thrown sphere (radius 7) touches the ground's top at height 0.
			Expected = FVector(Start.X, Start.Y, 7.0);
		}
		EXPECT_NEAR(Ball->fallHeight, Expected.Z, Row.bLongPath ? 1e-3 : 0.5);
		TArray<UNiagaraComponent*> Effects;
		ForEachObjectOfClass(UNiagaraComponent::StaticClass(), [&](UObject* Object) {
			if (IsValid(Object) && Object->GetWorld() == Field.World.Get()) { Effects.Add(Cast<UNiagaraComponent>(Object)); }
		});
		ASSERT_EQ(Effects.Num(), 1);
		EXPECT_EQ(Effects[0]->GetOwner(), Ball->blackholeFx.Get());
		EXPECT_NEAR(Effects[0]->GetComponentLocation().X, Expected.X, Row.bLongPath ? 1e-3 : 30.0);
		EXPECT_NEAR(Effects[0]->GetComponentLocation().Z, Expected.Z, Row.bLongPath ? 1e-3 : 0.5);
	}
}

TEST(Terrain, WithoutAnEffectToSpawnAnOutBallStillFallsAndEndsTheThrow)
{
	FPlayfield Field;
	Field.GameMode()->state = IsPlaying;
	Field.Terrain()->FX_Blackhole = nullptr;
	ABall* Ball = Field.SpawnBall(Field.NearTheFarEnd(), FVector(900.0, 0.0, 0.0));
	const TWeakObjectPtr<ABall> Weak(Ball);
	ASSERT_TRUE(Field.TickUntil([&] { return !Weak.IsValid(); }, 60 * 5));
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(Calcul));
}

TEST(Terrain, OtherActorsLeavingTheBoxChangeNothing)
{
	FPlayfield Field;
	Field.GameMode()->state = IsPlaying;
	LeaveTheBox(Field, Field.CurrentPlayer());
	LeaveTheBox(Field, nullptr);
	EXPECT_EQ(Field.GameMode()->state, static_cast<int32>(IsPlaying));
	EXPECT_EQ(Field.Terrain()->box, Field.Terrain()->FindComponentByClass<UBoxComponent>());
}
