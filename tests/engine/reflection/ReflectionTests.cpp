/*
 * Checks the reflection records of the test types and what is built on them: calls by name,
 * designer classes, object creation, garbage collection and module loading. The first tests take
 * class records from StaticClass and compare names, flags, offsets and parameters with the
 * declarations. Later ones reach the same members by name through UE::Designer and read the effect
 * back from the native fields. Designer classes are created at run time under a name of their own
 * in each test, on top of UTestThing. The module test depends on a registrant that runs during
 * static initialization and on a counter it shares with the module.
 */
#include "engine/reflection/ReflectionTestTypes.h"
#include "StandIn/Objects.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "Modules/ModuleManager.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <vector>

// Declared by hand because the first test calls it directly to obtain the struct record.
UScriptStruct* Z_GetStruct_FVector();

namespace
{
	// Returns null when no name matches; the case tables below assert on that before they use the
	// result.
	FProperty* OwnProperty(UClass* Class, const char* Name)
	{
		for (FProperty* P : Class->GetOwnProperties())
		{
			if (P->GetName() == Name) { return P; }
		}
		return nullptr;
	}

	// Sees just the functions the class itself declares: asked for Bump on UTestSpecialThing it
	// gives null, while FindFunctionByName goes on to the super class.
	UFunction* OwnFunction(UClass* Class, const char* Name)
	{
		for (UFunction* F : Class->GetOwnFunctions())
		{
			if (F->GetName() == Name) { return F; }
		}
		return nullptr;
	}
}

TEST(Reflection, ClassRecordsCarryNamesBasesConfigAndInheritedFlags)
{
	UClass* Part = UTestPart::StaticClass();
	UClass* Thing = UTestThing::StaticClass();
	UClass* Special = UTestSpecialThing::StaticClass();

	// The object name drops the U prefix, and CppName keeps the full C++ spelling.
	EXPECT_EQ(Thing->GetName(), "TestThing");
	EXPECT_EQ(Thing->CppName, "UTestThing");
	EXPECT_EQ(Thing->GetSuperClass(), UObject::StaticClass());
	EXPECT_EQ(Special->GetSuperClass(), Thing);
	EXPECT_EQ(Thing->GetOuter()->GetName(), "/Script/ReflectionTest");
	EXPECT_EQ(Thing->GetClass(), UClass::StaticClass());

	// Native comes from being compiled in; the other two come from the specifiers on UTestPart.
	EXPECT_TRUE(Part->HasAllClassFlags(CLASS_Native | CLASS_Config | CLASS_DefaultToInstanced));
	EXPECT_EQ(Part->GetConfigName(), FName(TEXT("Game")));
	// Without a config specifier the configuration name is the super class's.
	EXPECT_EQ(Thing->GetConfigName(), FName(TEXT("Engine")));
	// Transient on the subclass must not leak up into its super class.
	EXPECT_FALSE(Thing->HasAnyClassFlags(CLASS_Config | CLASS_Transient));
	EXPECT_TRUE(Special->HasAnyClassFlags(CLASS_Transient));

	EXPECT_TRUE(Special->IsChildOf(Thing));
	EXPECT_FALSE(Thing->IsChildOf(Special));
	EXPECT_EQ(UE::StandIn::FindFirstClassByName(TEXT("TestSpecialThing")), Special);

	// Type objects carry the class of their own kind: structs are not classes.
	Z_GetStruct_FVector();
	// The struct record was requested just before this walk, so it exists while the walk runs and
	// would show up here if it were wrongly filed as a class.
	int32 Seen = 0;
	ForEachObjectOfClass(UClass::StaticClass(), [&](UObject* Object) {
		++Seen;
		EXPECT_NE(dynamic_cast<UClass*>(Object), nullptr) << *Object->GetName();
	});
	// Without this the walk could visit nothing and the checks inside it would pass unnoticed.
	EXPECT_GT(Seen, 0);
	EXPECT_EQ(Z_GetStruct_FVector()->GetClass(), UScriptStruct::StaticClass());
}

TEST(Reflection, PropertiesInDeclarationOrderWithOffsetsFlagsAndAccess)
{
	UClass* Thing = UTestThing::StaticClass();
	std::vector<std::string> Names;
	for (FProperty* P : Thing->GetOwnProperties()) { Names.push_back(*P->GetName()); }
	// BumpCalls and LastWhere are absent because they have no UPROPERTY, whereas protected and
	// private fields are listed like public ones.
	EXPECT_EQ(Names, (std::vector<std::string>{"Count", "Speed", "Part", "Friends", "ThingClass", "Where", "bFlag", "Size", "Secret", "Hidden"}));

	UTestThing* Obj = NewObject<UTestThing>();
	FProperty* Count = OwnProperty(Thing, "Count");
	// The property finds the value from the object's address and its recorded offset, so equality
	// with the compiler's own address of the field proves the offset.
	EXPECT_EQ(Count->ContainerPtrToValuePtr<int32>(Obj), &Obj->Count);
	EXPECT_EQ(OwnProperty(Thing, "Where")->ContainerPtrToValuePtr<FVector>(Obj), &Obj->Where);
	EXPECT_EQ(OwnProperty(Thing, "bFlag")->GetSize(), 1);

	// Has lists flags that must all be set, HasNot flags of which none may be set; CPF_None there
	// leaves the case without a forbidden flag.
	struct FCase { const char* Name; EPropertyKind Kind; EPropertyFlags Has; EPropertyFlags HasNot; };
	// EditDefaultsOnly reads as Edit plus DisableEditOnInstance, VisibleAnywhere as Edit plus
	// EditConst. Part and Hidden are both object pointers, but only Part points to a
	// DefaultToInstanced class, so the instanced flag is required on one and forbidden on the
	// other.
	const FCase Cases[] = {
		{"Count", EPropertyKind::Int, CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic, CPF_BlueprintReadOnly},
		{"Speed", EPropertyKind::Float, CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly, CPF_EditConst},
		{"Part", EPropertyKind::Object, CPF_Edit | CPF_EditConst | CPF_BlueprintReadOnly | CPF_InstancedReference, CPF_DisableEditOnInstance},
		{"Friends", EPropertyKind::Array, CPF_NativeAccessSpecifierPublic, CPF_Edit | CPF_BlueprintVisible},
		{"ThingClass", EPropertyKind::Class, CPF_Edit | CPF_UObjectWrapper, CPF_BlueprintVisible},
		{"Where", EPropertyKind::Struct, CPF_Edit | CPF_BlueprintVisible, CPF_None},
		{"Secret", EPropertyKind::Double, CPF_NativeAccessSpecifierProtected, CPF_NativeAccessSpecifierPublic},
		{"Hidden", EPropertyKind::Object, CPF_NativeAccessSpecifierPrivate, CPF_InstancedReference},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FProperty* P = OwnProperty(Thing, C.Name);
		// Stops the test on a missing property, since the next lines dereference it.
		ASSERT_NE(P, nullptr);
		EXPECT_EQ(P->GetKind(), C.Kind);
		EXPECT_TRUE(P->HasAllPropertyFlags(C.Has));
		EXPECT_FALSE(P->HasAnyPropertyFlags(C.HasNot));
	}
	// These static casts check nothing at run time; they rely on the kinds compared in the loop
	// above.
	EXPECT_EQ(static_cast<FObjectProperty*>(OwnProperty(Thing, "Part"))->GetPropertyClass(), UTestPart::StaticClass());
	EXPECT_EQ(static_cast<FClassProperty*>(OwnProperty(Thing, "ThingClass"))->GetMetaClass(), Thing);
	EXPECT_EQ(OwnProperty(Thing, "ThingClass")->GetCPPType(), "TSubclassOf<UTestThing>");
	EXPECT_EQ(static_cast<FStructProperty*>(OwnProperty(Thing, "Where"))->Struct->GetName(), "Vector");
}

TEST(Reflection, APropertyFoundByItsSpellingIsTheOneItsNameFinds)
{
	// A derived class finds its super's properties too.
	UClass* Thing = UTestSpecialThing::StaticClass();
	// One buffer spelling several names in turn, as a caller's reused storage would: each answer is for its content.
	char Spelling[16] = "Count";
	struct FCase { const char* Name; const char* Expected; };
	// Lookup ignores case, so "count" finds Count. "Coun" and "Counts" miss by one character,
	// "Count_0" is a different name, and Serial belongs to UTestPart, which is not a super class
	// here. Count comes back after other names to show that the same buffer address does not bring
	// back an older answer.
	const FCase Cases[] = {{"Count", "Count"}, {"Speed", "Speed"}, {"count", "Count"}, {"SPEED", "Speed"}, {"Count_0", nullptr},
		{"Nothing", nullptr}, {"Serial", nullptr}, {"Where", "Where"}, {"Count", "Count"}, {"Coun", nullptr}, {"Counts", nullptr}};
	// The second round repeats every spelling, misses included, once all of them have been asked
	// before.
	for (int32 Round = 0; Round < 2; ++Round)
	{
		for (const FCase& C : Cases)
		{
			std::snprintf(Spelling, sizeof(Spelling), "%s", C.Name);
			SCOPED_TRACE(C.Name);
			FProperty* Found = Thing->FindPropertyBySpelling(Spelling);
			// FNAME_Find looks a name up without adding it, so asking for an unknown one leaves
			// the name table as it was.
			EXPECT_EQ(Found, Thing->FindPropertyByName(FName(C.Name, FNAME_Find)));
			// A miss becomes an empty string on both sides, so a null result is compared instead
			// of dereferenced.
			EXPECT_EQ(Found ? std::string(*Found->GetName()) : std::string(), C.Expected ? std::string(C.Expected) : std::string());
		}
	}
	EXPECT_EQ(Thing->FindPropertyBySpelling(nullptr), nullptr);
}

TEST(Reflection, FunctionFlagsParametersAndEvents)
{
	UClass* Thing = UTestThing::StaticClass();
	struct FCase { const char* Name; EFunctionFlags Has; EFunctionFlags HasNot; };
	// A native function that is not virtual counts as final, which is why SetCount has FUNC_Final
	// and Bump must not. Poked is an event without a native body, and TakeRef lacks
	// BlueprintCallable because its UFUNCTION has no specifiers.
	const FCase Cases[] = {
		{"SetCount", FUNC_Native | FUNC_Final | FUNC_BlueprintCallable | FUNC_Public, FUNC_Event},
		{"Bump", FUNC_Native | FUNC_BlueprintCallable | FUNC_Public, FUNC_Final},
		{"IsBig", FUNC_Native | FUNC_Final | FUNC_Const, FUNC_Event},
		{"TakeRef", FUNC_Native | FUNC_Final | FUNC_HasOutParms, FUNC_BlueprintCallable},
		{"Poked", FUNC_Event | FUNC_BlueprintEvent | FUNC_Public, FUNC_Native | FUNC_Final},
		{"Quiet", FUNC_Native | FUNC_Final | FUNC_Private, FUNC_Public},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		UFunction* F = OwnFunction(Thing, C.Name);
		ASSERT_NE(F, nullptr);
		EXPECT_TRUE(F->HasAllFunctionFlags(C.Has));
		EXPECT_FALSE(F->HasAnyFunctionFlags(C.HasNot));
	}

	UFunction* TakeRef = OwnFunction(Thing, "TakeRef");
	// An assertion rather than an expectation, because Params is indexed up to 2 below.
	ASSERT_EQ(TakeRef->NumParms, 3);
	// A const reference still carries the out and reference flags, with ConstParm marking it as
	// input; the const bool passed by value gets ConstParm alone of these.
	EXPECT_TRUE(TakeRef->Params[0]->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReferenceParm | CPF_ConstParm));
	EXPECT_TRUE(TakeRef->Params[1]->HasAllPropertyFlags(CPF_Parm | CPF_ConstParm));
	EXPECT_FALSE(TakeRef->Params[1]->HasAnyPropertyFlags(CPF_OutParm));
	EXPECT_EQ(TakeRef->Params[2]->GetCPPType(), "const UTestThing*");

	UFunction* IsBig = OwnFunction(Thing, "IsBig");
	ASSERT_NE(IsBig->GetReturnProperty(), nullptr);
	EXPECT_EQ(IsBig->GetReturnProperty()->GetKind(), EPropertyKind::Bool);

	UFunction* Dimmed = OwnFunction(Thing, "Dimmed");
	ASSERT_EQ(Dimmed->NumParms, 1);
	EXPECT_EQ(Dimmed->Params[0]->GetName(), "_opacity");
	// The parameter block of Dimmed holds one float and no return value, so its size is that of
	// the float.
	EXPECT_EQ(Dimmed->ParmsSize, (int32)sizeof(float));
	EXPECT_EQ(OwnFunction(Thing, "Hushed")->NumParms, 0);

	// The override is found from the subclass; the subclass adds only its own function.
	UClass* Special = UTestSpecialThing::StaticClass();
	// The one function is Extra. The override of Bump adds no record, so the lookup below ends at
	// the very object the base class owns.
	EXPECT_EQ(Special->GetOwnFunctions().Num(), 1);
	EXPECT_EQ(Special->FindFunctionByName(FName(TEXT("Bump"))), OwnFunction(Thing, "Bump"));
}

TEST(Reflection, EnumsRegisterTheirEnumeratorsAndValues)
{
	TArray<UEnum*> Enums = UE::StandIn::GetRegisteredEnums(TEXT("/Script/ReflectionTest"));
	// ETestSize sits in the same header without UENUM and must not be counted.
	ASSERT_EQ(Enums.Num(), 1);
	UEnum* Mood = Enums[0];
	// Unlike a class, an enum keeps its prefix in the object name.
	EXPECT_EQ(Mood->GetName(), "ETestMood");
	EXPECT_EQ(Mood->CppForm, ECppForm::Regular);
	// Three are the declared enumerators, with no extra entry counted. Sleepy has no value of its
	// own and follows Cross, hence 4 below.
	ASSERT_EQ(Mood->NumEnums(), 3);
	EXPECT_EQ(Mood->GetValueByName(FName(TEXT("Calm"))), 0);
	EXPECT_EQ(Mood->GetValueByName(FName(TEXT("Cross"))), 3);
	EXPECT_EQ(Mood->GetValueByName(FName(TEXT("Sleepy"))), 4);
	EXPECT_EQ(Mood->GetNameStringByValue(4), "Sleepy");
}

TEST(Reflection, NativeFunctionsCalledByNameRunThroughTheirEntry)
{
	UTestThing* Thing = NewObject<UTestThing>();
	// The 42 also feeds the next call: IsBig tests Count > 10 and so has to answer true.
	ASSERT_TRUE(UE::Designer::Call(Thing, TEXT("SetCount"), 42));
	EXPECT_EQ(Thing->Count, 42);

	// Starts as the opposite of the expected answer, so a call that writes no result is noticed.
	bool bBig = false;
	ASSERT_TRUE(UE::Designer::CallWithResult(Thing, TEXT("IsBig"), bBig));
	EXPECT_TRUE(bBig);

	ASSERT_TRUE(UE::Designer::Call(Thing, TEXT("Resize"), ETestSize::Big));
	EXPECT_EQ(Thing->Size, ETestSize::Big);
	// The property is of the enum kind even though ETestSize is not registered through UENUM.
	EXPECT_EQ(OwnProperty(UTestThing::StaticClass(), "Size")->GetKind(), EPropertyKind::Enum);

	// The cast gives the null argument a UTestThing pointer type, which a bare nullptr would not
	// have.
	ASSERT_TRUE(UE::Designer::Call(Thing, TEXT("TakeRef"), FVector(1, 2, 3), true, static_cast<UTestThing*>(nullptr)));
	EXPECT_EQ(Thing->LastWhere, FVector(1, 2, 3));
	EXPECT_TRUE(Thing->bFlag);

	// A virtual reached by name lands on the override of the object's class.
	UTestThing* Special = NewObject<UTestSpecialThing>();
	// Both calls go through the one record of Bump, yet the counters differ: 100 from the
	// override, 1 from the base body.
	ASSERT_TRUE(UE::Designer::Call(Special, TEXT("Bump")));
	ASSERT_TRUE(UE::Designer::Call(Thing, TEXT("Bump")));
	EXPECT_EQ(Special->BumpCalls, 100);
	EXPECT_EQ(Thing->BumpCalls, 1);
}

TEST(Reflection, CallsByWrongNameOrTypeReportAndWriteNothing)
{
	UTestThing* Thing = NewObject<UTestThing>();
	EXPECT_FALSE(UE::Designer::Call(Thing, TEXT("NoSuchFunction")));
	// The message has to name both the class that was searched and the function that was asked
	// for.
	EXPECT_TRUE(UE::Designer::LastError().Contains(TEXT("TestThing")));
	EXPECT_TRUE(UE::Designer::LastError().Contains(TEXT("NoSuchFunction")));

	// First an argument is missing, then one has the wrong type. Count still holding its initial 7
	// shows that neither call reached the body.
	EXPECT_FALSE(UE::Designer::Call(Thing, TEXT("SetCount")));
	EXPECT_FALSE(UE::Designer::Call(Thing, TEXT("SetCount"), FVector(1, 2, 3)));
	EXPECT_EQ(Thing->Count, 7);

	EXPECT_FALSE(UE::Designer::SetValue(Thing, TEXT("Nope"), 3));
	EXPECT_TRUE(UE::Designer::LastError().Contains(TEXT("Nope")));
	// An object of the wrong class does not fit an object property.
	EXPECT_FALSE(UE::Designer::SetValue(Thing, TEXT("Part"), Thing));
	EXPECT_EQ(Thing->Part, nullptr);
	// A matching write succeeds after the refusals, so a failed call leaves the object usable.
	EXPECT_TRUE(UE::Designer::SetValue(Thing, TEXT("Count"), 9));
	EXPECT_EQ(Thing->Count, 9);
}

TEST(Reflection, EventsRunTheDesignerBodyWithTheirArgumentsOrNothing)
{
	// This class gets no event bodies; it stands for the case in which calling an event does
	// nothing.
	UClass* Quiet = UE::Designer::CreateClass(TEXT("BP_QuietThing"), UTestThing::StaticClass());
	UClass* Loud = UE::Designer::CreateClass(TEXT("BP_LoudThing"), UTestThing::StaticClass());
	std::vector<std::pair<UObject*, int32>> Pokes;
	float Opacity = -1.f;
	int32 Hushes = 0;
	// The template argument names the event's parameter type and must agree with its declaration.
	// The bodies capture locals by reference, so they may run only while this test is still on the
	// stack.
	ASSERT_TRUE(UE::Designer::ImplementEvent<int32>(Loud, TEXT("Poked"), [&](UObject* Self, int32 Index) { Pokes.emplace_back(Self, Index); }));
	ASSERT_TRUE(UE::Designer::ImplementEvent<float>(Loud, TEXT("Dimmed"), [&](UObject*, float Value) { Opacity = Value; }));
	ASSERT_TRUE(UE::Designer::ImplementEvent(Loud, TEXT("Hushed"), [&](UObject*) { ++Hushes; }));

	// The class is chosen at run time, while the pointer keeps the native type through which the
	// events are called.
	UTestThing* A = NewObject<UTestThing>(GetTransientPackage(), Quiet);
	UTestThing* B = NewObject<UTestThing>(GetTransientPackage(), Loud);
	A->Poked(3);
	A->Hushed();
	A->Dimmed(0.5f);
	EXPECT_TRUE(Pokes.empty());
	EXPECT_EQ(Hushes, 0);

	// Two calls with different values show that arguments arrive in order and that Self is the
	// object called, not just its class.
	B->Poked(3);
	B->Poked(-1);
	B->Hushed();
	B->Dimmed(0.25f);
	EXPECT_EQ(Pokes, (std::vector<std::pair<UObject*, int32>>{{B, 3}, {B, -1}}));
	EXPECT_EQ(Hushes, 1);
	EXPECT_FLOAT_EQ(Opacity, 0.25f);

	// Mismatched implementations and non-events are refused.
	EXPECT_FALSE(UE::Designer::ImplementEvent<float>(Loud, TEXT("Poked"), [](UObject*, float) {}));
	// SetCount has a native body and is no event; the next line fails because a native class
	// cannot take a designer body.
	EXPECT_FALSE(UE::Designer::ImplementEvent(Loud, TEXT("SetCount"), [](UObject*) {}));
	EXPECT_FALSE(UE::Designer::ImplementEvent(UTestThing::StaticClass(), TEXT("Hushed"), [](UObject*) {}));
}

TEST(Reflection, DesignerClassesApplyDefaultsOverTheNativeConstructor)
{
	UClass* Base = UE::Designer::CreateClass(TEXT("BP_TunedThing"), UTestThing::StaticClass());
	UClass* Derived = UE::Designer::CreateClass(TEXT("BP_TunedThingChild"), Base);
	// Count is set on both levels and Speed on Base alone, so a Derived object should show its own
	// 30 next to the inherited 9.
	ASSERT_TRUE(UE::Designer::SetDefault(Base, TEXT("Count"), 12));
	ASSERT_TRUE(UE::Designer::SetDefault(Base, TEXT("Speed"), 9.f));
	ASSERT_TRUE(UE::Designer::SetDefault(Derived, TEXT("Count"), 30));
	ASSERT_TRUE(UE::Designer::SetDefault(Base, TEXT("ThingClass"), UTestSpecialThing::StaticClass()));
	// UTestPart does not derive from UTestThing, the class that TSubclassOf demands. FromBase
	// later still shows the value set one line earlier, so the refusal left it in place.
	EXPECT_FALSE(UE::Designer::SetDefault(Base, TEXT("ThingClass"), UTestPart::StaticClass()));
	EXPECT_FALSE(UE::Designer::SetDefault(Base, TEXT("Missing"), 1));

	EXPECT_TRUE(Base->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
	EXPECT_FALSE(Base->HasAnyClassFlags(CLASS_Native));
	// The generated class appends _C to the given name, and the path below needs that suffix too.
	EXPECT_EQ(Base->GetName(), "BP_TunedThing_C");
	EXPECT_EQ(StaticLoadClass(UTestThing::StaticClass(), nullptr, TEXT("/Game/Blueprint/BP_TunedThing.BP_TunedThing_C")), Base);

	// A plain native object created after the defaults were set must still show the constructor's
	// values.
	UTestThing* Native = NewObject<UTestThing>();
	UTestThing* FromBase = NewObject<UTestThing>(GetTransientPackage(), Base);
	UTestThing* FromDerived = NewObject<UTestThing>(GetTransientPackage(), Derived);
	EXPECT_EQ(Native->Count, 7);
	EXPECT_FLOAT_EQ(Native->Speed, 2.5f);
	EXPECT_EQ(FromBase->Count, 12);
	EXPECT_FLOAT_EQ(FromBase->Speed, 9.f);
	EXPECT_EQ(FromBase->ThingClass.Get(), UTestSpecialThing::StaticClass());
	EXPECT_EQ(FromDerived->Count, 30);
	EXPECT_FLOAT_EQ(FromDerived->Speed, 9.f);
	EXPECT_TRUE(FromDerived->IsA(Base));
	EXPECT_EQ(FromDerived->GetClass(), Derived);

	int32 Read = 0;
	EXPECT_TRUE(UE::Designer::GetValue(FromDerived, TEXT("Count"), Read));
	EXPECT_EQ(Read, 30);
}

TEST(ReflectionDeathTest, MissingFunctionStopsTheProgram)
{
	UTestThing* Thing = NewObject<UTestThing>();
	// EXPECT_DEATH runs the statement in a child process and matches the text against its error
	// output, so this process carries on.
	EXPECT_DEATH(Thing->FindFunctionChecked(FName(TEXT("Vanished"))), "Failed to find function Vanished in TestThing");
}

TEST(ObjectModel, NewObjectZeroesMemoryAndRespectsTheClass)
{
	UTestThing* Thing = NewObject<UTestThing>();
	EXPECT_EQ(Thing->Part, nullptr);
	// Starts at a value other than zero, so the read must really write. Secret is protected and
	// therefore read by name.
	double Secret = -1.0;
	ASSERT_TRUE(UE::Designer::GetValue(Thing, TEXT("Secret"), Secret));
	EXPECT_EQ(Secret, 0.0) << "fields without initializers start zeroed";
	EXPECT_EQ(Thing->Count, 7);
	EXPECT_TRUE(IsValid(Thing));
	// The requested class must derive from the template type; a mismatch or a null class gives
	// null instead of an object.
	EXPECT_EQ(NewObject<UTestThing>(GetTransientPackage(), UTestPart::StaticClass()), nullptr);
	EXPECT_EQ(NewObject<UTestThing>(GetTransientPackage(), static_cast<UClass*>(nullptr)), nullptr);
	EXPECT_EQ(Cast<UTestSpecialThing>(Thing), nullptr);
	UObject* Special = NewObject<UTestSpecialThing>();
	EXPECT_NE(Cast<UTestThing>(Special), nullptr);
}

TEST(ObjectModel, GarbageCollectionNullsReflectedReferencesAndWeakPointers)
{
	UTestThing* Holder = NewObject<UTestThing>();
	UTestThing* Doomed = NewObject<UTestThing>();
	UTestThing* Kept = NewObject<UTestThing>();
	// Doomed stands on both sides of Kept, to show that entries are nulled in place: the array
	// keeps its three elements and Kept its index.
	Holder->Friends = {Doomed, Kept, Doomed};
	TWeakObjectPtr<UTestThing> Weak(Doomed);
	// Hidden is private, so it is set by name; it shows that access level does not matter to the
	// collector.
	UE::Designer::SetValue(Holder, TEXT("Hidden"), Doomed);

	// Marking and collecting are separate steps, and the checks between them hold only before
	// CollectGarbage runs.
	Doomed->MarkAsGarbage();
	EXPECT_FALSE(IsValid(Doomed));
	EXPECT_EQ(Weak.Get(), nullptr) << "a weak pointer reads null as soon as its object is garbage";
	EXPECT_EQ(Holder->Friends[0], Doomed) << "strong references clear only in the collection";

	CollectGarbage();
	EXPECT_EQ(Holder->Friends, (TArray<UTestThing*>{nullptr, Kept, nullptr}));
	// Begins as a live pointer, so null afterwards must have come from the property.
	UTestThing* Hidden = Kept;
	EXPECT_TRUE(UE::Designer::GetValue(Holder, TEXT("Hidden"), Hidden));
	EXPECT_EQ(Hidden, nullptr);
	EXPECT_TRUE(Weak.IsStale());

	// A new object in the freed slot is not the old one to a weak pointer.
	UTestThing* Reborn = NewObject<UTestThing>();
	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_TRUE(IsValid(Reborn));
}

namespace
{
	// Shared with the module below, which raises it on each start.
	int32 GStartups = 0;
	struct FCountingModule : public FDefaultGameModuleImpl
	{
		void StartupModule() override { ++GStartups; }
	};
	// Constructed during static initialization, so the name is registered before any test runs;
	// StartupModule waits for the first LoadModule.
	FStaticallyLinkedModuleRegistrant<FCountingModule> GCountingModule(TEXT("CountingModule"));
}

TEST(Modules, StaticallyLinkedModuleLoadsOnce)
{
	FModuleManager& Manager = FModuleManager::Get();
	EXPECT_TRUE(Manager.IsModuleRegistered(FName(TEXT("CountingModule"))));
	IModuleInterface* First = Manager.LoadModule(FName(TEXT("CountingModule")));
	IModuleInterface* Second = Manager.LoadModule(FName(TEXT("CountingModule")));
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First, Second);
	// The second load returned the same instance and must not have started it again.
	EXPECT_EQ(GStartups, 1);
	EXPECT_TRUE(First->IsGameModule());
	EXPECT_TRUE(First->SupportsDynamicReloading());
	EXPECT_EQ(Manager.LoadModule(FName(TEXT("NotAModule"))), nullptr);
}
