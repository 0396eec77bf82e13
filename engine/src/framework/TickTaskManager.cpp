/*
 * Holds the tick functions of each group in key order and runs them. Add appends where order
 * allows and otherwise parks the function in Pending, which Run and Compact merge in. Remove only
 * blanks an entry, so the indices of a running loop stay put, and the blanks are dropped at the
 * next merge or compaction. ListIndex leads from a function to its entry and must be renewed
 * whenever entries move.
 */
#include "TickTaskManager.h"

#include <algorithm>

namespace UE::Framework::Private
{
	void FTickList::Add(FTickFunction& Function)
	{
		FGroup& Group = Groups[Function.RegisteredGroup];
		const FEntry Entry{Function.SortKey, &Function};
		// Spawning appends in key order; anything else waits and is merged in sorted.
		if (!Group.bRunning && Group.Pending.empty() && (Group.Entries.empty() || Group.Entries.back().Key <= Entry.Key))
		{
			Function.ListIndex = static_cast<int32>(Group.Entries.size());
			Group.Entries.push_back(Entry);
		}
		else
		{
			// No index yet: this sends Remove to search Pending instead of Entries.
			Function.ListIndex = INDEX_NONE;
			Group.Pending.push_back(Entry);
		}
	}

	void FTickList::Remove(FTickFunction& Function)
	{
		FGroup& Group = Groups[Function.RegisteredGroup];
		if (Function.ListIndex >= 0 && Function.ListIndex < static_cast<int32>(Group.Entries.size()) && Group.Entries[Function.ListIndex].Function == &Function)
		{
			Group.Entries[Function.ListIndex].Function = nullptr;
			++Group.NumRemoved;
		}
		else
		{
			std::erase_if(Group.Pending, [&Function](const FEntry& E) { return E.Function == &Function; });
		}
		Function.ListIndex = INDEX_NONE;
	}

	void FTickList::MergePending(FGroup& Group)
	{
		if (Group.Pending.empty()) { return; }
		std::stable_sort(Group.Pending.begin(), Group.Pending.end(), [](const FEntry& A, const FEntry& B) { return A.Key < B.Key; });
		std::vector<FEntry> Merged;
		Merged.reserve(Group.Entries.size() + Group.Pending.size());
		// Blanked entries still carry their keys, so the input is sorted. On equal keys the merge
		// takes existing entries first, and the stable sort keeps newcomers in order of arrival.
		std::merge(Group.Entries.begin(), Group.Entries.end(), Group.Pending.begin(), Group.Pending.end(), std::back_inserter(Merged),
			[](const FEntry& A, const FEntry& B) { return A.Key < B.Key; });
		Group.Entries.swap(Merged);
		Group.Pending.clear();
		Reindex(Group);
	}

	void FTickList::Reindex(FGroup& Group)
	{
		std::erase_if(Group.Entries, [](const FEntry& E) { return E.Function == nullptr; });
		Group.NumRemoved = 0;
		for (size_t i = 0; i < Group.Entries.size(); ++i) { Group.Entries[i].Function->ListIndex = static_cast<int32>(i); }
	}

	void FTickList::Run(ETickingGroup GroupIndex, float DeltaSeconds, ELevelTick TickType, bool bPaused)
	{
		FGroup& Group = Groups[GroupIndex];
		MergePending(Group);
		Group.bRunning = true;
		const size_t Count = Group.Entries.size();
		for (size_t i = 0; i < Count; ++i)
		{
			FTickFunction* Function = Group.Entries[i].Function;
			if (!Function || !Function->bTickEnabled) { continue; }
			if (bPaused && !Function->bTickEvenWhenPaused) { continue; }
			float TickDelta = DeltaSeconds;
			if (Function->TickInterval > 0.0f)
			{
				Function->TimeSinceLastTick += DeltaSeconds;
				if (Function->TimeSinceLastTick < Function->TickInterval) { continue; }
				// Passes on all the time gathered. With an interval of 0.1 and frames of 0.04, the
				// third frame reaches 0.12 and ticks with 0.12; the count then restarts from zero.
				TickDelta = Function->TimeSinceLastTick;
				Function->TimeSinceLastTick = 0.0f;
			}
			Function->ExecuteTick(TickDelta, TickType);
		}
		Group.bRunning = false;
	}

	void FTickList::Compact()
	{
		for (FGroup& Group : Groups)
		{
			if (!Group.Pending.empty()) { MergePending(Group); }
			else if (Group.NumRemoved > 0) { Reindex(Group); }
		}
	}

	int32 FTickList::Num(ETickingGroup Group) const
	{
		// Blanked entries still occupy Entries: five entries with one blanked and two pending
		// count as 6.
		return static_cast<int32>(Groups[Group].Entries.size() + Groups[Group].Pending.size()) - Groups[Group].NumRemoved;
	}
}
