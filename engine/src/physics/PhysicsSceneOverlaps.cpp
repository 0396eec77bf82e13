// Overlaps: which pairs of overlap-generating bodies overlap, kept from update to update, and what changed.
#include "PhysicsSceneTypes.h"

#include "ShapeOverlap.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace UE::Physics::Private
{
// Keeps a list of overlapping body pairs, each with the lower Id first and the list sorted by Id,
// so two sorted lists can be compared to find what began and ended. A pair counts only if the
// filters of both bodies ask for it and their shapes meet. The full update retests pairs with a
// stale body and carries the rest over, while the single-body update retests just that body's
// pairs.
bool FPhysicsScene::WantsOverlap(const FBody& A, const FBody& B) const
{
	const FCollisionFilter& FA = A.Desc.Filter;
	const FCollisionFilter& FB = B.Desc.Filter;
	return &A != &B && FA.bQuery && FB.bQuery && FA.bGenerateOverlaps && FB.bGenerateOverlaps && FCollisionFilter::MutualResponse(FA, FB) == ResponseOverlap;
}

bool FPhysicsScene::TestOverlap(const FBody& A, const FBody& B) const
{
	btVector3 MinA, MaxA, MinB, MaxB;
	// Comparing bounding boxes first spares distant pairs the costlier exact shape test.
	A.Rigid->getAabb(MinA, MaxA);
	B.Rigid->getAabb(MinB, MaxB);
	if (!TestAabbAgainstAabb2(MinA, MaxA, MinB, MaxB))
	{
		return false;
	}
	return ShapesOverlap(FPlacedShape{A.Desc.Shape, GetLocation(A), GetRotation(A)}, FPlacedShape{B.Desc.Shape, GetLocation(B), GetRotation(B)});
}

namespace
{
bool PairLess(const FOverlapPair& L, const FOverlapPair& R)
{
	return std::make_pair(L.BodyA->Id, L.BodyB->Id) < std::make_pair(R.BodyA->Id, R.BodyB->Id);
}

FOverlapPair Ordered(FBody* A, FBody* B) { return A->Id < B->Id ? FOverlapPair{A, B} : FOverlapPair{B, A}; }

// Both inputs must already be sorted by PairLess. Results are appended, so earlier entries in Out
// stay. With Before {1-2, 1-3} and After {1-3, 2-3}, Begun gains 2-3 and Ended gains 1-2.
void Diff(const std::vector<FOverlapPair>& Before, const std::vector<FOverlapPair>& After, FOverlapChanges& Out)
{
	std::set_difference(After.begin(), After.end(), Before.begin(), Before.end(), std::back_inserter(Out.Begun), PairLess);
	std::set_difference(Before.begin(), Before.end(), After.begin(), After.end(), std::back_inserter(Out.Ended), PairLess);
}
} // namespace

void FPhysicsScene::KeepUnchangedOverlaps(std::vector<FOverlapPair>& Out) const
{
	// A pair of bodies that are both as they were when it was last tested keeps that result.
	for (const FOverlapPair& Pair : Overlaps)
	{
		if (!Pair.BodyA->bOverlapsStale && !Pair.BodyB->bOverlapsStale)
		{
			Out.push_back(Pair);
		}
	}
}

void FPhysicsScene::TestChangedPairs(std::vector<FOverlapPair>& Out) const
{
	std::vector<FBody*>& Candidates = Impl->OverlapCandidates;
	Candidates.clear();
	for (const std::unique_ptr<FBody>& Body : Bodies)
	{
		if (Body->Desc.Filter.bQuery && Body->Desc.Filter.bGenerateOverlaps)
		{
			Candidates.push_back(Body.get());
		}
	}
	for (size_t I = 0; I < Candidates.size(); ++I)
	{
		// Starting at I + 1 visits each pair once and never pairs a body with itself.
		for (size_t J = I + 1; J < Candidates.size(); ++J)
		{
			// The stale check is the exact complement of the one in KeepUnchangedOverlaps, so no
			// pair is added twice.
			if ((Candidates[I]->bOverlapsStale || Candidates[J]->bOverlapsStale) && WantsOverlap(*Candidates[I], *Candidates[J]) && TestOverlap(*Candidates[I], *Candidates[J]))
			{
				Out.push_back(Ordered(Candidates[I], Candidates[J]));
			}
		}
	}
}

void FPhysicsScene::UpdateOverlaps(FOverlapChanges& OutChanges)
{
	std::vector<FOverlapPair>& Now = Impl->OverlapScratch;
	Now.clear();
	KeepUnchangedOverlaps(Now);
	TestChangedPairs(Now);
	std::sort(Now.begin(), Now.end(), PairLess);
	// Must run before the swap, while Overlaps still holds the previous result.
	Diff(Overlaps, Now, OutChanges);
	Overlaps.swap(Now);
	// Flags are cleared last because both gathering steps read them.
	for (const std::unique_ptr<FBody>& Body : Bodies)
	{
		Body->bOverlapsStale = false;
	}
}

void FPhysicsScene::UpdateOverlapsOf(FBody* Body, FOverlapChanges& OutChanges)
{
	if (!Body)
	{
		return;
	}
	// Before stays sorted because it is filtered in order from the sorted Overlaps.
	std::vector<FOverlapPair> Before;
	std::vector<FOverlapPair> Kept;
	for (const FOverlapPair& Pair : Overlaps)
	{
		(Pair.BodyA == Body || Pair.BodyB == Body ? Before : Kept).push_back(Pair);
	}
	std::vector<FOverlapPair> After;
	for (const std::unique_ptr<FBody>& Other : Bodies)
	{
		if (WantsOverlap(*Body, *Other) && TestOverlap(*Body, *Other))
		{
			After.push_back(Ordered(Body, Other.get()));
		}
	}
	std::sort(After.begin(), After.end(), PairLess);
	Diff(Before, After, OutChanges);
	Kept.insert(Kept.end(), After.begin(), After.end());
	std::sort(Kept.begin(), Kept.end(), PairLess);
	Overlaps = std::move(Kept);
	// Every pair of the body was just tested as things are.
	Body->bOverlapsStale = false;
}

// Partners come out by ascending Id: for body 3, pairs 1-3, 2-3 and 3-5 give 1, 2, 5.
std::vector<FBody*> FPhysicsScene::GetOverlapsOf(const FBody* Body) const
{
	std::vector<FBody*> Result;
	for (const FOverlapPair& Pair : Overlaps)
	{
		if (Pair.BodyA == Body)
		{
			Result.push_back(Pair.BodyB);
		}
		else if (Pair.BodyB == Body)
		{
			Result.push_back(Pair.BodyA);
		}
	}
	return Result;
}

// Drops the pairs without reporting them as ended; erasing keeps the remaining order sorted.
void FPhysicsScene::RemoveBodyFromOverlaps(FBody* Body)
{
	Overlaps.erase(std::remove_if(Overlaps.begin(), Overlaps.end(), [Body](const FOverlapPair& Pair) { return Pair.BodyA == Body || Pair.BodyB == Body; }), Overlaps.end());
}
} // namespace UE::Physics::Private
