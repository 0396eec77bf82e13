// FString: the engine's owning string; UTF-8 text on this platform.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include <string>
#include <string_view>

enum class ESearchCase { CaseSensitive, IgnoreCase };
enum class ESearchDir { FromStart, FromEnd };

class FString
{
public:
	FString() = default;
	FString(const TCHAR* Str) : Data(Str ? Str : "") {}
	FString(const std::string& Str) : Data(Str) {}
	FString(std::string&& Str) : Data(std::move(Str)) {}
	FString(std::string_view Str) : Data(Str) {}
	explicit FString(int32 Count, const TCHAR* Str) : Data(Str, static_cast<size_t>(Count)) {}

	/** printf-style formatting, as the engine's FString::Printf. */
	static FString Printf(const TCHAR* Format, ...) __attribute__((format(printf, 1, 2)));
	static FString FromInt(int32 Value) { return FString(std::to_string(Value)); }
	static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
	static FString Join(const TArray<FString>& Parts, const TCHAR* Separator);

	const TCHAR* operator*() const { return Data.c_str(); }
	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	void Empty() { Data.clear(); }
	void Reset() { Data.clear(); }
	TCHAR operator[](int32 Index) const { return Data[static_cast<size_t>(Index)]; }
	TCHAR& operator[](int32 Index) { return Data[static_cast<size_t>(Index)]; }

	FString& Append(const FString& Other) { Data += Other.Data; return *this; }
	FString& Append(const TCHAR* Other) { Data += Other; return *this; }
	FString& AppendChar(TCHAR C) { Data += C; return *this; }
	FString& operator+=(const FString& Other) { Data += Other.Data; return *this; }
	FString& operator+=(const TCHAR* Other) { Data += Other; return *this; }
	FString& operator+=(TCHAR C) { Data += C; return *this; }
	friend FString operator+(const FString& A, const FString& B) { return FString(A.Data + B.Data); }
	friend FString operator+(const FString& A, const TCHAR* B) { return FString(A.Data + B); }
	friend FString operator+(const TCHAR* A, const FString& B) { return FString(A + B.Data); }
	friend FString operator/(const FString& A, const FString& B) { return A.IsEmpty() ? B : FString(A.Data + "/" + B.Data); }

	bool Equals(const FString& Other, ESearchCase Case = ESearchCase::CaseSensitive) const;
	/** Case-insensitive, as the engine compares FStrings with ==. */
	friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	friend bool operator==(const FString& A, const TCHAR* B) { return A.Equals(FString(B), ESearchCase::IgnoreCase); }
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }
	int32 Compare(const FString& Other, ESearchCase Case = ESearchCase::CaseSensitive) const;

	int32 Find(const FString& Sub, ESearchCase Case = ESearchCase::IgnoreCase, ESearchDir Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	bool Contains(const FString& Sub, ESearchCase Case = ESearchCase::IgnoreCase) const { return Find(Sub, Case) != INDEX_NONE; }
	bool StartsWith(const FString& Prefix, ESearchCase Case = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase Case = ESearchCase::IgnoreCase) const;
	bool Split(const FString& Separator, FString* Left, FString* Right, ESearchCase Case = ESearchCase::IgnoreCase, ESearchDir Dir = ESearchDir::FromStart) const;
	int32 ParseIntoArray(TArray<FString>& Out, const TCHAR* Delimiter, bool bCullEmpty = true) const;

	FString Left(int32 Count) const;
	FString Right(int32 Count) const;
	FString Mid(int32 Start, int32 Count = INT32_MAX) const;
	FString LeftChop(int32 Count) const { return Left(Len() - Count); }
	FString RightChop(int32 Count) const { return Mid(Count); }
	FString ToLower() const;
	FString ToUpper() const;
	FString TrimStartAndEnd() const;
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase Case = ESearchCase::IgnoreCase) const;
	bool IsNumeric() const;

	const std::string& ToStdString() const { return Data; }

	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

private:
	std::string Data;
};

inline FString LexToString(int32 Value) { return FString::FromInt(Value); }
inline FString LexToString(const FString& Value) { return Value; }

/** Engine string-to-number helpers. */
struct FCString
{
	static int32 Atoi(const TCHAR* Str) { return static_cast<int32>(std::strtol(Str, nullptr, 10)); }
	static float Atof(const TCHAR* Str) { return std::strtof(Str, nullptr); }
	static double Atod(const TCHAR* Str) { return std::strtod(Str, nullptr); }
	static int32 Strlen(const TCHAR* Str) { return static_cast<int32>(std::char_traits<char>::length(Str)); }
	static TCHAR* Strncpy(TCHAR* Dest, const TCHAR* Src, int32 MaxLen);
};
using FCStringAnsi = FCString;

#define TCHAR_TO_UTF8(str) (str)
#define UTF8_TO_TCHAR(str) (str)
#define TCHAR_TO_ANSI(str) (str)
#define ANSI_TO_TCHAR(str) (str)
