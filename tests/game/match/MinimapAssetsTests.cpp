// The minimap's designer assets, loaded the way the game modes load them.
#include "game/GameTestWorld.h"

#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanel.h"
#include "Engine/Texture2D.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(MinimapAssets, WidgetClassAndTexturesLoadAtTheGamesPaths)
{
	FGameTestWorld World(TolvaneContent::EMatchLevel::Petanque);
	UClass* WidgetClass = LoadClass<UUserWidget>(nullptr, TEXT("WidgetBlueprint'/Game/Blueprint/Minimap_Widget.Minimap_Widget_C'"));
	ASSERT_NE(WidgetClass, nullptr);
	UUserWidget* Widget = CreateWidget(World.Get(), WidgetClass);
	ASSERT_NE(Widget, nullptr);
	UCanvasPanel* Canvas = Cast<UCanvasPanel>(Widget->GetWidgetFromName(FName(TEXT("Canvas"))));
	ASSERT_NE(Canvas, nullptr);
	EXPECT_EQ(Canvas->GetChildrenCount(), 0);

	for (const TCHAR* Path : {TEXT("/Script/Engine.Texture2D'/Game/Graph/HUD/MINIMAP/basemap.basemap'"),
			 TEXT("/Script/Engine.Texture2D'/Game/Graph/HUD/MINIMAP/curlandmap.curlandmap'")})
	{
		const UTexture2D* Texture = LoadObject<UTexture2D>(nullptr, Path);
		ASSERT_NE(Texture, nullptr) << Path;
		EXPECT_GT(Texture->GetSizeX(), 0) << Path;
		EXPECT_GT(Texture->GetSizeY(), Texture->GetSizeX()) << Path << ": both maps are taller than wide";
		EXPECT_EQ(Texture->GetSourcePixels().Num(), Texture->GetSizeX() * Texture->GetSizeY()) << Path;
	}
}
