// FName: an interned, case-insensitive name compared by its table index; each keeps the text it was made with.
// A trailing "_<number>" is kept apart as the name's number, so numbered object names share one table entry.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

enum EName : uint32 { NAME_None = 0 };
enum EFindName { FNAME_Find, FNAME_Add };

class FName
{
public:
	constexpr FName() = default;
	constexpr FName(EName) {}
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(const FString& Name, EFindName FindType = FNAME_Add) : FName(*Name, FindType) {}
	/** Base with another number: InNumber 0 is no number, N reads as "_<N-1>", as the engine counts. */
	constexpr FName(FName Base, int32 InNumber) : ComparisonIndex(Base.ComparisonIndex), DisplayIndex(Base.DisplayIndex), Number(InNumber) {}

	bool IsNone() const { return ComparisonIndex == 0 && Number == 0; }
	int32 GetNumber() const { return Number; }
	void SetNumber(int32 InNumber) { Number = InNumber; }
	bool IsValid() const { return true; }
	uint32 GetComparisonIndex() const { return ComparisonIndex; }
	/** The text this name was made with; names differing only in case still compare equal. */
	FString ToString() const;
	/** The text without the number. */
	const TCHAR* GetPlainNameString() const;
	void ToString(FString& Out) const { Out = ToString(); }

	friend bool operator==(FName A, FName B) { return A.ComparisonIndex == B.ComparisonIndex && A.Number == B.Number; }
	friend bool operator!=(FName A, FName B) { return !(A == B); }
	friend bool operator==(FName A, EName) { return A.IsNone(); }
	bool LexicalLess(FName Other) const;
	bool FastLess(FName Other) const { return ComparisonIndex != Other.ComparisonIndex ? ComparisonIndex < Other.ComparisonIndex : Number < Other.Number; }

private:
	uint32 ComparisonIndex = 0;
	// Names that differ only in case compare by ComparisonIndex but keep their own spelling here, so a class
	// registered as "Ball" reads "Ball" even when a member named "ball" was interned first.
	uint32 DisplayIndex = 0;
	int32 Number = 0;
};

inline uint32 GetTypeHash(FName Name) { return Name.GetComparisonIndex() * 31u + static_cast<uint32>(Name.GetNumber()); }
inline FString LexToString(FName Name) { return Name.ToString(); }

template <>
struct std::hash<FName>
{
	size_t operator()(FName N) const noexcept { return GetTypeHash(N); }
};
