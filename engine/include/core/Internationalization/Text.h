// FText: display text. No localisation here, so it carries its source string.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

class FText
{
public:
	FText() = default;
	static FText FromString(const FString& Str) { FText T; T.Source = Str; return T; }
	static FText FromName(const class FName& Name);
	static FText AsNumber(int32 Value) { return FromString(FString::FromInt(Value)); }
	static const FText& GetEmpty() { static const FText Empty; return Empty; }
	const FString& ToString() const { return Source; }
	bool IsEmpty() const { return Source.IsEmpty(); }
	bool EqualTo(const FText& Other) const { return Source.Equals(Other.Source); }

private:
	FString Source;
};

#define LOCTEXT(Key, Text) FText::FromString(TEXT(Text))
#define NSLOCTEXT(Namespace, Key, Text) FText::FromString(TEXT(Text))
