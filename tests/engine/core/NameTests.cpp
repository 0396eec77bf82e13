#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

TEST(Name, ComparesWithoutCaseAndKeepsEachSpelling)
{
	const FName Upper(TEXT("TeamManager"));
	const FName Lower(TEXT("teamManager"));
	EXPECT_EQ(Upper, Lower);
	EXPECT_EQ(Upper.ToString(), "TeamManager");
	EXPECT_STREQ(*Lower.ToString(), "teamManager");
	// Made again, a spelling seen before still compares with the first one and keeps its own text.
	EXPECT_EQ(FName(TEXT("teamManager")), Upper);
	EXPECT_STREQ(*FName(TEXT("teamManager"), FNAME_Find).ToString(), "teamManager");
	EXPECT_EQ(FName(TEXT("TEAMMANAGER"), FNAME_Find), Upper);
	EXPECT_STREQ(*FName(TEXT("TEAMMANAGER"), FNAME_Find).ToString(), "TeamManager");
	EXPECT_TRUE(FName().IsNone());
	EXPECT_TRUE(FName(TEXT("")).IsNone());
	EXPECT_TRUE(FName(TEXT("None")).IsNone());
	EXPECT_TRUE(FName(TEXT("NeverSeenBeforeName"), FNAME_Find).IsNone());
}

TEST(Name, TrailingNumbersAreKeptApartFromTheText)
{
	struct FCase { const char* Text; const char* Plain; int32 Number; };
	const FCase Cases[] = {
		{"Actor_12", "Actor", 13},
		{"Actor_0", "Actor", 1},
		{"BP_Ball_C", "BP_Ball_C", 0},
		{"Actor_012", "Actor_012", 0},
		{"_5", "_5", 0},
		{"Actor_", "Actor_", 0},
		{"/Script/Tolvane", "/Script/Tolvane", 0},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Text);
		const FName Name(C.Text);
		EXPECT_STREQ(Name.GetPlainNameString(), C.Plain);
		EXPECT_EQ(Name.GetNumber(), C.Number);
		EXPECT_STREQ(*Name.ToString(), C.Text);
	}
	EXPECT_EQ(FName(TEXT("Actor_12")), FName(FName(TEXT("Actor")), 13));
	EXPECT_NE(FName(TEXT("Actor_12")), FName(TEXT("Actor_11")));
	EXPECT_NE(FName(TEXT("Actor_0")), FName(TEXT("Actor")));
	EXPECT_NE(GetTypeHash(FName(TEXT("Actor_1"))), GetTypeHash(FName(TEXT("Actor_2"))));
}
