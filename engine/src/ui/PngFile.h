// Writing a picture as a PNG file with libpng.
#pragma once

#include "CoreMinimal.h"

namespace UE::UI::Private
{
	/** RGB holds three sRGB bytes a pixel, row by row from the top. False, logged, when the file cannot be written. */
	bool WriteRGBPNG(const FString& FilePath, int32 SizeX, int32 SizeY, const TArray<uint8>& RGB);
}
