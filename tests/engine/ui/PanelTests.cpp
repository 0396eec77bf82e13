#include "engine/ui/UITestSupport.h"

#include "Engine/Texture2D.h"

#include <gtest/gtest.h>

using namespace FrameworkTest;
using namespace UITest;

TEST(CanvasPanels, AFreshSlotIs100By30AtTheTopLeftCorner)
{
	FTestWorld W;
	const FScreenCanvas Shown = ShowCanvas(W.World);
	ASSERT_NE(Shown.Canvas, nullptr);
	UImage* Image = NewObject<UImage>(Shown.Canvas);
	UCanvasPanelSlot* Slot = Shown.Canvas->AddChildToCanvas(Image);
	ASSERT_NE(Slot, nullptr);

	EXPECT_EQ(Slot->GetSize(), FVector2D(100.0, 30.0));
	EXPECT_EQ(Slot->GetPosition(), FVector2D(0.0, 0.0));
	EXPECT_EQ(Slot->GetOffsets(), FMargin(0.0f, 0.0f, 100.0f, 30.0f));
	EXPECT_EQ(Slot->GetAnchors(), FAnchors(0.0f, 0.0f, 0.0f, 0.0f));
	EXPECT_EQ(Slot->GetAlignment(), FVector2D(0.0, 0.0));
	EXPECT_EQ(Slot->GetZOrder(), 0);
	EXPECT_FALSE(Slot->GetAutoSize());

	EXPECT_EQ(Slot->Parent, Shown.Canvas);
	EXPECT_EQ(Slot->Content, Image);
	EXPECT_EQ(Image->Slot, Slot);
	EXPECT_EQ(Image->GetParent(), Shown.Canvas);
	EXPECT_EQ(Shown.Canvas->GetChildAt(0), Image);
	EXPECT_EQ(Shown.Canvas->GetChildAt(1), nullptr);
	EXPECT_EQ(Shown.Canvas->GetChildAt(-1), nullptr);
	EXPECT_EQ(Shown.Canvas->AddChildToCanvas(nullptr), nullptr);
	EXPECT_EQ(Shown.Canvas->GetChildrenCount(), 1);
}

TEST(CanvasPanels, SlotSettersWriteTheOffsetsAnchorsAlignmentAndOrder)
{
	FTestWorld W;
	const FScreenCanvas Shown = ShowCanvas(W.World);
	UCanvasPanelSlot* Slot = Shown.Canvas->AddChildToCanvas(NewObject<UImage>(Shown.Canvas));

	Slot->SetPosition(FVector2D(-61.5, 250.0));
	Slot->SetSize(FVector2D(123.25, 4.0));
	EXPECT_EQ(Slot->GetOffsets(), FMargin(-61.5f, 250.0f, 123.25f, 4.0f));

	// Anchors change alone; the offsets keep what they were.
	Slot->SetAnchors(FAnchors(0.5f, 0.5f));
	EXPECT_EQ(Slot->GetAnchors().Minimum, FVector2D(0.5, 0.5));
	EXPECT_EQ(Slot->GetAnchors().Maximum, FVector2D(0.5, 0.5));
	EXPECT_EQ(Slot->GetPosition(), FVector2D(-61.5, 250.0));
	EXPECT_EQ(Slot->GetSize(), FVector2D(123.25, 4.0));

	Slot->SetOffsets(FMargin(1.0f, 2.0f, 3.0f, 4.0f));
	EXPECT_EQ(Slot->GetPosition(), FVector2D(1.0, 2.0));
	EXPECT_EQ(Slot->GetSize(), FVector2D(3.0, 4.0));

	// Offsets are single precision: what is read back is the value rounded to a float.
	Slot->SetPosition(FVector2D(0.1, 1.56 * 250.0));
	EXPECT_EQ(Slot->GetPosition().X, static_cast<double>(0.1f));
	EXPECT_EQ(Slot->GetPosition().Y, static_cast<double>(static_cast<float>(1.56 * 250.0)));

	Slot->SetAlignment(FVector2D(0.5, 1.0));
	Slot->SetZOrder(6);
	Slot->SetAutoSize(true);
	EXPECT_EQ(Slot->GetAlignment(), FVector2D(0.5, 1.0));
	EXPECT_EQ(Slot->GetZOrder(), 6);
	EXPECT_TRUE(Slot->GetAutoSize());
	EXPECT_EQ(Slot->GetLayout().Offsets, FMargin(0.1f, static_cast<float>(1.56 * 250.0), 3.0f, 4.0f));
}

TEST(CanvasPanels, RemovingAndClearingChildrenUnlinksTheirSlots)
{
	FTestWorld W;
	const FScreenCanvas Shown = ShowCanvas(W.World);
	UImage* First = AddImage(Shown.Canvas, FVector2D(1.0, 1.0), FVector2D(5.0, 5.0));
	UImage* Second = AddImage(Shown.Canvas, FVector2D(2.0, 2.0), FVector2D(5.0, 5.0));
	UImage* Third = AddImage(Shown.Canvas, FVector2D(3.0, 3.0), FVector2D(5.0, 5.0));
	UPanelSlot* SecondSlot = Second->Slot;

	EXPECT_TRUE(Shown.Canvas->RemoveChild(Second));
	EXPECT_FALSE(Shown.Canvas->RemoveChild(Second));
	EXPECT_EQ(Second->Slot, nullptr);
	EXPECT_EQ(SecondSlot->Content, nullptr);
	EXPECT_EQ(SecondSlot->Parent, nullptr);
	EXPECT_EQ(Shown.Canvas->GetAllChildren(), (TArray<UWidget*>{First, Third}));

	UPanelSlot* ThirdSlot = Third->Slot;
	Third->RemoveFromParent();
	EXPECT_EQ(Shown.Canvas->GetAllChildren(), (TArray<UWidget*>{First}));
	EXPECT_EQ(ThirdSlot->Parent, nullptr);
	Third->RemoveFromParent();

	UCanvasPanelSlot* FirstSlot = Cast<UCanvasPanelSlot>(First->Slot);
	AddImage(Shown.Canvas, FVector2D(4.0, 4.0), FVector2D(5.0, 5.0));
	Shown.Canvas->ClearChildren();
	EXPECT_EQ(Shown.Canvas->GetChildrenCount(), 0);
	EXPECT_EQ(First->Slot, nullptr);
	EXPECT_EQ(FirstSlot->Content, nullptr);
	// Removed items are not destroyed: whoever still holds them can read them.
	EXPECT_TRUE(IsValid(First));
	EXPECT_TRUE(IsValid(FirstSlot));
	EXPECT_EQ(FirstSlot->GetPosition(), FVector2D(1.0, 1.0));
}

TEST(CanvasPanels, AddingAChildElsewhereTakesItFromItsFirstPanel)
{
	FTestWorld W;
	const FScreenCanvas A = ShowCanvas(W.World);
	const FScreenCanvas B = ShowCanvas(W.World);
	UImage* Moved = AddImage(A.Canvas, FVector2D(7.0, 7.0), FVector2D(5.0, 5.0));
	UPanelSlot* OldSlot = Moved->Slot;

	UCanvasPanelSlot* NewSlot = B.Canvas->AddChildToCanvas(Moved);
	EXPECT_EQ(A.Canvas->GetChildrenCount(), 0);
	EXPECT_EQ(B.Canvas->GetChildAt(0), Moved);
	EXPECT_EQ(Moved->Slot, NewSlot);
	EXPECT_NE(NewSlot, OldSlot);
	EXPECT_EQ(OldSlot->Content, nullptr);
	EXPECT_EQ(NewSlot->GetPosition(), FVector2D(0.0, 0.0));
}

TEST(Images, BrushDefaultsAndSetters)
{
	FTestWorld W;
	const FScreenCanvas Shown = ShowCanvas(W.World);
	UImage* Image = NewObject<UImage>(Shown.Canvas);
	const FSlateBrush& Brush = Image->GetBrush();
	EXPECT_EQ(Brush.ImageSize, FVector2D(32.0, 32.0));
	EXPECT_EQ(Brush.DrawAs, ESlateBrushDrawType::Image);
	EXPECT_TRUE(Brush.TintColor.IsColorSpecified());
	EXPECT_EQ(Brush.TintColor.GetSpecifiedColor(), FLinearColor::White);
	EXPECT_EQ(Brush.GetResourceObject(), nullptr);
	EXPECT_EQ(Brush.OutlineSettings.Width, 0.0f);
	EXPECT_EQ(Brush.OutlineSettings.Color.GetSpecifiedColor(), FLinearColor::Transparent);
	EXPECT_EQ(Brush.OutlineSettings.RoundingType, ESlateBrushRoundingType::HalfHeightRadius);
	EXPECT_EQ(Image->GetColorAndOpacity(), FLinearColor::White);
	EXPECT_FALSE(FSlateColor().IsColorSpecified());

	UTexture2D* Texture = UE::Designer::CreateTexture(TEXT("/Game/Tests/T_Brush.T_Brush"), 40, 20);
	ASSERT_NE(Texture, nullptr);
	Image->SetBrushFromTexture(Texture);
	EXPECT_EQ(Brush.GetResourceObject(), Texture);
	EXPECT_EQ(Brush.ImageSize, FVector2D(32.0, 32.0));
	Image->SetBrushFromTexture(nullptr, true);
	EXPECT_EQ(Brush.GetResourceObject(), nullptr);
	EXPECT_EQ(Brush.ImageSize, FVector2D(0.0, 0.0));
	Image->SetBrushFromTexture(Texture, true);
	EXPECT_EQ(Brush.ImageSize, FVector2D(40.0, 20.0));

	Image->SetBrushTintColor(FSlateColor(FLinearColor(1.0f, 0.0f, 0.0f, 0.3f)));
	EXPECT_TRUE(Brush.TintColor.IsColorSpecified());
	EXPECT_EQ(Brush.TintColor.GetSpecifiedColor(), FLinearColor(1.0f, 0.0f, 0.0f, 0.3f));
	Image->SetColorAndOpacity(FLinearColor(0.0f, 0.745404f, 1.0f, 1.0f));
	Image->SetOpacity(0.25f);
	EXPECT_EQ(Image->GetColorAndOpacity(), FLinearColor(0.0f, 0.745404f, 1.0f, 0.25f));
}

TEST(Textures, ContentTexturesLoadByPathWithTheirSize)
{
	const TArray<FColor> Pixels = {FColor::Red, FColor::Green, FColor::Blue, FColor::White, FColor::Black, FColor::Yellow};
	UTexture2D* Made = UE::Designer::CreateTexture(TEXT("/Game/Tests/Maps/T_Ground.T_Ground"), 3, 2, Pixels);
	ASSERT_NE(Made, nullptr);
	for (const TCHAR* Path : {TEXT("/Script/Engine.Texture2D'/Game/Tests/Maps/T_Ground.T_Ground'"), TEXT("Texture2D'/Game/Tests/Maps/T_Ground.T_Ground'"),
			 TEXT("/Game/Tests/Maps/T_Ground")})
	{
		UTexture2D* Loaded = LoadObject<UTexture2D>(nullptr, Path);
		ASSERT_EQ(Loaded, Made) << Path;
		EXPECT_EQ(Loaded->GetSizeX(), 3);
		EXPECT_EQ(Loaded->GetSizeY(), 2);
	}
	EXPECT_EQ(Made->GetSourcePixels(), Pixels);
	EXPECT_EQ(Made->GetName(), FString(TEXT("T_Ground")));
	EXPECT_EQ(LoadObject<UTexture2D>(nullptr, TEXT("/Script/Engine.Texture2D'/Game/Tests/Maps/T_None.T_None'")), nullptr);

	struct FCase { const char* What; int32 SizeX; int32 SizeY; int32 NumPixels; };
	const FCase Refused[] = {{"no width", 0, 4, 0}, {"negative height", 4, -1, 0}, {"too few pixels", 2, 2, 3}, {"too many pixels", 1, 1, 2}};
	for (const FCase& Case : Refused)
	{
		TArray<FColor> Some;
		Some.Init(FColor::White, Case.NumPixels);
		EXPECT_EQ(UE::Designer::CreateTexture(TEXT("/Game/Tests/Maps/T_Refused.T_Refused"), Case.SizeX, Case.SizeY, Some), nullptr) << Case.What;
		EXPECT_FALSE(UE::Designer::LastError().IsEmpty()) << Case.What;
	}
	EXPECT_EQ(LoadObject<UTexture2D>(nullptr, TEXT("/Game/Tests/Maps/T_Refused.T_Refused")), nullptr);
}
