#include "match/MiniMapSupport.h"

#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Engine/Texture2D.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"
#include "cameras_sound/TerrainCameraSystemComponent.h"
#include "match/CommonGameMode.h"
#include "match/CustomGameInstance.h"
#include "throwing/PetanqueTerrain.h"

namespace
{
	const TCHAR* const MiniMapWidgetPath = TEXT("WidgetBlueprint'/Game/Blueprint/Minimap_Widget.Minimap_Widget_C'");
	const TCHAR* const MiniMapCanvasName = TEXT("Canvas");
	const FLinearColor Team0Colour(1.0f, 0.0f, 0.982251f, 1.0f);
	const FLinearColor Team1Colour(0.0f, 0.745404f, 1.0f, 1.0f);
}

namespace Tolvane
{
	APetanqueTerrain* CacheMiniMapTerrain(ACommonGameMode& GameMode)
	{
		UCustomGameInstance* GameInstance = GameMode.customGI;
		if (!GameInstance)
		{
			return nullptr;
		}
		GameInstance->terrain = Cast<APetanqueTerrain>(UGameplayStatics::GetActorOfClass(&GameMode, APetanqueTerrain::StaticClass()));
		if (!GameInstance->terrain)
		{
			return nullptr;
		}
		GameInstance->cameraSys = GameInstance->terrain->FindComponentByClass<UTerrainCameraSystemComponent>();
		return GameInstance->terrain;
	}

	UUserWidget* MakeMiniMapWidget(ACommonGameMode& GameMode)
	{
		GameMode.miniMap = LoadClass<UUserWidget>(nullptr, MiniMapWidgetPath);
		UClass* WidgetClass = GameMode.miniMap.Get();
		if (!WidgetClass)
		{
			return nullptr;
		}
		UWorld* World = GameMode.GetWorld();
		return World ? CreateWidget<UUserWidget>(World, WidgetClass) : nullptr;
	}

	UCanvasPanel* FindMiniMapCanvas(const UUserWidget& Widget)
	{
		return Cast<UCanvasPanel>(Widget.GetWidgetFromName(FName(MiniMapCanvasName)));
	}

	void SetDrawType(UImage& Image, ESlateBrushDrawType::Type DrawAs)
	{
		FSlateBrush Brush = Image.GetBrush();
		Brush.DrawAs = DrawAs;
		Image.SetBrush(Brush);
	}

	UImage* AddMiniMapBackground(UCanvasPanel& Canvas, const TCHAR* TexturePath, UCanvasPanelSlot*& OutSlot)
	{
		UImage* Background = NewObject<UImage>(&Canvas);
		if (Background)
		{
			Background->SetBrushFromTexture(LoadObject<UTexture2D>(nullptr, TexturePath), false);
			SetDrawType(*Background, ESlateBrushDrawType::Box);
			OutSlot = Canvas.AddChildToCanvas(Background);
		}
		return Background;
	}

	FLinearColor GetMiniMapTeamColour(bool bTeam)
	{
		return bTeam ? Team1Colour : Team0Colour;
	}

	void AnchorLikeBackground(UCanvasPanelSlot& Icon, const UCanvasPanelSlot* Background)
	{
		if (Background)
		{
			Icon.SetAnchors(Background->GetAnchors());
		}
	}

	FVector2D GetMiniMapQuotients(const AActor& Terrain, const FVector& Location, const FVector& Extent, double Scale)
	{
		const FVector TerrainLocation = Terrain.GetActorLocation();
		const FVector Forward = Terrain.GetActorForwardVector();
		const FVector Right = Terrain.GetActorRightVector();
		const double DeltaX = Location.X - TerrainLocation.X;
		const double DeltaY = Location.Y - TerrainLocation.Y;
		const double Along = (Forward.X * DeltaX + Forward.Y * DeltaY) / Extent.X * Scale;
		const double Across = (Right.X * DeltaX + Right.Y * DeltaY) / Extent.Y * Scale;
		return FVector2D(static_cast<float>(Along), static_cast<float>(Across));
	}

	FVector2D GetMiniMapPoint(const UCanvasPanelSlot& Background, const FVector2D& Quotients)
	{
		const FVector2D Size = Background.GetSize();
		const FVector2D Centre = Background.GetPosition() + Size / 2.0;
		return FVector2D(Centre.X + Quotients.X * Size.X, Centre.Y + Quotients.Y * Size.Y);
	}

	void PlaceMiniMapIcon(UCanvasPanelSlot& Icon, const UCanvasPanelSlot& Background, const FVector2D& Quotients)
	{
		Icon.SetPosition(GetMiniMapPoint(Background, Quotients) - Icon.GetSize() / 2.0);
	}

	void PlaceMiniMapActor(UCanvasPanelSlot& Icon, const UCanvasPanelSlot* Background, const AActor* Terrain, const AActor& Actor,
		const FVector& Extent, double Scale)
	{
		AnchorLikeBackground(Icon, Background);
		if (Background && Terrain)
		{
			PlaceMiniMapIcon(Icon, *Background, GetMiniMapQuotients(*Terrain, Actor.GetActorLocation(), Extent, Scale));
		}
	}
}
