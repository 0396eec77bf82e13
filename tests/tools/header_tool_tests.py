#!/usr/bin/env python3
"""The header tool: its model of a header, and the errors it reports for headers it must reject."""

import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "engine" / "tools"
sys.path.insert(0, str(TOOLS))

from headertool.model import (EnumDecl, Enumerator, Function, Include, Param, Property, Record, Specifier,
                              TypeKind, TypeRef)
from headertool.parser import parse_header
from headertool.validator import validate

GOOD_HEADER = """\
#pragma once
#include "GameFramework/Actor.h"
#include "Good.generated.h"

UENUM(BlueprintType)
enum class EGoodMode : uint8
{
	Idle UMETA(DisplayName = "Idle"),
	Busy = 4,
	Done
};

UENUM()
namespace EGoodAxis
{
	enum Type { X, Y };
}

USTRUCT(BlueprintType)
struct FGoodSlot
{
	GENERATED_BODY()
	UPROPERTY(EditAnywhere)
	TArray<TObjectPtr<AActor>> Occupants;
};

UCLASS(config = Game, Blueprintable)
class GOOD_API AGood : public AActor
{
	GENERATED_BODY()
	// UPROPERTY() int32 Commented;
	UPROPERTY()
	int32 Hidden = 3;
public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tuning")
	float Speed{1.f};
	UPROPERTY(EditDefaultsOnly)
	TSubclassOf<class AActor> SpawnClass;
	UPROPERTY()
	TEnumAsByte<EGoodAxis::Type> Axis;
	UFUNCTION(BlueprintCallable)
	bool Place(const FVector& Where,
		AActor* Other, int32& Count) const;
	UFUNCTION(BlueprintPure)
	static float Gravity();
	UFUNCTION(BlueprintImplementableEvent)
	void OnPlaced(EGoodMode Mode);
	virtual void Tick(float DeltaSeconds) override
	{
		UPROPERTY() int32 NotAMember;
	}
protected:
	UFUNCTION(BlueprintNativeEvent)
	void OnCleared();
	UFUNCTION()
	void Reset() override;
	UFUNCTION()
	virtual void Settle() final;
};
"""


def specifier(name, line, value=None):
    return Specifier(name, value, line)


class ModelOfAGoodHeader(unittest.TestCase):
    """Everything the emitter reads, with the line of each part."""

    @classmethod
    def setUpClass(cls):
        cls.header, cls.errors = parse_header("Good.h", GOOD_HEADER)

    def test_reads_without_errors_and_passes_validation(self):
        self.assertEqual(self.errors, [])
        self.assertEqual(validate([self.header]), [])

    def test_includes(self):
        self.assertEqual(self.header.stem, "Good")
        self.assertEqual(self.header.includes, [Include("GameFramework/Actor.h", 2), Include("Good.generated.h", 3)])

    def test_enums(self):
        self.assertEqual(self.header.enums, [
            EnumDecl("EGoodMode", "EGoodMode", "EnumClass", 6, [specifier("BlueprintType", 5)],
                     [Enumerator("Idle", 0, 8), Enumerator("Busy", 4, 9), Enumerator("Done", 5, 10)]),
            EnumDecl("EGoodAxis", "EGoodAxis::Type", "Namespaced", 14, [],
                     [Enumerator("X", 0, 16), Enumerator("Y", 1, 16)]),
        ])

    def test_struct(self):
        occupant = TypeRef("TObjectPtr<AActor>", TypeKind.OBJECT_PTR, 24, referenced="AActor")
        self.assertEqual(self.header.records[0], Record(
            kind="struct", name="FGoodSlot", line=20, base=None, api=None, specifiers=[specifier("BlueprintType", 19)],
            generated_bodies=[22],
            properties=[Property("Occupants", TypeRef("TArray<TObjectPtr<AActor>>", TypeKind.ARRAY, 24, inner=occupant),
                                 [specifier("EditAnywhere", 23)], "public", 24)]))

    def test_class_head(self):
        good = self.header.records[1]
        self.assertEqual((good.kind, good.name, good.line, good.base, good.api), ("class", "AGood", 28, "AActor", "GOOD_API"))
        self.assertEqual(good.specifiers, [specifier("config", 27, "Game"), specifier("Blueprintable", 27)])
        self.assertEqual(good.generated_bodies, [30])

    def test_class_properties(self):
        # Commented-out markers and markers inside inline bodies are not members.
        self.assertEqual(self.header.records[1].properties, [
            Property("Hidden", TypeRef("int32", TypeKind.INT, 33), [], "private", 33),
            Property("Speed", TypeRef("float", TypeKind.FLOAT, 36),
                     [specifier("EditAnywhere", 35), specifier("BlueprintReadWrite", 35), specifier("Category", 35, "Tuning")],
                     "public", 36),
            Property("SpawnClass", TypeRef("TSubclassOf<AActor>", TypeKind.SUBCLASS_OF, 38, referenced="AActor"),
                     [specifier("EditDefaultsOnly", 37)], "public", 38),
            Property("Axis", TypeRef("TEnumAsByte<EGoodAxis::Type>", TypeKind.ENUM_AS_BYTE, 40), [], "public", 40),
        ])

    def test_class_functions(self):
        self.assertEqual(self.header.records[1].functions, [
            Function("Place", [specifier("BlueprintCallable", 41)], "public", 42,
                     params=[Param("Where", TypeRef("FVector", TypeKind.STRUCT, 42, referenced="FVector"), True, True, 42),
                             Param("Other", TypeRef("AActor*", TypeKind.OBJECT, 43, referenced="AActor"), False, False, 43),
                             Param("Count", TypeRef("int32", TypeKind.INT, 43), False, True, 43)],
                     return_type=TypeRef("bool", TypeKind.BOOL, 42), is_const=True),
            Function("Gravity", [specifier("BlueprintPure", 44)], "public", 45,
                     return_type=TypeRef("float", TypeKind.FLOAT, 45), is_static=True),
            Function("OnPlaced", [specifier("BlueprintImplementableEvent", 46)], "public", 47,
                     params=[Param("Mode", TypeRef("EGoodMode", TypeKind.ENUM, 47), False, False, 47)]),
            Function("OnCleared", [specifier("BlueprintNativeEvent", 53)], "protected", 54),
            Function("Reset", [], "protected", 56, is_virtual=True),
            Function("Settle", [], "protected", 58, is_virtual=False),
        ])


def thing(body):
    """Thing.h: the common includes, then body (lines counted from 4)."""
    return HEAD + textwrap.dedent(body)


def run_tool(files):
    """Runs the tool as the build does over files {name: text}: (exit status, standard error, files written)."""
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in files.items():
            Path(tmp, name).write_text(text)
        out = Path(tmp, "out")
        out.mkdir()
        result = subprocess.run(
            [sys.executable, "-B", str(TOOLS / "header_tool.py"), "--module", "Test", "--package", "/Script/Test",
             "--root", ".", "--out", "out", *files],
            cwd=tmp, capture_output=True, text=True)
        written = {p.name: p.read_text() for p in out.iterdir()}
    return result.returncode, result.stderr, written


HEAD = '#pragma once\n#include "CoreMinimal.h"\n#include "Thing.generated.h"\n'

# (case, headers, the exact standard error).
BAD_HEADERS = [
    ("unknown property specifier, at its own line", {"Thing.h": thing("""
        UCLASS()
        class UThing : public UObject
        {
        	GENERATED_BODY()
        	UPROPERTY(EditAnywhere,
        		BlueprintReadWrit)
        	int32 Count;
        };
        """)}, "Thing.h:10: error: unknown property specifier 'BlueprintReadWrit' on Count\n"),
    ("unknown function specifier", {"Thing.h": thing("""
        UCLASS()
        class UThing : public UObject
        {
        	GENERATED_BODY()
        	UFUNCTION(BlueprintCalable)
        	void Reset();
        };
        """)}, "Thing.h:9: error: unknown function specifier 'BlueprintCalable' on Reset\n"),
    ("a marker without a class after it", {"Thing.h": thing("""
        UCLASS(Blueprintable)

        UThing* MakeThing();
        """)}, "Thing.h:7: error: expected a class declaration after UCLASS()\n"),
    ("a member that cannot be read", {"Thing.h": thing("""
        UCLASS()
        class UThing : public UObject
        {
        	GENERATED_BODY()
        	UPROPERTY()
        	int32;
        	UFUNCTION(BlueprintCallable)
        	void Throw(float Force,
        	           float);
        };
        """)}, "Thing.h:10: error: cannot read property declaration 'int32'\n"
              "Thing.h:13: error: cannot read parameter 'float' (parameters must be named)\n"),
    ("missing GENERATED_BODY", {"Thing.h": thing("""
        UCLASS()
        class UThing : public UObject
        {
        	UPROPERTY()
        	int32 Count;
        };
        """)}, "Thing.h:6: error: UThing is missing GENERATED_BODY()\n"),
    ("an actor named as an object", {"Thing.h": thing("""
        UCLASS()
        class UThing : public AActor
        {
        	GENERATED_BODY()
        };
        """)}, "Thing.h:6: error: class 'UThing' derives from 'AActor' and must be named with the prefix 'A' "
              "(as 'AThing')\n"),
    ("an object without a prefix", {"Thing.h": thing("""
        UCLASS()
        class Thing : public UObject
        {
        	GENERATED_BODY()
        };
        """)}, "Thing.h:6: error: class 'Thing' derives from 'UObject' and must be named with the prefix 'U' "
              "(as 'UThing')\n"),
    ("an actor whose name only begins with A", {"Thing.h": thing("""
        UCLASS()
        class Announcer : public AActor
        {
        	GENERATED_BODY()
        };
        """)}, "Thing.h:6: error: class 'Announcer' derives from 'AActor' and must be named with the prefix 'A' "
              "(as 'AAnnouncer')\n"),
    ("a struct without F", {"Thing.h": thing("""
        USTRUCT()
        struct ThingSlot
        {
        	GENERATED_BODY()
        };
        """)}, "Thing.h:6: error: struct 'ThingSlot' must be named with the prefix 'F' (as 'FThingSlot')\n"),
    ("an include after the generated header", {"Thing.h": textwrap.dedent("""\
        #pragma once
        #include "Thing.generated.h"
        #include "CoreMinimal.h"

        UCLASS()
        class UThing : public UObject
        {
        	GENERATED_BODY()
        };
        """)}, 'Thing.h:3: error: "Thing.generated.h" must be the last include\n'),
    ("errors of reading and of checking in one file, in line order", {"Thing.h": thing("""
        UCLASS()
        class UThing : public AActor
        {
        	GENERATED_BODY()
        	UPROPERTY()
        	TMap<FName, int32> Scores;
        };

        USTRUCT(Blueprintable)
        struct ThingRow
        {
        	GENERATED_BODY()
        };
        """)}, "Thing.h:6: error: class 'UThing' derives from 'AActor' and must be named with the prefix 'A' "
              "(as 'AThing')\n"
              "Thing.h:10: error: unsupported reflected type 'TMap<FName,int32>'\n"
              "Thing.h:13: error: unknown struct specifier 'Blueprintable' on ThingRow\n"
              "Thing.h:14: error: struct 'ThingRow' must be named with the prefix 'F' (as 'FThingRow')\n"),
    ("errors in two headers, in path order", {
        "Thing.h": thing("""
        UCLASS()
        class UThing : public UObject
        {
        	GENERATED_BODY()
        	GENERATED_BODY()
        };
        """),
        "Alpha.h": '#include "Alpha.generated.h"\n' + textwrap.dedent("""
        UENUM()
        enum class EAlpha : uint8 { A = 1 << 2 };
        """)}, "Alpha.h:4: error: enumerator 'A' of EAlpha: value must be an integer literal\n"
              "Thing.h:9: error: UThing has more than one GENERATED_BODY()\n"),
]


class ErrorsOfBadHeaders(unittest.TestCase):
    def test_every_error_is_reported_at_its_line_and_nothing_is_written(self):
        for case, files, expected in BAD_HEADERS:
            with self.subTest(case):
                status, stderr, written = run_tool(files)
                self.assertEqual(stderr, expected)
                self.assertEqual(status, 1)
                self.assertEqual(written, {})

    def test_a_good_header_is_emitted_with_its_line_macro(self):
        status, stderr, written = run_tool({"Good.h": GOOD_HEADER})
        self.assertEqual((status, stderr), (0, ""))
        self.assertEqual(sorted(written), ["Good.generated.h", "Test.gen.cpp"])
        # GENERATED_BODY() on line 30 of AGood expands to the macro keyed by the file and that line.
        self.assertIn("#define FID_Good_h_30_GENERATED_BODY \\\n\tpublic: \\\n\tusing Super = AActor;",
                      written["Good.generated.h"])
        self.assertIn('#include "Good.h"', written["Test.gen.cpp"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
