// The global table of live objects: slot index and serial number are what weak pointers hold.
#pragma once

#include "CoreTypes.h"
#include <vector>

class UObject;

struct FUObjectItem
{
	UObject* Object = nullptr;
	int32 SerialNumber = 0;
	bool bGarbage = false;
};

class FUObjectArray
{
public:
	int32 AllocateIndex(UObject* Object);
	void FreeIndex(int32 Index);
	FUObjectItem* IndexToObject(int32 Index)
	{
		return Index >= 0 && Index < static_cast<int32>(Items.size()) ? &Items[static_cast<size_t>(Index)] : nullptr;
	}
	int32 GetObjectArrayNum() const { return static_cast<int32>(Items.size()); }
	int32 GetObjectArrayNumLive() const { return LiveCount; }

	/** Objects marked as garbage since the last collection. */
	std::vector<int32> PendingGarbage;

private:
	std::vector<FUObjectItem> Items;
	std::vector<int32> FreeSlots;
	int32 LiveCount = 0;
	int32 NextSerial = 1;
};

// Never destroyed: objects stay reachable through it until the process ends.
extern FUObjectArray& GUObjectArray;
