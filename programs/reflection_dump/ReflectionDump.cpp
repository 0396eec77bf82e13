// Prints a registered script package (classes, properties, functions, designer events, enums) as JSON.
#include "CoreMinimal.h"
#include "StandIn/Objects.h"
#include "UObject/GeneratedCppIncludes.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <string>

namespace
{
	using FJson = nlohmann::ordered_json;

	// Tests each bit from the lowest up and names those set in Flags but not in Skip. With Flags
	// 1011 and Skip 0010 in binary, bits 0 and 3 are named. A bit for which Name returns null is
	// dropped silently.
	template <typename FlagType, typename NameFn>
	FJson FlagList(FlagType Flags, NameFn Name, FlagType Skip)
	{
		FJson Out = FJson::array();
		for (int Bit = 0; Bit < static_cast<int>(sizeof(FlagType) * 8); ++Bit)
		{
			const uint64 F = static_cast<uint64>(1) << Bit;
			if ((static_cast<uint64>(Flags) & F) == 0 || (static_cast<uint64>(Skip) & F) != 0) { continue; }
			if (const TCHAR* N = Name(static_cast<FlagType>(F))) { Out.push_back(N); }
		}
		return Out;
	}

	// Public is also the answer when no access flag is set at all.
	const char* PropertyAccess(const FProperty* P)
	{
		if (P->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPrivate)) { return "private"; }
		if (P->HasAnyPropertyFlags(CPF_NativeAccessSpecifierProtected)) { return "protected"; }
		return "public";
	}

	const char* FunctionAccess(const UFunction* F)
	{
		if (F->HasAnyFunctionFlags(FUNC_Private)) { return "private"; }
		if (F->HasAnyFunctionFlags(FUNC_Protected)) { return "protected"; }
		return "public";
	}

	// Passed as Skip to FlagList, because access has a field of its own in the output and would
	// otherwise be listed twice.
	constexpr EPropertyFlags AccessFlags = CPF_NativeAccessSpecifierPublic | CPF_NativeAccessSpecifierProtected | CPF_NativeAccessSpecifierPrivate;
	constexpr EFunctionFlags FunctionAccessFlags = FUNC_Public | FUNC_Protected | FUNC_Private;

	FJson Function(const UFunction* F)
	{
		const FProperty* Ret = F->GetReturnProperty();
		FJson Params = FJson::array();
		for (const FProperty* P : F->Params)
		{
			// Params holds the return value as well, which is told apart by its pointer and
			// reported under "return" instead.
			if (P != Ret) { Params.push_back({{"name", *P->GetName()}, {"type", *P->GetCPPType()}}); }
		}
		FJson Out = FJson::object();
		Out["name"] = *F->GetName();
		Out["flags"] = FlagList(F->FunctionFlags, &UE::StandIn::FunctionFlagName, FunctionAccessFlags);
		Out["access"] = FunctionAccess(F);
		Out["params"] = Params;
		// A function without a return value gets a JSON null, so the key is present either way.
		Out["return"] = Ret ? FJson(*Ret->GetCPPType()) : FJson(nullptr);
		return Out;
	}

	FJson Property(const FProperty* P)
	{
		FJson Out = FJson::object();
		Out["name"] = *P->GetName();
		Out["type"] = *P->GetCPPType();
		Out["flags"] = FlagList(P->GetPropertyFlags(), &UE::StandIn::PropertyFlagName, AccessFlags);
		Out["access"] = PropertyAccess(P);
		return Out;
	}

	FJson Class(const UClass* C)
	{
		// Holds only what the class declares itself; inherited members have to be looked up
		// through "super".
		FJson Props = FJson::array();
		for (const FProperty* P : C->GetOwnProperties()) { Props.push_back(Property(P)); }
		FJson Funcs = FJson::array();
		FJson Events = FJson::array();
		// Each function lands in exactly one list: events if it carries FUNC_BlueprintEvent,
		// otherwise functions.
		for (const UFunction* F : C->GetOwnFunctions())
		{
			(F->HasAnyFunctionFlags(FUNC_BlueprintEvent) ? Events : Funcs).push_back(Function(F));
		}
		const UClass* Super = C->GetSuperClass();
		FJson Out = FJson::object();
		Out["name"] = *C->GetName();
		Out["native"] = *C->CppName;
		Out["super"] = Super ? FJson(*Super->GetName()) : FJson(nullptr);
		Out["config"] = *C->GetConfigName().ToString();
		Out["flags"] = FlagList(C->ClassFlags, &UE::StandIn::ClassFlagName, CLASS_Constructed);
		Out["properties"] = Props;
		Out["functions"] = Funcs;
		Out["events"] = Events;
		return Out;
	}

	FJson Enum(const UEnum* E)
	{
		FJson Values = FJson::object();
		// Names are the keys, so two entries with one name would leave only the later value. The
		// ordered JSON type keeps the enum's own order.
		for (int32 i = 0; i < E->NumEnums(); ++i) { Values[*E->GetNameByIndex(i).ToString()] = E->GetValueByIndex(i); }
		return {{"name", *E->GetName()}, {"values", Values}};
	}
}

int main(int argc, char** argv)
{
	const char* Package = "/Script/Tolvane";
	// The bound leaves room for a value after the option, so a trailing --package without one is
	// ignored. If it is given twice the last one wins, and other arguments are passed over.
	for (int i = 1; i + 1 < argc; ++i)
	{
		if (std::string(argv[i]) == "--package") { Package = argv[i + 1]; }
	}
	// Has to run before the lists are read, since it registers the classes and enums that were
	// compiled in.
	ProcessNewlyLoadedUObjects();
	FJson Classes = FJson::array();
	for (const UClass* C : UE::StandIn::GetRegisteredClasses(Package)) { Classes.push_back(Class(C)); }
	FJson Enums = FJson::array();
	for (const UEnum* E : UE::StandIn::GetRegisteredEnums(Package)) { Enums.push_back(Enum(E)); }
	FJson Out = FJson::object();
	Out["package"] = Package;
	Out["classes"] = Classes;
	Out["enums"] = Enums;
	std::cout << Out.dump(2) << '\n';
	return 0;
}
