// FSlateColor: a colour given outright, or taken from the widget style's foreground.
#pragma once

#include "CoreMinimal.h"
#include "SlateColor.generated.h"

// Pairs a stored colour with a rule that says whether that colour or one from the style applies.
// Building from a linear colour selects the specified rule; the default constructor and the two
// factories select a foreground rule and leave the stored colour magenta.
UENUM(BlueprintType)
enum class ESlateColorStylingMode : uint8
{
	UseColor_Specified,
	UseColor_ColorTable,
	UseColor_Foreground,
	UseColor_Foreground_Subdued,
	UseColor_UseStyle,
};

USTRUCT(BlueprintType)
struct ENGINE_API FSlateColor
{
	GENERATED_BODY()

	/** Unset, the colour follows the foreground; the specified colour is magenta so that a mistake shows. */
	FSlateColor() : SpecifiedColor(UnsetColor), ColorUseRule(ESlateColorStylingMode::UseColor_Foreground) {}
	// Not explicit, so a linear colour can be passed wherever this type is expected.
	FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor), ColorUseRule(ESlateColorStylingMode::UseColor_Specified) {}

	static FSlateColor UseForeground() { return FSlateColor(ESlateColorStylingMode::UseColor_Foreground); }
	static FSlateColor UseSubduedForeground() { return FSlateColor(ESlateColorStylingMode::UseColor_Foreground_Subdued); }

	// Returns the stored colour whatever the rule, so check IsColorSpecified() first or magenta
	// may come back.
	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	bool IsColorSpecified() const { return ColorUseRule == ESlateColorStylingMode::UseColor_Specified; }
	ESlateColorStylingMode GetColorUseRule() const { return ColorUseRule; }

	// The stored colour counts even under a foreground rule that does not use it.
	bool operator==(const FSlateColor& Other) const { return ColorUseRule == Other.ColorUseRule && SpecifiedColor == Other.SpecifiedColor; }
	bool operator!=(const FSlateColor& Other) const { return !(*this == Other); }

protected:
	static constexpr FLinearColor UnsetColor{1.0f, 0.0f, 1.0f, 1.0f};

	explicit FSlateColor(ESlateColorStylingMode InRule) : SpecifiedColor(UnsetColor), ColorUseRule(InRule) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Color)
	FLinearColor SpecifiedColor;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Color)
	ESlateColorStylingMode ColorUseRule;
};
