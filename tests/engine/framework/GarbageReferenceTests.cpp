// The garbage pass clears references to collected actors wherever the reflection can see them.
#include "engine/framework/FrameworkTestWorld.h"
#include "engine/framework/GarbageTestTypes.h"

#include <gtest/gtest.h>

using namespace FrameworkTest;

namespace
{
	FGarbageTestSlot Slot(AActor* Occupant, TArray<AActor*> Visitors, int32 Number)
	{
		FGarbageTestSlot Result;
		Result.Occupant = Occupant;
		Result.Visitors = Visitors;
		Result.Number = Number;
		return Result;
	}

	void ExpectSlot(const FGarbageTestSlot& Actual, AActor* Occupant, const TArray<AActor*>& Visitors, int32 Number)
	{
		EXPECT_EQ(Actual.Occupant, Occupant);
		EXPECT_EQ(Actual.Visitors, Visitors);
		EXPECT_EQ(Actual.Number, Number);
	}
}

TEST(GarbageReferences, ReferencesInArraysOfStructsReadNullOnceTheirActorIsCollected)
{
	FTestWorld W;
	AGarbageTestHolder* Holder = W->SpawnActor<AGarbageTestHolder>();
	AFrameworkTestActor* Doomed = W.Spawn<AFrameworkTestActor>(TEXT("Doomed"));
	AFrameworkTestActor* Kept = W.Spawn<AFrameworkTestActor>(TEXT("Kept"));

	Holder->Slots = {Slot(Doomed, {Kept, Doomed}, 1), Slot(Kept, {}, 2)};
	FGarbageTestRow NestedRow;
	NestedRow.Slots = {Slot(Doomed, {Doomed}, 3)};
	NestedRow.Spare = Slot(Doomed, {Kept}, 4);
	Holder->Rows = {NestedRow, FGarbageTestRow()};
	Holder->Row.Slots = {Slot(Kept, {Doomed, Kept}, 5)};

	Doomed->Destroy();
	// Until the collection the memory is still there, and the references still point at it.
	EXPECT_EQ(Holder->Slots[0].Occupant, Doomed);
	W->Tick(0.01f);

	ASSERT_EQ(Holder->Slots.Num(), 2);
	ExpectSlot(Holder->Slots[0], nullptr, {Kept, nullptr}, 1);
	ExpectSlot(Holder->Slots[1], Kept, {}, 2);
	ASSERT_EQ(Holder->Rows.Num(), 2);
	ASSERT_EQ(Holder->Rows[0].Slots.Num(), 1);
	ExpectSlot(Holder->Rows[0].Slots[0], nullptr, {nullptr}, 3);
	ExpectSlot(Holder->Rows[0].Spare, nullptr, {Kept}, 4);
	EXPECT_TRUE(Holder->Rows[1].Slots.IsEmpty());
	ASSERT_EQ(Holder->Row.Slots.Num(), 1);
	ExpectSlot(Holder->Row.Slots[0], Kept, {nullptr, Kept}, 5);
	EXPECT_TRUE(IsValid(Kept));
}
