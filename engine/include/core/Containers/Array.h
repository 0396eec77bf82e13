// TArray: the engine's dynamic array, with its method names, over std::vector.
#pragma once

#include "CoreTypes.h"
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

template <typename T>
class TArray
{
public:
	using ElementType = T;
	using SizeType = int32;

	TArray() = default;
	TArray(std::initializer_list<T> Init) : Data(Init) {}
	TArray(const T* Ptr, int32 Count) : Data(Ptr, Ptr + Count) {}

	int32 Num() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	T* GetData() { return Data.data(); }
	const T* GetData() const { return Data.data(); }
	int32 Max() const { return static_cast<int32>(Data.capacity()); }

	T& operator[](int32 Index) { checkf(IsValidIndex(Index), "Array index out of bounds: %d from an array of size %d", Index, Num()); return Data[static_cast<size_t>(Index)]; }
	const T& operator[](int32 Index) const { checkf(IsValidIndex(Index), "Array index out of bounds: %d from an array of size %d", Index, Num()); return Data[static_cast<size_t>(Index)]; }

	T& Last(int32 IndexFromEnd = 0) { return (*this)[Num() - 1 - IndexFromEnd]; }
	const T& Last(int32 IndexFromEnd = 0) const { return (*this)[Num() - 1 - IndexFromEnd]; }
	T& Top() { return Last(); }

	int32 Add(const T& Item) { Data.push_back(Item); return Num() - 1; }
	int32 Add(T&& Item) { Data.push_back(std::move(Item)); return Num() - 1; }
	template <typename... ArgsType>
	int32 Emplace(ArgsType&&... Args) { Data.emplace_back(std::forward<ArgsType>(Args)...); return Num() - 1; }
	template <typename... ArgsType>
	T& Emplace_GetRef(ArgsType&&... Args) { return Data.emplace_back(std::forward<ArgsType>(Args)...); }
	int32 AddDefaulted(int32 Count = 1) { const int32 First = Num(); Data.resize(Data.size() + static_cast<size_t>(Count)); return First; }
	int32 AddZeroed(int32 Count = 1) { const int32 First = Num(); Data.resize(Data.size() + static_cast<size_t>(Count), T()); return First; }
	int32 AddUnique(const T& Item)
	{
		const int32 Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(Item);
	}
	void Insert(const T& Item, int32 Index) { Data.insert(Data.begin() + Index, Item); }
	void Append(const TArray& Other) { Data.insert(Data.end(), Other.Data.begin(), Other.Data.end()); }
	void Append(std::initializer_list<T> Items) { Data.insert(Data.end(), Items.begin(), Items.end()); }
	TArray& operator+=(const TArray& Other) { Append(Other); return *this; }

	void Init(const T& Value, int32 Count) { Data.assign(static_cast<size_t>(Count), Value); }
	void SetNum(int32 NewNum) { Data.resize(static_cast<size_t>(NewNum < 0 ? 0 : NewNum)); }
	void SetNumZeroed(int32 NewNum) { Data.resize(static_cast<size_t>(NewNum < 0 ? 0 : NewNum), T()); }
	void Reserve(int32 Count) { Data.reserve(static_cast<size_t>(Count)); }
	void Empty(int32 Slack = 0) { Data.clear(); if (Slack > 0) { Data.reserve(static_cast<size_t>(Slack)); } else { Data.shrink_to_fit(); } }
	void Reset(int32 NewSize = 0) { Data.clear(); if (NewSize > 0) { Data.reserve(static_cast<size_t>(NewSize)); } }

	/** Removes every element equal to Item; returns how many went. */
	int32 Remove(const T& Item)
	{
		const size_t Before = Data.size();
		Data.erase(std::remove(Data.begin(), Data.end(), Item), Data.end());
		return static_cast<int32>(Before - Data.size());
	}
	int32 RemoveSingle(const T& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE) { return 0; }
		RemoveAt(Index);
		return 1;
	}
	void RemoveAt(int32 Index, int32 Count = 1)
	{
		check(Index >= 0 && Count >= 0 && Index + Count <= Num());
		Data.erase(Data.begin() + Index, Data.begin() + Index + Count);
	}
	void RemoveAtSwap(int32 Index) { check(IsValidIndex(Index)); std::swap(Data[static_cast<size_t>(Index)], Data.back()); Data.pop_back(); }
	template <typename Predicate>
	int32 RemoveAll(Predicate Pred)
	{
		const size_t Before = Data.size();
		Data.erase(std::remove_if(Data.begin(), Data.end(), Pred), Data.end());
		return static_cast<int32>(Before - Data.size());
	}
	T Pop() { check(Num() > 0); T Item = std::move(Data.back()); Data.pop_back(); return Item; }

	int32 Find(const T& Item) const
	{
		for (int32 i = 0; i < Num(); ++i) { if (Data[static_cast<size_t>(i)] == Item) { return i; } }
		return INDEX_NONE;
	}
	bool Find(const T& Item, int32& OutIndex) const { OutIndex = Find(Item); return OutIndex != INDEX_NONE; }
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const
	{
		for (int32 i = 0; i < Num(); ++i) { if (Data[static_cast<size_t>(i)] == Key) { return i; } }
		return INDEX_NONE;
	}
	template <typename Predicate>
	int32 IndexOfByPredicate(Predicate Pred) const
	{
		for (int32 i = 0; i < Num(); ++i) { if (Pred(Data[static_cast<size_t>(i)])) { return i; } }
		return INDEX_NONE;
	}
	template <typename Predicate>
	T* FindByPredicate(Predicate Pred)
	{
		const int32 i = IndexOfByPredicate(Pred);
		return i == INDEX_NONE ? nullptr : &Data[static_cast<size_t>(i)];
	}
	bool Contains(const T& Item) const { return Find(Item) != INDEX_NONE; }
	template <typename Predicate>
	bool ContainsByPredicate(Predicate Pred) const { return IndexOfByPredicate(Pred) != INDEX_NONE; }

	void Sort() { std::stable_sort(Data.begin(), Data.end()); }
	template <typename Predicate>
	void Sort(Predicate Pred) { std::stable_sort(Data.begin(), Data.end(), Pred); }
	void Swap(int32 A, int32 B) { std::swap((*this)[A], (*this)[B]); }

	// Only for comparable elements, so arrays of structs without == can still be reflected (and their values copied).
	bool operator==(const TArray& Other) const requires requires(const T& A, const T& B) { A == B; } { return Data == Other.Data; }
	bool operator!=(const TArray& Other) const requires requires(const T& A, const T& B) { A == B; } { return Data != Other.Data; }

	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

private:
	std::vector<T> Data;
};

