// The minimap of petanque and curling, read from the widget tree and the canvas slots the game modes build.
#include "game/PlayfieldTestSupport.h"
#include "StandIn/Framework.h"
#include "StandIn/Objects.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetBlueprintGeneratedClass.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Engine/Texture2D.h"
#include "StandIn/Viewport.h"
#include "UObject/UObjectGlobals.h"
#include "match/GM_Tolvane.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <unistd.h>

using namespace PlayfieldTest;
using TolvaneContent::EMatchLevel;

namespace
{
	const TCHAR* const WidgetPath = TEXT("WidgetBlueprint'/Game/Blueprint/Minimap_Widget.Minimap_Widget_C'");
	const TCHAR* const GroundPath = TEXT("/Script/Engine.Texture2D'/Game/Graph/HUD/MINIMAP/basemap.basemap'");
	const TCHAR* const SheetPath = TEXT("/Script/Engine.Texture2D'/Game/Graph/HUD/MINIMAP/curlandmap.curlandmap'");
	const TCHAR* const TestPackage = TEXT("/Game/Tests");
	// Layout values pass through the slots' single-precision offsets.
	constexpr double LayoutTolerance = 1e-3;

	const FLinearColor Team0(1.0f, 0.0f, 0.982251f, 1.0f);
	const FLinearColor Team1(0.0f, 0.745404f, 1.0f, 1.0f);
	const FLinearColor JackTint(1.0f, 0.087452f, 0.0f, 1.0f);
	const FLinearColor ClosestOutline(1.0f, 244.0f / 255.0f, 45.0f / 255.0f, 1.0f);
	const FLinearColor BandBlue(0.0f, 0.0f, 1.0f, 0.75f);
	const FLinearColor BandRed(1.0f, 0.0f, 0.0f, 0.75f);
	const FLinearColor BandYellow(1.0f, 1.0f, 0.0f, 0.75f);

	/** The map as the game mode holds it. */
	struct FMapView
	{
		UUserWidget* Widget = nullptr;
		UCanvasPanel* Canvas = nullptr;
		UCanvasPanelSlot* Background = nullptr;

		TArray<UWidget*> Items() const { return Canvas ? Canvas->GetAllChildren() : TArray<UWidget*>(); }
		UImage* Item(int32 Index) const { return Canvas ? Cast<UImage>(Canvas->GetChildAt(Index)) : nullptr; }
	};

	FMapView ReadMap(const ACommonGameMode* GameMode)
	{
		FMapView View;
		View.Widget = Get<UUserWidget*>(GameMode, TEXT("miniMapWidget"));
		View.Canvas = Get<UCanvasPanel*>(GameMode, TEXT("canvas"));
		View.Background = Get<UCanvasPanelSlot*>(GameMode, TEXT("slotImageTerrain"));
		return View;
	}

	UCanvasPanelSlot* SlotOf(const UWidget* Widget)
	{
		return Widget ? Cast<UCanvasPanelSlot>(Widget->Slot) : nullptr;
	}

	FVector2D CentreOf(const UCanvasPanelSlot* Slot)
	{
		return Slot->GetPosition() + Slot->GetSize() / 2.0;
	}

	::testing::AssertionResult Near(const FVector2D& Actual, const FVector2D& Expected)
	{
		if (FMath::Abs(Actual.X - Expected.X) <= LayoutTolerance && FMath::Abs(Actual.Y - Expected.Y) <= LayoutTolerance)
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "got (" << Actual.X << ", " << Actual.Y << "), expected (" << Expected.X << ", " << Expected.Y << ")";
	}

	FAnchors PointAnchor(float X, float Y)
	{
		return FAnchors(X, Y, X, Y);
	}

	/** Puts another asset at Path for the test's length; the level content's own comes back after it. */
	class FAssetSwap
	{
	public:
		FAssetSwap(const TCHAR* InPath, UObject* Replacement)
			: Path(InPath)
		{
			TolvaneContent::RegisterDesignerContent();
			Original = StaticLoadObject(nullptr, nullptr, InPath);
			UE::StandIn::RegisterAsset(InPath, Replacement);
		}
		~FAssetSwap() { UE::StandIn::RegisterAsset(*Path, Original); }
		FAssetSwap(const FAssetSwap&) = delete;
		FAssetSwap& operator=(const FAssetSwap&) = delete;

	private:
		FString Path;
		UObject* Original = nullptr;
	};

	/** A minimap design that already holds a frame in its "Canvas". */
	UClass* WidgetWithFrame()
	{
		static UClass* Class = [] {
			UClass* Made = UE::Designer::CreateClass(TEXT("WBP_MinimapWithFrame"), UUserWidget::StaticClass(), TestPackage);
			UE::Designer::AddWidget(Made, UCanvasPanel::StaticClass(), FName(TEXT("Canvas")));
			UE::Designer::AddWidget(Made, UImage::StaticClass(), FName(TEXT("Frame")), FName(TEXT("Canvas")));
			return Made;
		}();
		return Class;
	}

	/** A minimap design whose panel goes by another name. */
	UClass* WidgetWithoutCanvas()
	{
		static UClass* Class = [] {
			UClass* Made = UE::Designer::CreateClass(TEXT("WBP_MinimapWithoutCanvas"), UUserWidget::StaticClass(), TestPackage);
			UE::Designer::AddWidget(Made, UCanvasPanel::StaticClass(), FName(TEXT("Panel")));
			UE::Designer::AddWidget(Made, UImage::StaticClass(), FName(TEXT("Frame")), FName(TEXT("Panel")));
			return Made;
		}();
		return Class;
	}

	/** A point given ahead of, to the right of and above the level's terrain, as the map lays it out. */
	FVector OnTerrain(const UWorld* World, const FVector& AheadRightUp)
	{
		const AActor* Terrain = UGameplayStatics::GetActorOfClass(World, APetanqueTerrain::StaticClass());
		return Terrain->GetActorLocation() + Terrain->GetActorForwardVector() * AheadRightUp.X + Terrain->GetActorRightVector() * AheadRightUp.Y +
			FVector(0.0, 0.0, AheadRightUp.Z);
	}

	AActor* SpawnInLevel(UWorld* World, const TCHAR* DesignerClass, const FVector& Where)
	{
		return World->SpawnActor<AActor>(TolvaneContent::FindDesignerClass(DesignerClass), FTransform(FRotator::ZeroRotator, Where));
	}

	bool IsJackIcon(const UWidget* Widget)
	{
		const UImage* Image = Cast<UImage>(Widget);
		return Image && Image->GetBrush().TintColor == FSlateColor(JackTint);
	}

	TArray<UImage*> JackIcons(const FMapView& Map)
	{
		TArray<UImage*> Icons;
		for (UWidget* Item : Map.Items())
		{
			if (IsJackIcon(Item)) { Icons.Add(Cast<UImage>(Item)); }
		}
		return Icons;
	}

	struct FPicture
	{
		int32 SizeX = 0;
		int32 SizeY = 0;
		std::vector<uint8> RGB;

		FColor At(int32 X, int32 Y) const
		{
			const size_t At = (static_cast<size_t>(Y) * SizeX + X) * 3;
			return FColor(RGB[At], RGB[At + 1], RGB[At + 2]);
		}
	};

	// Read with libpng itself, as any viewer of the pictures reads them.
	bool ReadPicture(const FString& Path, FPicture& Out)
	{
		png_image Image;
		std::memset(&Image, 0, sizeof(Image));
		Image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&Image, *Path)) { return false; }
		Image.format = PNG_FORMAT_RGB;
		Out.SizeX = static_cast<int32>(Image.width);
		Out.SizeY = static_cast<int32>(Image.height);
		Out.RGB.resize(PNG_IMAGE_SIZE(Image));
		return png_image_finish_read(&Image, nullptr, Out.RGB.data(), 0, nullptr) != 0;
	}

	::testing::AssertionResult SameColour(const FColor& Actual, const FColor& Expected)
	{
		if (Actual.R == Expected.R && Actual.G == Expected.G && Actual.B == Expected.B) { return ::testing::AssertionSuccess(); }
		return ::testing::AssertionFailure() << "got (" << int(Actual.R) << ", " << int(Actual.G) << ", " << int(Actual.B) << "), expected ("
											 << int(Expected.R) << ", " << int(Expected.G) << ", " << int(Expected.B) << ")";
	}
}

TEST(MiniMapCreate, PetanqueCachesTheLevelAndShowsTheGroundAndTheMiddleLineOnly)
{
	TolvaneContent::FLevelOptions Options;
	// Already lying when the level shows its map: petanque leaves them to the first refresh.
	Options.ExtraContent = [](UWorld* World) {
		SpawnInLevel(World, TEXT("BP_Cochonet"), OnTerrain(World, FVector(100.0, 0.0, 20.0)));
		SpawnInLevel(World, TEXT("BP_Ball"), OnTerrain(World, FVector(150.0, 0.0, 20.0)));
	};
	FPlayfield Field(EMatchLevel::Petanque, Options);
	ACommonGameMode* GameMode = Field.GameMode();
	ASSERT_NE(Field.Terrain(), nullptr);
	EXPECT_EQ(Field.GameInstance()->terrain, Field.Terrain());
	ASSERT_NE(Field.Director(), nullptr);
	EXPECT_EQ(Field.GameInstance()->cameraSys, Field.Director());
	EXPECT_EQ(Get<UClass*>(GameMode, TEXT("miniMap")), LoadClass<UUserWidget>(nullptr, WidgetPath));
	EXPECT_EQ(GameMode->miniMapSize, FVector(370.0, 750.0, 0.0));

	const FMapView Map = ReadMap(GameMode);
	ASSERT_NE(Map.Widget, nullptr);
	EXPECT_TRUE(Map.Widget->IsInViewport());
	ASSERT_NE(Map.Canvas, nullptr);
	EXPECT_EQ(Map.Canvas, Map.Widget->GetWidgetFromName(FName(TEXT("Canvas"))));
	ASSERT_EQ(Map.Canvas->GetChildrenCount(), 2);

	const UImage* Ground = Map.Item(0);
	ASSERT_NE(Ground, nullptr);
	EXPECT_EQ(SlotOf(Ground), Map.Background);
	EXPECT_EQ(Ground->GetBrush().GetResourceObject(), LoadObject<UTexture2D>(nullptr, GroundPath));
	EXPECT_EQ(Ground->GetBrush().DrawAs, ESlateBrushDrawType::Box);
	EXPECT_EQ(Ground->GetBrush().ImageSize, FVector2D(32.0, 32.0)) << "the texture does not size the brush";
	const double W = 370.0 / 3.0;
	const double H = 250.0;
	EXPECT_TRUE(Near(Map.Background->GetSize(), FVector2D(W, H)));
	EXPECT_EQ(Map.Background->GetAnchors(), PointAnchor(0.5f, 0.5f));
	EXPECT_TRUE(Near(Map.Background->GetPosition(), FVector2D(-W / 2.0, H)));
	EXPECT_EQ(Map.Background->GetZOrder(), 0);

	const UImage* Line = Map.Item(1);
	ASSERT_NE(Line, nullptr);
	EXPECT_EQ(SlotOf(Line), Get<UCanvasPanelSlot*>(GameMode, TEXT("slotMiddleLine")));
	EXPECT_EQ(Line->GetBrush().TintColor, FSlateColor(FLinearColor(1.0f, 0.0f, 0.0f, 0.3f)));
	EXPECT_EQ(Line->GetBrush().DrawAs, ESlateBrushDrawType::Box);
	EXPECT_TRUE(Near(SlotOf(Line)->GetSize(), FVector2D(W - 12.0, 4.0)));
	EXPECT_EQ(SlotOf(Line)->GetAnchors(), PointAnchor(0.5f, 0.5f));
	EXPECT_TRUE(Near(SlotOf(Line)->GetPosition(), FVector2D(6.0 - W / 2.0, 1.56f * H)));
	EXPECT_EQ(SlotOf(Line)->GetZOrder(), 0);
}

TEST(MiniMapCreate, CurlingShowsTheSheetTheFiveBandsAndTheStonesAlreadyLying)
{
	TolvaneContent::FLevelOptions Options;
	Options.ExtraContent = [](UWorld* World) {
		SpawnInLevel(World, TEXT("BP_CurlingStone"), OnTerrain(World, FVector(0.0, 0.0, 20.0)));
		AActor* Second = SpawnInLevel(World, TEXT("BP_CurlingStone"), OnTerrain(World, FVector(90.0, 0.0, 20.0)));
		UE::Designer::SetValue(Second, TEXT("teamBall"), true);
		ABall* Fallen = Cast<ABall>(SpawnInLevel(World, TEXT("BP_CurlingStone"), OnTerrain(World, FVector(180.0, 0.0, 20.0))));
		Fallen->Out = true;
	};
	FPlayfield Field(EMatchLevel::Curling, Options);
	EXPECT_EQ(Field.GameInstance()->terrain, Field.Terrain());
	EXPECT_EQ(Field.GameInstance()->cameraSys, Field.Director());
	EXPECT_EQ(Field.GameMode()->miniMapSize, FVector(807.0, 7175.0, 0.0));

	const FMapView Map = ReadMap(Field.GameMode());
	ASSERT_NE(Map.Widget, nullptr);
	EXPECT_TRUE(Map.Widget->IsInViewport());
	ASSERT_NE(Map.Canvas, nullptr);
	ASSERT_EQ(Map.Canvas->GetChildrenCount(), 8) << "the sheet, five band lines and the two stones still on the sheet";

	const UImage* Sheet = Map.Item(0);
	EXPECT_EQ(SlotOf(Sheet), Map.Background);
	EXPECT_EQ(Sheet->GetBrush().GetResourceObject(), LoadObject<UTexture2D>(nullptr, SheetPath));
	EXPECT_EQ(Sheet->GetBrush().DrawAs, ESlateBrushDrawType::Box);
	const FVector2D SheetSize(807.0 / 9.0, 7175.0 / 9.0);
	EXPECT_TRUE(Near(Map.Background->GetSize(), SheetSize));
	EXPECT_EQ(Map.Background->GetAnchors(), PointAnchor(0.07f, 0.45f));
	EXPECT_TRUE(Near(Map.Background->GetPosition(), SheetSize * -0.5));
	EXPECT_EQ(Map.Background->GetZOrder(), 1);

	const FLinearColor Bands[] = {BandBlue, BandRed, BandYellow, BandRed, BandBlue};
	for (int32 Band = 0; Band < 5; ++Band)
	{
		const UImage* Line = Map.Item(1 + Band);
		ASSERT_NE(Line, nullptr) << Band;
		EXPECT_EQ(Line->GetColorAndOpacity(), Bands[Band]) << Band;
		EXPECT_EQ(Line->GetBrush().DrawAs, ESlateBrushDrawType::Box) << Band;
		EXPECT_EQ(SlotOf(Line)->GetZOrder(), 0) << Band << ": under the sheet";
	}

	const FLinearColor Teams[] = {Team0, Team1};
	for (int32 Stone = 0; Stone < 2; ++Stone)
	{
		const UImage* Icon = Map.Item(6 + Stone);
		ASSERT_NE(Icon, nullptr) << Stone;
		EXPECT_EQ(Icon->GetColorAndOpacity(), Teams[Stone]) << Stone;
		EXPECT_EQ(Icon->GetBrush().DrawAs, ESlateBrushDrawType::RoundedBox) << Stone;
		EXPECT_EQ(Icon->GetBrush().OutlineSettings.Width, 0.0f) << Stone;
		EXPECT_EQ(SlotOf(Icon)->GetZOrder(), 6) << Stone;
		EXPECT_EQ(SlotOf(Icon)->GetSize(), FVector2D(5.0, 5.0)) << Stone;
		EXPECT_EQ(SlotOf(Icon)->GetAnchors(), Map.Background->GetAnchors()) << Stone;
		EXPECT_TRUE(Near(CentreOf(SlotOf(Icon)), CentreOf(Map.Background) + FVector2D(10.0 * Stone, 0.0))) << Stone;
	}
}

TEST(MiniMapCreate, SkeeballMakesNothingAndCachesNothing)
{
	FPlayfield Field(EMatchLevel::Skeeball);
	ASSERT_NE(Field.Terrain(), nullptr);
	EXPECT_TRUE(UE::Designer::Call(Field.GameMode(), TEXT("CreateMiniMap"))) << *UE::Designer::LastError();
	EXPECT_EQ(Field.GameInstance()->terrain, nullptr);
	EXPECT_EQ(Field.GameInstance()->cameraSys, nullptr);
	EXPECT_EQ(Field.GameMode()->miniMap.Get(), nullptr);
	EXPECT_TRUE(UE::StandIn::ArrangeViewport(Field.World.Get()).IsEmpty());
}

TEST(MiniMapPlacement, JackAndBallIconsSitWhereTheTerrainsPlaceAndAxesPutThem)
{
	struct FRow
	{
		const char* Case;
		FVector TerrainLocation;
		double TerrainYaw;
		FVector Where;
		FVector2D FromGroundCentre;
	};
	const FRow Rows[] = {
		{"at the terrain, whatever the height", FVector::ZeroVector, 0.0, FVector(0.0, 0.0, 300.0), FVector2D(0.0, 0.0)},
		{"60 ahead is 10 to the right", FVector::ZeroVector, 0.0, FVector(60.0, 0.0, 20.0), FVector2D(10.0, 0.0)},
		{"60 to the terrain's right is 10 down", FVector::ZeroVector, 0.0, FVector(0.0, 60.0, 20.0), FVector2D(0.0, 10.0)},
		{"a moved and turned terrain", FVector(200.0, -100.0, 0.0), 90.0, FVector(200.0, -40.0, 20.0), FVector2D(10.0, 0.0)},
		{"beyond the ground, not clipped", FVector::ZeroVector, 0.0, FVector(1480.0, 0.0, 20.0), FVector2D(1480.0 / 6.0, 0.0)},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FPlayfield Field(EMatchLevel::Petanque);
		Field.Terrain()->SetActorLocation(Row.TerrainLocation);
		Field.Terrain()->SetActorRotation(FRotator(0.0, Row.TerrainYaw, 0.0));
		Field.SpawnJack(Row.Where);
		Field.SpawnBall(Row.Where);
		Field.GameMode()->RefreshMiniMap();

		const FMapView Map = ReadMap(Field.GameMode());
		ASSERT_EQ(Map.Canvas->GetChildrenCount(), 4);
		const UCanvasPanelSlot* Jack = SlotOf(Map.Item(2));
		const UCanvasPanelSlot* Ball = SlotOf(Map.Item(3));
		ASSERT_TRUE(IsJackIcon(Map.Item(2)));
		EXPECT_EQ(Jack, Get<UCanvasPanelSlot*>(Field.GameMode(), TEXT("slotCochonet")));
		EXPECT_EQ(Ball, Get<UCanvasPanelSlot*>(Field.GameMode(), TEXT("slotBall")));
		EXPECT_EQ(Jack->GetSize(), FVector2D(7.0, 7.0));
		EXPECT_EQ(Ball->GetSize(), FVector2D(10.0, 10.0));
		const FVector2D GroundCentre = CentreOf(Map.Background);
		for (const UCanvasPanelSlot* Icon : {Jack, Ball})
		{
			EXPECT_EQ(Icon->GetAnchors(), Map.Background->GetAnchors());
			EXPECT_TRUE(Near(CentreOf(Icon), GroundCentre + Row.FromGroundCentre));
		}
	}
}

TEST(MiniMapPlacement, NoJackGivesNoJackIconAndSeveralGiveOneEachAtItsPlace)
{
	struct FRow
	{
		const char* Case;
		TArray<FVector> Jacks;
	};
	const FRow Rows[] = {
		{"no jack", {}},
		{"two jacks", {FVector(0.0, 0.0, 20.0), FVector(-120.0, 30.0, 20.0)}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FPlayfield Field(EMatchLevel::Petanque);
		for (const FVector& Where : Row.Jacks) { Field.SpawnJack(OnTerrain(Field.World.Get(), Where)); }
		Field.SpawnBall(OnTerrain(Field.World.Get(), FVector(60.0, 0.0, 20.0)));
		Field.GameMode()->RefreshMiniMap();

		const FMapView Map = ReadMap(Field.GameMode());
		EXPECT_EQ(Map.Canvas->GetChildrenCount(), 3 + Row.Jacks.Num());
		const TArray<UImage*> Icons = JackIcons(Map);
		ASSERT_EQ(Icons.Num(), Row.Jacks.Num());
		for (int32 Index = 0; Index < Icons.Num(); ++Index)
		{
			EXPECT_EQ(Icons[Index]->GetBrush().DrawAs, ESlateBrushDrawType::RoundedBox);
			EXPECT_TRUE(Near(CentreOf(SlotOf(Icons[Index])), CentreOf(Map.Background) + FVector2D(Row.Jacks[Index].X, Row.Jacks[Index].Y) / 6.0)) << Index;
		}
	}
}

TEST(MiniMapPlacement, OutBallsHaveNoIconAndOnlyTheClosestIsOutlinedAndOnTop)
{
	struct FRow
	{
		const char* Case;
		int32 Closest;
		int32 Out;
	};
	const FRow Rows[] = {
		{"the closest ball set", 1, INDEX_NONE},
		{"no closest ball", INDEX_NONE, INDEX_NONE},
		{"the closest ball is out", 1, 1},
		{"another ball is out", 2, 0},
	};
	const bool Teams[] = {false, true, false};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FPlayfield Field(EMatchLevel::Petanque);
		Field.SpawnJack(OnTerrain(Field.World.Get(), FVector(0.0, 0.0, 20.0)));
		TArray<ABall*> Balls;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			ABall* Ball = Field.SpawnBall(OnTerrain(Field.World.Get(), FVector(30.0 * (Index + 1), 0.0, 20.0)));
			Ball->teamBall = Teams[Index];
			Ball->Out = Index == Row.Out;
			Balls.Add(Ball);
		}
		Field.GameMode()->closestBall = Row.Closest == INDEX_NONE ? nullptr : Balls[Row.Closest];
		Field.GameMode()->RefreshMiniMap();

		const FMapView Map = ReadMap(Field.GameMode());
		int32 Item = 3;
		for (int32 Index = 0; Index < Balls.Num(); ++Index)
		{
			if (Index == Row.Out) { continue; }
			SCOPED_TRACE(Index);
			const UImage* Icon = Map.Item(Item++);
			ASSERT_NE(Icon, nullptr);
			const bool bOutlined = Index == Row.Closest;
			EXPECT_EQ(Icon->GetColorAndOpacity(), Teams[Index] ? Team1 : Team0);
			EXPECT_EQ(Icon->GetBrush().DrawAs, ESlateBrushDrawType::RoundedBox);
			EXPECT_EQ(Icon->GetBrush().OutlineSettings.Width, bOutlined ? 2.0f : 0.0f);
			if (bOutlined) { EXPECT_EQ(Icon->GetBrush().OutlineSettings.Color, FSlateColor(ClosestOutline)); }
			EXPECT_EQ(SlotOf(Icon)->GetZOrder(), bOutlined ? 1 : 0);
			EXPECT_TRUE(Near(CentreOf(SlotOf(Icon)), CentreOf(Map.Background) + FVector2D(5.0 * (Index + 1), 0.0)));
		}
		EXPECT_EQ(Map.Canvas->GetChildrenCount(), Item) << "no icon for the ball that is out";
	}
}

TEST(MiniMapCurling, AStoneOnTheSheetsEdgeIsShownAndOneBeyondIsPlacedButNotSeen)
{
	struct FRow
	{
		const char* Case;
		double Ahead;
		double Right;
		bool bSeen;
	};
	// Half the sheet's extent (807 by 7175) either way is still on it.
	const FRow Rows[] = {
		{"on the far edge", 403.5, 0.0, true},
		{"on the near edge", -403.5, 0.0, true},
		{"on the lower edge", 0.0, 3587.5, true},
		{"just beyond the far edge", 404.0, 0.0, false},
		{"just beyond the upper edge", 0.0, -3588.0, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		FPlayfield Field(EMatchLevel::Curling);
		Field.SpawnBall(OnTerrain(Field.World.Get(), FVector(Row.Ahead, Row.Right, 20.0)));
		Field.GameMode()->RefreshMiniMap();

		const FMapView Map = ReadMap(Field.GameMode());
		ASSERT_EQ(Map.Canvas->GetChildrenCount(), 7);
		const UCanvasPanelSlot* Stone = SlotOf(Map.Item(6));
		EXPECT_EQ(Stone, Get<UCanvasPanelSlot*>(Field.GameMode(), TEXT("slotBall")));
		EXPECT_EQ(Stone->GetSize(), Row.bSeen ? FVector2D(5.0, 5.0) : FVector2D::ZeroVector);
		EXPECT_TRUE(Near(CentreOf(Stone), CentreOf(Map.Background) + FVector2D(Row.Ahead, Row.Right) / 9.0));
	}
}

TEST(MiniMapCurling, BandLinesStackDownFromTheBackEndEachAsLongAsItsBand)
{
	FPlayfield Field(EMatchLevel::Curling);
	ACommonGameMode* GameMode = Field.GameMode();
	// Bands of 90, 0, 180, 270 and 90 world units; only their lengths count, not their direction or height.
	const FVector BackEnd(-360.0, 180.0, 0.0);
	const FVector Back1 = BackEnd + FVector(90.0, 0.0, 0.0);
	const FVector Back2 = Back1 + FVector(0.0, 0.0, 50.0);
	const FVector Five = Back2 + FVector(180.0, 0.0, 0.0);
	const FVector Front2 = Five + FVector(0.0, 270.0, 0.0);
	const FVector Front1 = Front2 + FVector(54.0, -72.0, 0.0);
	UWorld* World = Field.World.Get();
	Set(GameMode, TEXT("BackEnd"), OnTerrain(World, BackEnd));
	Set(GameMode, TEXT("Back1Point"), OnTerrain(World, Back1));
	Set(GameMode, TEXT("Back2Points"), OnTerrain(World, Back2));
	Set(GameMode, TEXT("FivePoints"), OnTerrain(World, Five));
	Set(GameMode, TEXT("Front2Points"), OnTerrain(World, Front2));
	Set(GameMode, TEXT("Front1Point"), OnTerrain(World, Front1));
	GameMode->RefreshMiniMap();

	const FMapView Map = ReadMap(GameMode);
	ASSERT_EQ(Map.Canvas->GetChildrenCount(), 6);
	const FVector2D SheetCentre = CentreOf(Map.Background);
	const double SheetWidth = Map.Background->GetSize().X;
	// The back end's place on the map, less half a fresh slot's width and plus the stack's own shift.
	const FVector2D Base(SheetCentre.X + BackEnd.X / 9.0 - 50.0 + 5.5, SheetCentre.Y + BackEnd.Y / 9.0);
	EXPECT_TRUE(Near(Get<FVector2D>(GameMode, TEXT("baseLinePosition")), Base));
	const double Heights[] = {10.0, 0.0, 20.0, 30.0, 10.0};
	const double Tops[] = {0.0, 10.0, 10.0, 30.0, 60.0};
	for (int32 Band = 0; Band < 5; ++Band)
	{
		SCOPED_TRACE(Band);
		const UCanvasPanelSlot* Line = SlotOf(Map.Item(1 + Band));
		ASSERT_NE(Line, nullptr);
		EXPECT_EQ(Line->GetAnchors(), Map.Background->GetAnchors());
		EXPECT_TRUE(Near(Line->GetPosition(), FVector2D(Base.X + 7.0, Base.Y + Tops[Band])));
		EXPECT_TRUE(Near(Line->GetSize(), FVector2D(SheetWidth - 14.0, Heights[Band])));
	}
	EXPECT_EQ(SlotOf(Map.Item(5)), Get<UCanvasPanelSlot*>(GameMode, TEXT("slotLine")));
}

TEST(MiniMapRefresh, RebuildsFromNothingDroppingTheDesignsOwnChildAndClearLeavesAnEmptyMapOnScreen)
{
	FAssetSwap Swap(WidgetPath, WidgetWithFrame());
	FPlayfield Field(EMatchLevel::Petanque);
	const FMapView Map = ReadMap(Field.GameMode());
	ASSERT_NE(Map.Canvas, nullptr);
	UWidget* Frame = Map.Widget->GetWidgetFromName(FName(TEXT("Frame")));
	ASSERT_NE(Frame, nullptr);
	EXPECT_EQ(Map.Canvas->GetChildrenCount(), 3);
	EXPECT_TRUE(Map.Canvas->HasChild(Frame)) << "the design's own child stays until the first refresh";

	Field.SpawnBall(OnTerrain(Field.World.Get(), FVector(0.0, 0.0, 20.0)));
	for (int32 Refresh = 0; Refresh < 2; ++Refresh)
	{
		SCOPED_TRACE(Refresh);
		Field.GameMode()->RefreshMiniMap();
		EXPECT_FALSE(Map.Canvas->HasChild(Frame));
		ASSERT_EQ(Map.Canvas->GetChildrenCount(), 3) << "the ground, the middle line and the ball, built again each time";
		EXPECT_EQ(SlotOf(Map.Item(0)), Get<UCanvasPanelSlot*>(Field.GameMode(), TEXT("slotImageTerrain")));
	}

	Field.GameMode()->ClearMiniMap();
	EXPECT_EQ(Map.Canvas->GetChildrenCount(), 0);
	EXPECT_TRUE(Map.Widget->IsInViewport());
}

TEST(MiniMapFailures, WhatCannotBeFoundLeavesOutOnlyWhatNeedsIt)
{
	enum class EMissing : uint8 { Terrain, WidgetClass, UserWidgetClass, Canvas, GroundTexture, GameInstance };
	struct FRow
	{
		const char* Case;
		EMissing Missing;
		bool bCached;
		bool bWidget;
		bool bBuilt;
	};
	const FRow Rows[] = {
		{"no terrain", EMissing::Terrain, false, false, false},
		{"the widget class does not load", EMissing::WidgetClass, true, false, false},
		{"the widget class is not a user widget", EMissing::UserWidgetClass, true, false, false},
		{"the widget has no canvas", EMissing::Canvas, true, true, false},
		{"the ground texture does not load", EMissing::GroundTexture, true, true, true},
		{"the game instance is not the game's", EMissing::GameInstance, false, false, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Case);
		std::optional<FAssetSwap> Swap;
		switch (Row.Missing)
		{
		case EMissing::WidgetClass: Swap.emplace(WidgetPath, nullptr); break;
		case EMissing::UserWidgetClass: Swap.emplace(WidgetPath, AActor::StaticClass()); break;
		case EMissing::Canvas: Swap.emplace(WidgetPath, WidgetWithoutCanvas()); break;
		case EMissing::GroundTexture: Swap.emplace(GroundPath, nullptr); break;
		default: break;
		}
		TolvaneContent::FLevelOptions Options;
		Options.bWithTerrain = Row.Missing != EMissing::Terrain;
		UE::StandIn::FWorldSetup Setup = TolvaneContent::MakeLevelSetup(EMatchLevel::Petanque, Options);
		if (Row.Missing == EMissing::GameInstance) { Setup.GameInstanceClass = UGameInstance::StaticClass(); }
		FGameTestWorld World(Setup);
		AGM_Tolvane* GameMode = World->GetAuthGameMode<AGM_Tolvane>();
		ASSERT_NE(GameMode, nullptr);
		UCustomGameInstance* GameInstance = World->GetGameInstance<UCustomGameInstance>();
		AActor* Terrain = UGameplayStatics::GetActorOfClass(World.Get(), APetanqueTerrain::StaticClass());

		if (GameInstance)
		{
			EXPECT_EQ(GameInstance->terrain != nullptr, Row.bCached);
			EXPECT_EQ(GameInstance->cameraSys != nullptr, Row.bCached);
		}
		EXPECT_EQ(GameMode->miniMapSize, Row.bCached ? FVector(370.0, 750.0, 0.0) : FVector::ZeroVector);
		const FMapView Map = ReadMap(GameMode);
		EXPECT_EQ(Map.Widget != nullptr, Row.bWidget);
		EXPECT_EQ(Map.Canvas != nullptr, Row.bBuilt);
		EXPECT_EQ(UE::StandIn::ArrangeViewport(World.Get()).IsEmpty(), !Row.bWidget);
		if (Map.Widget) { EXPECT_TRUE(Map.Widget->IsInViewport()); }

		// The rules refresh and clear the map whatever was built.
		if (Terrain) { World->SpawnActor<AActor>(TolvaneContent::FindDesignerClass(TEXT("BP_Ball")), FTransform(FVector(0.0, 0.0, 20.0))); }
		GameMode->RefreshMiniMap();
		GameMode->ClearMiniMap();
		GameMode->RefreshMiniMap();
		if (!Row.bBuilt)
		{
			EXPECT_EQ(ReadMap(GameMode).Canvas, nullptr);
			EXPECT_EQ(UE::StandIn::ArrangeViewport(World.Get()).Num() > 0, Row.bWidget);
			continue;
		}
		// Built without its texture, the ground keeps its size and place.
		ASSERT_EQ(Map.Canvas->GetChildrenCount(), 3);
		EXPECT_EQ(Map.Item(0)->GetBrush().GetResourceObject(), nullptr);
		EXPECT_TRUE(Near(ReadMap(GameMode).Background->GetSize(), FVector2D(370.0 / 3.0, 250.0)));
		EXPECT_TRUE(Near(ReadMap(GameMode).Background->GetPosition(), FVector2D(-370.0 / 6.0, 250.0)));
	}
}

TEST(MiniMapPicture, TheScreenWrittenAfterARefreshShowsTheGroundAndTheBallIcon)
{
	FPlayfield Field(EMatchLevel::Petanque);
	Field.SpawnBall(OnTerrain(Field.World.Get(), FVector(0.0, 0.0, 20.0)))->teamBall = false;
	Field.GameMode()->RefreshMiniMap();
	const FString Path = FString(::testing::TempDir().c_str()) + FString::Printf(TEXT("minimap_picture_%d.png"), static_cast<int32>(::getpid()));
	ASSERT_TRUE(UE::StandIn::WriteViewportToPNG(Field.World.Get(), Path));

	FPicture Picture;
	const bool bRead = ReadPicture(Path, Picture);
	std::remove(*Path);
	ASSERT_TRUE(bRead);
	EXPECT_EQ(Picture.SizeX, 1920);
	EXPECT_EQ(Picture.SizeY, 1080);

	// The ground spans x 898.3 to 1021.7 and y 790 to 1040 below the screen's centre; its left column of texels is
	// all board.
	const UTexture2D* Ground = LoadObject<UTexture2D>(nullptr, GroundPath);
	ASSERT_NE(Ground, nullptr);
	const FColor LeftBoard = Ground->GetSourcePixels()[Ground->GetSizeX() * (Ground->GetSizeY() / 2)];
	EXPECT_TRUE(SameColour(Picture.At(899, 1000), LeftBoard));
	// The ball's icon is centred on the ground's centre, (960, 915), in team 0's colour in sRGB.
	EXPECT_TRUE(SameColour(Picture.At(960, 915), FColor(255, 0, 253)));
	EXPECT_TRUE(SameColour(Picture.At(100, 100), FColor(0, 0, 0)));
}
