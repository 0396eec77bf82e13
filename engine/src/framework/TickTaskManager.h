// The world's tick lists: one per tick group, kept sorted by spawn order as functions come and go.
#pragma once

#include "Engine/EngineBaseTypes.h"
#include <vector>

namespace UE::Framework::Private
{
	class FTickList
	{
	public:
		void Add(FTickFunction& Function);
		void Remove(FTickFunction& Function);
		/** Runs the enabled functions of Group. Functions added meanwhile wait for the next run of their group. */
		void Run(ETickingGroup Group, float DeltaSeconds, ELevelTick TickType, bool bPaused);
		/** Drops removed entries; call between groups or at the end of a frame. */
		void Compact();
		int32 Num(ETickingGroup Group) const;

	private:
		struct FEntry
		{
			uint64 Key;
			FTickFunction* Function;
		};
		struct FGroup
		{
			std::vector<FEntry> Entries;
			std::vector<FEntry> Pending;
			int32 NumRemoved = 0;
			bool bRunning = false;
		};
		void MergePending(FGroup& Group);
		void Reindex(FGroup& Group);

		FGroup Groups[TG_MAX];
	};
}
