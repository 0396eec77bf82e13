// TMap: the engine's associative container, over std::unordered_map, keyed with GetTypeHash-style hashing.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include <unordered_map>

template <typename KeyType, typename ValueType>
class TMap
{
public:
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Data.insert_or_assign(Key, Value).first->second; }
	ValueType& Add(const KeyType& Key) { return Data[Key]; }
	ValueType& FindOrAdd(const KeyType& Key) { return Data[Key]; }
	ValueType* Find(const KeyType& Key) { auto It = Data.find(Key); return It == Data.end() ? nullptr : &It->second; }
	const ValueType* Find(const KeyType& Key) const { auto It = Data.find(Key); return It == Data.end() ? nullptr : &It->second; }
	ValueType FindRef(const KeyType& Key) const { auto It = Data.find(Key); return It == Data.end() ? ValueType() : It->second; }
	bool Contains(const KeyType& Key) const { return Data.find(Key) != Data.end(); }
	int32 Remove(const KeyType& Key) { return static_cast<int32>(Data.erase(Key)); }
	int32 Num() const { return static_cast<int32>(Data.size()); }
	void Empty() { Data.clear(); }
	ValueType& operator[](const KeyType& Key) { return Data[Key]; }
	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

private:
	std::unordered_map<KeyType, ValueType> Data;
};
