// The pictures of the minimap: one after every build of the map, numbered in order, readable as PNG files.
#include "programs/runner/RunnerTestSupport.h"

#include "Levels.h"
#include "MatchRunner.h"
#include "MiniMapPictures.h"

#include "Engine/World.h"
#include "match/CommonGameMode.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

using namespace TolvaneRunner;
using TolvaneContent::EMatchLevel;

namespace
{
	/** A directory of its own for one test, gone with it; the process id keeps test runs side by side apart. */
	struct FScratchDirectory
	{
		explicit FScratchDirectory(const char* Name)
			: Path((std::filesystem::path(::testing::TempDir()) / (std::string(Name) + "_" + std::to_string(::getpid()))).string())
		{
			std::filesystem::remove_all(Path);
		}
		~FScratchDirectory() { std::filesystem::remove_all(Path); }

		std::string Path;
	};

	struct FLevelWorld
	{
		explicit FLevelWorld(EMatchLevel Level) : World(TolvaneContent::CreateLevelWorld(Level)) {}
		~FLevelWorld() { World->DestroyWorld(); }
		UWorld* World;
	};

	int32 CountFiles(const std::string& Directory)
	{
		int32 Count = 0;
		for (const auto& Entry : std::filesystem::directory_iterator(Directory))
		{
			Count += Entry.is_regular_file() ? 1 : 0;
		}
		return Count;
	}

	// Read with libpng itself, as any viewer of the pictures reads them.
	bool ReadsAsScreenPicture(const std::string& Path)
	{
		png_image Image;
		std::memset(&Image, 0, sizeof(Image));
		Image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&Image, Path.c_str()))
		{
			return false;
		}
		const bool bScreenSized = Image.width == 1920 && Image.height == 1080;
		png_image_free(&Image);
		return bScreenSized;
	}

	int32 CountEvents(const std::vector<nlohmann::json>& Log, const char* Name)
	{
		int32 Count = 0;
		for (const nlohmann::json& Line : RunnerTest::LinesOf(Log, "event"))
		{
			Count += Line.at("name") == Name ? 1 : 0;
		}
		return Count;
	}
}

TEST(MiniMapPictures, OnePictureForEachBuildOfTheMapAndNoneWithoutOne)
{
	for (EMatchLevel Level : {EMatchLevel::Petanque, EMatchLevel::Curling})
	{
		SCOPED_TRACE(TolvaneContent::GetLevelName(Level));
		FScratchDirectory Directory("minimap_pictures");
		FLevelWorld Match(Level);
		ACommonGameMode* GameMode = Match.World->GetAuthGameMode<ACommonGameMode>();
		ASSERT_NE(GameMode, nullptr);
		FMiniMapPictures Pictures(Match.World, Directory.Path + "/of/the/match");

		Pictures.Look();
		EXPECT_EQ(Pictures.GetWritten(), 1) << "the map the level made";
		Pictures.Look();
		EXPECT_EQ(Pictures.GetWritten(), 1) << "nothing built since";
		GameMode->RefreshMiniMap();
		Pictures.Look();
		EXPECT_EQ(Pictures.GetWritten(), 2);
		GameMode->ClearMiniMap();
		Pictures.Look();
		EXPECT_EQ(Pictures.GetWritten(), 2) << "a cleared map is no build";
		GameMode->RefreshMiniMap();
		Pictures.Look();
		EXPECT_EQ(Pictures.GetWritten(), 3);

		EXPECT_EQ(CountFiles(Directory.Path + "/of/the/match"), 3);
		for (int32 Number = 1; Number <= 3; ++Number)
		{
			const std::string Path = Pictures.GetPicturePath(Number);
			EXPECT_EQ(std::filesystem::path(Path).filename().string(), "minimap-000" + std::to_string(Number) + ".png");
			EXPECT_TRUE(ReadsAsScreenPicture(Path)) << Path;
		}
	}

	FScratchDirectory Directory("minimap_pictures_skeeball");
	FLevelWorld Match(EMatchLevel::Skeeball);
	FMiniMapPictures Pictures(Match.World, Directory.Path);
	Pictures.Look();
	EXPECT_EQ(Pictures.GetWritten(), 0) << "skee-ball shows no map";
}

TEST(MiniMapPictures, ADirectoryThatCannotBeMadeIsAnError)
{
	FScratchDirectory Directory("minimap_pictures_blocked");
	std::filesystem::create_directories(Directory.Path);
	const std::string File = Directory.Path + "/a_file";
	std::ofstream(File) << "not a directory";
	FLevelWorld Match(EMatchLevel::Petanque);
	EXPECT_THROW(FMiniMapPictures(Match.World, File + "/pictures"), FRunError);
}

TEST(MiniMapPictures, AMatchWritesOneAfterTheLevelsMapAndEachRefreshTheRulesMake)
{
	FScratchDirectory Directory("minimap_pictures_match");
	FRunOptions Options;
	// A few rounds' worth is enough: the run stops at the cap, with its pictures written.
	Options.TimeCapSeconds = 45.0;
	Options.PicturesDir = Directory.Path;
	std::ostringstream Log;
	Options.Log = &Log;
	const FRunResult Result = RunMatch(Options);

	// The petanque rules refresh the map right after raising one of these two HUD events.
	const std::vector<nlohmann::json> Lines = RunnerTest::ReadLog(Log.str());
	const int32 Refreshes = CountEvents(Lines, "UpdateBallHUD") + CountEvents(Lines, "SetScoreHUD");
	EXPECT_GT(Refreshes, 1);
	EXPECT_EQ(Result.Pictures, 1 + Refreshes);
	EXPECT_EQ(CountFiles(Directory.Path), Result.Pictures);
	EXPECT_TRUE(std::filesystem::exists(FMiniMapPictures::MakePicturePath(Directory.Path, Result.Pictures)));
}
