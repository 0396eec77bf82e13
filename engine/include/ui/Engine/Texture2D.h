// UTexture2D: a two-dimensional texture asset.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "Texture2D.generated.h"

class UTexture2D;

namespace UE::Designer
{
	/**
	 * Creates the texture asset at AssetPath (any engine path form) and registers it there. Pixels are sRGB, row by
	 * row from the top, SizeX * SizeY of them, or none for a texture that has a size only. Null, with the reason in
	 * LastError(), for a size below 1 or a pixel count that does not match.
	 */
	ENGINE_API UTexture2D* CreateTexture(const TCHAR* AssetPath, int32 SizeX, int32 SizeY, const TArray<FColor>& Pixels = TArray<FColor>());
}

UCLASS(BlueprintType, MinimalAPI)
class UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }

	/**
	 * Stand-in for the texture's top mip: sRGB pixels, row by row from the top. Empty when content gave the texture
	 * a size only; it then draws as a flat colour.
	 */
	const TArray<FColor>& GetSourcePixels() const { return SourcePixels; }

private:
	friend UTexture2D* UE::Designer::CreateTexture(const TCHAR*, int32, int32, const TArray<FColor>&);

	int32 SizeX = 0;
	int32 SizeY = 0;
	TArray<FColor> SourcePixels;
};
