// Prints a registered script package (classes, properties, functions, designer events, enums) as JSON.
#include "CoreMinimal.h"
#include "UObject/GeneratedCppIncludes.h"

#include <cstdio>
#include <string>

namespace
{
	std::string Quote(const FString& S)
	{
		std::string Out = "\"";
		for (char C : S.ToStdString())
		{
			switch (C)
			{
			case '"': Out += "\\\""; break;
			case '\\': Out += "\\\\"; break;
			case '\n': Out += "\\n"; break;
			default:
				if (static_cast<unsigned char>(C) < 0x20) { char Buf[8]; std::snprintf(Buf, sizeof(Buf), "\\u%04x", C); Out += Buf; }
				else { Out += C; }
			}
		}
		return Out + "\"";
	}

	template <typename FlagType, typename NameFn>
	std::string FlagList(FlagType Flags, NameFn Name, FlagType Skip)
	{
		std::string Out = "[";
		bool bFirst = true;
		for (int Bit = 0; Bit < static_cast<int>(sizeof(FlagType) * 8); ++Bit)
		{
			const FlagType F = static_cast<FlagType>(static_cast<uint64>(1) << Bit);
			if ((static_cast<uint64>(Flags) & static_cast<uint64>(F)) == 0 || (static_cast<uint64>(Skip) & static_cast<uint64>(F)) != 0) { continue; }
			const TCHAR* N = Name(F);
			if (!N) { continue; }
			Out += bFirst ? "" : ", ";
			Out += Quote(N);
			bFirst = false;
		}
		return Out + "]";
	}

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

	constexpr EPropertyFlags AccessFlags = CPF_NativeAccessSpecifierPublic | CPF_NativeAccessSpecifierProtected | CPF_NativeAccessSpecifierPrivate;
	constexpr EFunctionFlags FunctionAccessFlags = FUNC_Public | FUNC_Protected | FUNC_Private;

	std::string Function(const UFunction* F)
	{
		std::string Params = "[";
		const FProperty* Ret = F->GetReturnProperty();
		bool bFirst = true;
		for (const FProperty* P : F->Params)
		{
			if (P == Ret) { continue; }
			Params += bFirst ? "" : ", ";
			Params += "{\"name\": " + Quote(P->GetName()) + ", \"type\": " + Quote(P->GetCPPType()) + "}";
			bFirst = false;
		}
		Params += "]";
		return "{\"name\": " + Quote(F->GetName()) + ", \"flags\": " + FlagList(F->FunctionFlags, &UE::Reflection::FunctionFlagName, FunctionAccessFlags) +
			", \"access\": " + Quote(FunctionAccess(F)) + ", \"params\": " + Params + ", \"return\": " + (Ret ? Quote(Ret->GetCPPType()) : std::string("null")) + "}";
	}

	std::string Class(const UClass* C)
	{
		std::string Props, Funcs, Events;
		for (const FProperty* P : C->GetOwnProperties())
		{
			Props += (Props.empty() ? "" : ", ");
			Props += "{\"name\": " + Quote(P->GetName()) + ", \"type\": " + Quote(P->GetCPPType()) + ", \"flags\": " +
				FlagList(P->GetPropertyFlags(), &UE::Reflection::PropertyFlagName, AccessFlags) + ", \"access\": " + Quote(PropertyAccess(P)) + "}";
		}
		for (const UFunction* F : C->GetOwnFunctions())
		{
			std::string& Into = F->HasAnyFunctionFlags(FUNC_BlueprintEvent) ? Events : Funcs;
			Into += (Into.empty() ? "" : ", ") + Function(F);
		}
		const UClass* Super = C->GetSuperClass();
		return "{\"name\": " + Quote(C->GetName()) + ", \"native\": " + Quote(C->CppName) + ", \"super\": " + (Super ? Quote(Super->GetName()) : std::string("null")) +
			", \"config\": " + Quote(C->GetConfigName().ToString()) + ", \"flags\": " + FlagList(C->ClassFlags, &UE::Reflection::ClassFlagName, CLASS_Constructed) +
			", \"properties\": [" + Props + "], \"functions\": [" + Funcs + "], \"events\": [" + Events + "]}";
	}

	std::string Enum(const UEnum* E)
	{
		std::string Values;
		for (int32 i = 0; i < E->NumEnums(); ++i)
		{
			Values += (Values.empty() ? "" : ", ") + Quote(E->GetNameByIndex(i).ToString()) + ": " + std::to_string(E->GetValueByIndex(i));
		}
		return "{\"name\": " + Quote(E->GetName()) + ", \"values\": {" + Values + "}}";
	}
}

int main(int argc, char** argv)
{
	const char* Package = "/Script/Tolvane";
	for (int i = 1; i + 1 < argc; ++i)
	{
		if (std::string(argv[i]) == "--package") { Package = argv[i + 1]; }
	}
	ProcessNewlyLoadedUObjects();
	std::string Out = "{\"package\": " + Quote(Package) + ", \"classes\": [";
	bool bFirst = true;
	for (const UClass* C : UE::Reflection::GetRegisteredClasses(Package))
	{
		Out += (bFirst ? "\n  " : ",\n  ") + Class(C);
		bFirst = false;
	}
	Out += "\n], \"enums\": [";
	bFirst = true;
	for (const UEnum* E : UE::Reflection::GetRegisteredEnums(Package))
	{
		Out += (bFirst ? "\n  " : ",\n  ") + Enum(E);
		bFirst = false;
	}
	Out += "\n]}\n";
	std::fputs(Out.c_str(), stdout);
	return 0;
}
