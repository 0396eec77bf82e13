#include "Engine/Texture2D.h"
#include "StandIn/Objects.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/Package.h"

namespace UE::Designer
{
	UTexture2D* CreateTexture(const TCHAR* AssetPath, int32 SizeX, int32 SizeY, const TArray<FColor>& Pixels)
	{
		ClearError();
		if (SizeX < 1 || SizeY < 1)
		{
			SetError(FString::Printf(TEXT("texture %s: size %d x %d is empty"), AssetPath, SizeX, SizeY));
			return nullptr;
		}
		if (Pixels.Num() != 0 && Pixels.Num() != SizeX * SizeY)
		{
			SetError(FString::Printf(TEXT("texture %s: %d pixels given for %d x %d"), AssetPath, Pixels.Num(), SizeX, SizeY));
			return nullptr;
		}
		// "/Game/A/B.B": the package is /Game/A/B and the asset inside it B.
		const FString ObjectPath = UE::StandIn::NormalizeAssetPath(AssetPath);
		FString PackageName;
		FString AssetName;
		if (!ObjectPath.Split(TEXT("."), &PackageName, &AssetName, ESearchCase::CaseSensitive, ESearchDir::FromEnd) || AssetName.IsEmpty())
		{
			SetError(FString::Printf(TEXT("texture %s: not an asset path"), AssetPath));
			return nullptr;
		}
		UTexture2D* Texture = NewObject<UTexture2D>(CreatePackage(*PackageName), FName(*AssetName));
		Texture->SizeX = SizeX;
		Texture->SizeY = SizeY;
		Texture->SourcePixels = Pixels;
		UE::StandIn::RegisterAsset(*ObjectPath, Texture);
		return Texture;
	}
}
