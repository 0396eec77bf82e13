// FName: an interned, case-insensitive name compared by its table index; each keeps the text it was made with.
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

	bool IsNone() const { return ComparisonIndex == 0; }
	bool IsValid() const { return true; }
	uint32 GetComparisonIndex() const { return ComparisonIndex; }
	/** The text this name was made with; names differing only in case still compare equal. */
	FString ToString() const;
	const TCHAR* GetPlainNameString() const;
	void ToString(FString& Out) const { Out = ToString(); }

	friend bool operator==(FName A, FName B) { return A.ComparisonIndex == B.ComparisonIndex; }
	friend bool operator!=(FName A, FName B) { return A.ComparisonIndex != B.ComparisonIndex; }
	friend bool operator==(FName A, EName) { return A.ComparisonIndex == 0; }
	bool LexicalLess(FName Other) const;
	bool FastLess(FName Other) const { return ComparisonIndex < Other.ComparisonIndex; }

private:
	uint32 ComparisonIndex = 0;
	// Names that differ only in case compare by ComparisonIndex but keep their own spelling here, so a class
	// registered as "Ball" reads "Ball" even when a member named "ball" was interned first.
	uint32 DisplayIndex = 0;
};

inline uint32 GetTypeHash(FName Name) { return Name.GetComparisonIndex(); }
inline FString LexToString(FName Name) { return Name.ToString(); }

template <>
struct std::hash<FName>
{
	size_t operator()(FName N) const noexcept { return N.GetComparisonIndex(); }
};
