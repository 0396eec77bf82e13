#include "Components/TextRenderComponent.h"

UTextRenderComponent::UTextRenderComponent()
{
	Text = FText::FromString(TEXT("Text"));
	HorizontalAlignment = EHTA_Left;
	VerticalAlignment = EVRTA_TextBottom;
	TextRenderColor = FColor::White;
	WorldSize = 26.0f;
}

void UTextRenderComponent::SetText(const FText& Value)
{
	Text = Value;
}

void UTextRenderComponent::K2_SetText(const FText& Value)
{
	SetText(Value);
}
