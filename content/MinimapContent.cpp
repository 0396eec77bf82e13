#include "MinimapContent.h"

#include "ContentSupport.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetBlueprintGeneratedClass.h"
#include "Components/CanvasPanel.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"

namespace TolvaneContent
{
	namespace
	{
		// The pictures keep the proportions of the maps they fill: the petanque ground is 370 x 750 world units
		// and the curling sheet 807 x 7175.
		constexpr int32 GroundSizeX = 74;
		constexpr int32 GroundSizeY = 150;
		constexpr int32 SheetSizeX = 32;
		constexpr int32 SheetSizeY = 284;

		const FColor Sand(196, 168, 118);
		const FColor Boards(112, 76, 44);
		constexpr int32 BoardWidth = 2;
		constexpr int32 SandGrain = 14;

		const FColor Ice(232, 240, 247);
		const FColor SheetEdge(120, 130, 140);
		const FColor LineRed(200, 40, 40);
		const FColor LineBlue(40, 70, 190);
		const FColor LineDark(60, 70, 80);
		const FColor HouseWhite(250, 250, 250);
		constexpr int32 IceGrain = 4;
		// The game draws the scoring bands under the sheet: the ice lets them show through.
		constexpr uint8 IceOpacity = 110;
		// The house where the level's scoring bands lie (play runs down the map, the tee 1250 past the sheet's middle
		// of 7175): its centre, and its rings from the outside in, as fractions of the width.
		constexpr double HouseCentreY = 0.674;
		constexpr double OuterRing = 0.46;
		constexpr double MiddleRing = 0.31;
		constexpr double InnerRing = 0.16;
		constexpr double Button = 0.05;
		constexpr double HogLineY = 0.585;

		// Spatial hashing: two large primes spread the coordinates, the shifts and the multiplier mix the bits.
		constexpr uint32 GrainPrimeX = 73856093u;
		constexpr uint32 GrainPrimeY = 19349663u;
		constexpr uint32 GrainMix = 0x5bd1e995u;
		constexpr uint32 GrainShiftFirst = 13;
		constexpr uint32 GrainShiftSecond = 15;
		constexpr int32 MaxChannel = 255;

		// A fixed grain per pixel, so the pictures are the same on every run.
		int32 Grain(int32 X, int32 Y, int32 Amplitude)
		{
			uint32 Hash = static_cast<uint32>(X) * GrainPrimeX ^ static_cast<uint32>(Y) * GrainPrimeY;
			Hash ^= Hash >> GrainShiftFirst;
			Hash *= GrainMix;
			Hash ^= Hash >> GrainShiftSecond;
			return static_cast<int32>(Hash % static_cast<uint32>(2 * Amplitude + 1)) - Amplitude;
		}

		FColor Grainy(const FColor& Base, int32 Offset)
		{
			const auto Shift = [Offset](uint8 Channel) { return static_cast<uint8>(FMath::Clamp(Channel + Offset, 0, MaxChannel)); };
			return FColor(Shift(Base.R), Shift(Base.G), Shift(Base.B));
		}

		FColor GroundPixel(int32 X, int32 Y)
		{
			const bool bBoard = X < BoardWidth || Y < BoardWidth || X >= GroundSizeX - BoardWidth || Y >= GroundSizeY - BoardWidth;
			return bBoard ? Boards : Grainy(Sand, Grain(X, Y, SandGrain));
		}

		/** The ring colour at a distance from the house centre, in sheet widths; the ice when outside the house. */
		const FColor* HouseRing(double Distance)
		{
			if (Distance <= Button) { return &HouseWhite; }
			if (Distance <= InnerRing) { return &LineRed; }
			if (Distance <= MiddleRing) { return &HouseWhite; }
			if (Distance <= OuterRing) { return &LineBlue; }
			return nullptr;
		}

		FColor SheetPixel(int32 X, int32 Y)
		{
			if (X == 0 || X == SheetSizeX - 1) { return SheetEdge; }
			const double U = (X + 0.5) / SheetSizeX;
			const double HouseY = HouseCentreY * SheetSizeY;
			const double Distance = FMath::Sqrt(FMath::Square(U - 0.5) + FMath::Square((Y + 0.5 - HouseY) / SheetSizeX));
			if (Y == static_cast<int32>(HouseY) || X == SheetSizeX / 2) { return LineDark; }
			if (const FColor* Ring = HouseRing(Distance)) { return *Ring; }
			if (Y == static_cast<int32>(HogLineY * SheetSizeY)) { return LineRed; }
			return Grainy(Ice, Grain(X, Y, IceGrain)).WithAlpha(IceOpacity);
		}

		template <typename PixelType>
		TArray<FColor> Paint(int32 SizeX, int32 SizeY, PixelType&& Pixel)
		{
			TArray<FColor> Pixels;
			Pixels.Reserve(SizeX * SizeY);
			for (int32 Y = 0; Y < SizeY; ++Y)
			{
				for (int32 X = 0; X < SizeX; ++X) { Pixels.Add(Pixel(X, Y)); }
			}
			return Pixels;
		}

		// A level running a game mode of another family has no map to show, as a failed cast in a level script.
		void ShowMiniMap(AActor* LevelScript)
		{
			AGameModeBase* GameMode = LevelScript ? UGameplayStatics::GetGameMode(LevelScript) : nullptr;
			if (!GameMode || !GameMode->IsA(NativeClass(TEXT("CommonGameMode"))))
			{
				return;
			}
			BindCall(GameMode, TEXT("CreateMiniMap"));
		}

		void BuildLevelScript()
		{
			UClass* Script = MakeDesignerClass(MinimapLevelScriptClass, AActor::StaticClass());
			BindEvent<>(Script, TEXT("ReceiveBeginPlay"), [](UObject* Self) { ShowMiniMap(Cast<AActor>(Self)); });
		}

		void BuildWidgetClass()
		{
			UClass* Widget = MakeDesignerClass(TEXT("Minimap_Widget"), UUserWidget::StaticClass());
			RequireBinding(UE::Designer::AddWidget(Widget, UCanvasPanel::StaticClass(), FName(MinimapAssets::CanvasName)), Widget, MinimapAssets::CanvasName);
			// The game loads the widget by this path: it must find the class just made.
			RequireAsset(LoadClass<UUserWidget>(nullptr, MinimapAssets::WidgetClass) == Widget, MinimapAssets::WidgetClass);
		}

		void BuildTexture(const TCHAR* Path, int32 SizeX, int32 SizeY, FColor (*Pixel)(int32, int32))
		{
			RequireBinding(UE::Designer::CreateTexture(Path, SizeX, SizeY, Paint(SizeX, SizeY, Pixel)) != nullptr, nullptr, Path);
		}
	}

	void BuildMinimapContent()
	{
		BuildWidgetClass();
		BuildTexture(MinimapAssets::PetanqueGround, GroundSizeX, GroundSizeY, GroundPixel);
		BuildTexture(MinimapAssets::CurlingSheet, SheetSizeX, SheetSizeY, SheetPixel);
		BuildLevelScript();
	}
}
