#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "UObject/NameTypes.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <deque>
#include <unordered_map>

namespace
{
	// ASCII only, and inline: name lookups fold case on every call.
	inline char LowerChar(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C + ('a' - 'A')) : C; }

	std::string Lowered(std::string_view S)
	{
		std::string Out(S);
		for (char& C : Out) { C = LowerChar(C); }
		return Out;
	}

	bool CharsEqual(char A, char B, ESearchCase Case)
	{
		return Case == ESearchCase::CaseSensitive ? A == B : LowerChar(A) == LowerChar(B);
	}
}

namespace UE::Core::Private
{
	void AssertFailed(const char* Expr, const char* File, int Line, const char* Message)
	{
		std::fprintf(stderr, "Assertion failed: %s [%s:%d] %s\n", Expr, File, Line, Message);
		std::fflush(stderr);
		std::abort();
	}
}

FString FString::Printf(const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	va_list Copy;
	va_copy(Copy, Args);
	const int Needed = std::vsnprintf(nullptr, 0, Format, Copy);
	va_end(Copy);
	std::string Out;
	if (Needed > 0)
	{
		Out.resize(static_cast<size_t>(Needed) + 1);
		std::vsnprintf(Out.data(), Out.size(), Format, Args);
		Out.resize(static_cast<size_t>(Needed));
	}
	va_end(Args);
	return FString(std::move(Out));
}

FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
	std::string Out = std::to_string(Value);
	// Trim trailing zeros but keep the requested fractional digits.
	const size_t Dot = Out.find('.');
	if (Dot != std::string::npos)
	{
		size_t Keep = Out.size();
		while (Keep > Dot + 1 + static_cast<size_t>(MinFractionalDigits) && Out[Keep - 1] == '0') { --Keep; }
		if (MinFractionalDigits == 0 && Keep == Dot + 1) { --Keep; }
		Out.resize(Keep);
	}
	return FString(std::move(Out));
}

FString FString::Join(const TArray<FString>& Parts, const TCHAR* Separator)
{
	std::string Out;
	for (int32 i = 0; i < Parts.Num(); ++i)
	{
		if (i > 0) { Out += Separator; }
		Out += *Parts[i];
	}
	return FString(std::move(Out));
}

bool FString::Equals(const FString& Other, ESearchCase Case) const
{
	if (Data.size() != Other.Data.size()) { return false; }
	for (size_t i = 0; i < Data.size(); ++i)
	{
		if (!CharsEqual(Data[i], Other.Data[i], Case)) { return false; }
	}
	return true;
}

int32 FString::Compare(const FString& Other, ESearchCase Case) const
{
	if (Case == ESearchCase::CaseSensitive) { return Data.compare(Other.Data); }
	return Lowered(Data).compare(Lowered(Other.Data));
}

int32 FString::Find(const FString& Sub, ESearchCase Case, ESearchDir Dir, int32 StartPosition) const
{
	const std::string Hay = Case == ESearchCase::CaseSensitive ? Data : Lowered(Data);
	const std::string Needle = Case == ESearchCase::CaseSensitive ? Sub.Data : Lowered(Sub.Data);
	size_t Pos;
	if (Dir == ESearchDir::FromStart)
	{
		Pos = Hay.find(Needle, StartPosition == INDEX_NONE ? 0 : static_cast<size_t>(StartPosition));
	}
	else
	{
		Pos = Hay.rfind(Needle, StartPosition == INDEX_NONE ? std::string::npos : static_cast<size_t>(StartPosition));
	}
	return Pos == std::string::npos ? INDEX_NONE : static_cast<int32>(Pos);
}

bool FString::StartsWith(const FString& Prefix, ESearchCase Case) const
{
	return Prefix.Len() <= Len() && Left(Prefix.Len()).Equals(Prefix, Case);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase Case) const
{
	return Suffix.Len() <= Len() && Right(Suffix.Len()).Equals(Suffix, Case);
}

bool FString::Split(const FString& Separator, FString* OutLeft, FString* OutRight, ESearchCase Case, ESearchDir Dir) const
{
	const int32 Pos = Find(Separator, Case, Dir);
	if (Pos == INDEX_NONE) { return false; }
	if (OutLeft) { *OutLeft = Left(Pos); }
	if (OutRight) { *OutRight = Mid(Pos + Separator.Len()); }
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& Out, const TCHAR* Delimiter, bool bCullEmpty) const
{
	Out.Reset();
	const std::string Delim(Delimiter);
	size_t Start = 0;
	while (true)
	{
		const size_t Pos = Delim.empty() ? std::string::npos : Data.find(Delim, Start);
		const std::string Piece = Data.substr(Start, Pos == std::string::npos ? std::string::npos : Pos - Start);
		if (!bCullEmpty || !Piece.empty()) { Out.Add(FString(Piece)); }
		if (Pos == std::string::npos) { break; }
		Start = Pos + Delim.size();
	}
	return Out.Num();
}

FString FString::Left(int32 Count) const
{
	const int32 N = std::clamp(Count, 0, Len());
	return FString(Data.substr(0, static_cast<size_t>(N)));
}

FString FString::Right(int32 Count) const
{
	const int32 N = std::clamp(Count, 0, Len());
	return FString(Data.substr(static_cast<size_t>(Len() - N)));
}

FString FString::Mid(int32 Start, int32 Count) const
{
	const int32 S = std::clamp(Start, 0, Len());
	const int64 End = std::min<int64>(static_cast<int64>(S) + std::max(Count, 0), Len());
	return FString(Data.substr(static_cast<size_t>(S), static_cast<size_t>(End - S)));
}

FString FString::ToLower() const { return FString(Lowered(Data)); }

FString FString::ToUpper() const
{
	std::string Out(Data);
	for (char& C : Out) { C = static_cast<char>(std::toupper(static_cast<unsigned char>(C))); }
	return FString(std::move(Out));
}

FString FString::TrimStartAndEnd() const
{
	size_t B = 0, E = Data.size();
	while (B < E && std::isspace(static_cast<unsigned char>(Data[B]))) { ++B; }
	while (E > B && std::isspace(static_cast<unsigned char>(Data[E - 1]))) { --E; }
	return FString(Data.substr(B, E - B));
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase Case) const
{
	const FString FromStr(From);
	if (FromStr.IsEmpty()) { return *this; }
	std::string Out;
	int32 Pos = 0;
	while (true)
	{
		const int32 Hit = Find(FromStr, Case, ESearchDir::FromStart, Pos);
		if (Hit == INDEX_NONE) { Out += Data.substr(static_cast<size_t>(Pos)); break; }
		Out += Data.substr(static_cast<size_t>(Pos), static_cast<size_t>(Hit - Pos));
		Out += To;
		Pos = Hit + FromStr.Len();
	}
	return FString(std::move(Out));
}

bool FString::IsNumeric() const
{
	if (Data.empty()) { return false; }
	char* End = nullptr;
	std::strtod(Data.c_str(), &End);
	return End && *End == '\0';
}

TCHAR* FCString::Strncpy(TCHAR* Dest, const TCHAR* Src, int32 MaxLen)
{
	if (MaxLen <= 0) { return Dest; }
	int32 i = 0;
	for (; i < MaxLen - 1 && Src[i]; ++i) { Dest[i] = Src[i]; }
	Dest[i] = '\0';
	return Dest;
}

// Name table: entries live forever (a deque never moves them), so the keys are views of the entries themselves and a
// lookup allocates nothing.
namespace
{
	struct FCaseInsensitiveHash
	{
		size_t operator()(std::string_view S) const noexcept
		{
			size_t Hash = 1469598103934665603ull;
			for (char C : S) { Hash = (Hash ^ static_cast<unsigned char>(LowerChar(C))) * 1099511628211ull; }
			return Hash;
		}
	};

	struct FCaseInsensitiveEqual
	{
		bool operator()(std::string_view A, std::string_view B) const noexcept
		{
			if (A.size() != B.size()) { return false; }
			for (size_t i = 0; i < A.size(); ++i)
			{
				if (LowerChar(A[i]) != LowerChar(B[i])) { return false; }
			}
			return true;
		}
	};

	struct FNameIndices
	{
		uint32 Display;
		uint32 Comparison;
	};

	struct FNameTable
	{
		FNameTable()
		{
			Entries.emplace_back("None");
			ByLowered.emplace(Entries.back(), 0u);
			ByExact.emplace(Entries.back(), FNameIndices{0u, 0u});
		}
		std::deque<std::string> Entries;
		std::unordered_map<std::string_view, uint32, FCaseInsensitiveHash, FCaseInsensitiveEqual> ByLowered;
		// Each spelling with both of its indices, so that a name looked up as it was written needs one lookup.
		std::unordered_map<std::string_view, FNameIndices> ByExact;
	};

	FNameTable& GetNameTable()
	{
		static FNameTable* Table = new FNameTable();
		return *Table;
	}
}

namespace
{
	// "Actor_12" splits into "Actor" and number 13; "_012" or a bare number stay whole, as the engine splits them.
	bool SplitNumber(std::string_view Text, std::string_view& OutBase, int32& OutNumber)
	{
		const size_t Underscore = Text.rfind('_');
		if (Underscore == std::string_view::npos || Underscore == 0 || Underscore + 1 >= Text.size()) { return false; }
		const std::string_view Digits = Text.substr(Underscore + 1);
		if (Digits.size() > 9 || (Digits.size() > 1 && Digits[0] == '0')) { return false; }
		int32 Value = 0;
		for (char C : Digits)
		{
			if (C < '0' || C > '9') { return false; }
			Value = Value * 10 + (C - '0');
		}
		OutBase = Text.substr(0, Underscore);
		OutNumber = Value + 1;
		return true;
	}
}

FName::FName(const TCHAR* Name, EFindName FindType)
{
	if (!Name || !*Name) { return; }
	std::string_view Plain(Name);
	int32 SplitNumberValue = 0;
	std::string_view Base;
	if (SplitNumber(Plain, Base, SplitNumberValue)) { Plain = Base; }
	FNameTable& Table = GetNameTable();
	if (const auto ExactIt = Table.ByExact.find(Plain); ExactIt != Table.ByExact.end())
	{
		DisplayIndex = ExactIt->second.Display;
		ComparisonIndex = ExactIt->second.Comparison;
		Number = SplitNumberValue;
		return;
	}
	const auto It = Table.ByLowered.find(Plain);
	if (It != Table.ByLowered.end())
	{
		ComparisonIndex = It->second;
		Number = SplitNumberValue;
		if (FindType == FNAME_Find) { DisplayIndex = ComparisonIndex; return; }
		DisplayIndex = static_cast<uint32>(Table.Entries.size());
		Table.Entries.emplace_back(Plain);
		Table.ByExact.emplace(Table.Entries.back(), FNameIndices{DisplayIndex, ComparisonIndex});
		return;
	}
	if (FindType == FNAME_Find) { return; }
	ComparisonIndex = DisplayIndex = static_cast<uint32>(Table.Entries.size());
	Number = SplitNumberValue;
	Table.Entries.emplace_back(Plain);
	Table.ByLowered.emplace(Table.Entries.back(), ComparisonIndex);
	Table.ByExact.emplace(Table.Entries.back(), FNameIndices{DisplayIndex, ComparisonIndex});
}

FString FName::ToString() const
{
	const std::string& Plain = GetNameTable().Entries[DisplayIndex];
	if (Number == 0) { return FString(Plain); }
	return FString(Plain + "_" + std::to_string(Number - 1));
}

const TCHAR* FName::GetPlainNameString() const { return GetNameTable().Entries[DisplayIndex].c_str(); }

bool FName::LexicalLess(FName Other) const { return ToString().Compare(Other.ToString(), ESearchCase::IgnoreCase) < 0; }

FText FText::FromName(const FName& Name) { return FromString(Name.ToString()); }
