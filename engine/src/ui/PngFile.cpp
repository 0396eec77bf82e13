#include "PngFile.h"

#include <png.h>

#include <cstring>

DEFINE_LOG_CATEGORY_STATIC(LogScreenshot, Warning, All);

namespace UE::UI::Private
{
	bool WriteRGBPNG(const FString& FilePath, int32 SizeX, int32 SizeY, const TArray<uint8>& RGB)
	{
		png_image Image;
		std::memset(&Image, 0, sizeof(Image));
		Image.version = PNG_IMAGE_VERSION;
		Image.width = static_cast<png_uint_32>(SizeX);
		Image.height = static_cast<png_uint_32>(SizeY);
		Image.format = PNG_FORMAT_RGB;
		if (!png_image_write_to_file(&Image, *FilePath, 0, RGB.GetData(), 0, nullptr))
		{
			UE_LOG(LogScreenshot, Warning, "cannot write %s: %s", *FilePath, Image.message);
			return false;
		}
		return true;
	}
}
