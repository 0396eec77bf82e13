/*
 * Keeps a table from normalized asset paths to objects and answers load calls from it, without
 * reading files. Paths go through NormalizeAssetPath both on registration and on lookup, so
 * different spellings of one asset meet at the same key. An asset has to be registered before a
 * load can find it.
 */
#include "UObject/UObjectGlobals.h"
#include "StandIn/Objects.h"
#include "UObject/SoftObjectPtr.h"
#include "Templates/Casts.h"

#include <string>
#include <unordered_map>

namespace
{
	std::unordered_map<std::string, FWeakObjectPtr>& Registry()
	{
		// Allocated once and not freed, so it stays usable while other statics are destroyed at
		// exit.
		static auto* Map = new std::unordered_map<std::string, FWeakObjectPtr>();
		return *Map;
	}

	// Lower case makes lookups ignore case.
	std::string Key(const FString& Path) { return *Path.ToLower(); }

	using UE::StandIn::NormalizeAssetPath;
}

FString UE::StandIn::NormalizeAssetPath(const TCHAR* Path)
{
	FString P = FString(Path).TrimStartAndEnd();
	// "Type'/Game/A/B.B'" and "/Script/Engine.Type'/Game/A/B.B'": the object path sits between the quotes.
	const int32 Quote = P.Find(TEXT("'"));
	// The length test rejects a lone quote at the end, which leaves nothing to cut out.
	if (Quote != INDEX_NONE && P.EndsWith(TEXT("'")) && P.Len() > Quote + 1)
	{
		P = P.Mid(Quote + 1, P.Len() - Quote - 2);
	}
	// "/Game/A/B" names the asset B in package /Game/A/B.
	const int32 LastSlash = P.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	// Only a dot after the last slash counts, so "/Game/A.1/B" still becomes "/Game/A.1/B.B".
	if (LastSlash != INDEX_NONE && P.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromStart, LastSlash) == INDEX_NONE)
	{
		P = P + TEXT(".") + P.Mid(LastSlash + 1);
	}
	return P;
}

void UE::StandIn::RegisterAsset(const TCHAR* Path, UObject* Asset)
{
	// The weak pointer does not keep the asset alive; a second registration of the path replaces
	// the first.
	Registry()[Key(NormalizeAssetPath(Path))] = FWeakObjectPtr(Asset);
}

void UE::StandIn::UnregisterAllAssets()
{
	Registry().clear();
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags)
{
	if (!Name) { return nullptr; }
	const auto It = Registry().find(Key(NormalizeAssetPath(Name)));
	// Also null when the registered object has since died.
	UObject* Found = It == Registry().end() ? nullptr : It->second.Get();
	return (Found && (!Class || Found->IsA(Class))) ? Found : nullptr;
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags)
{
	FString Path = NormalizeAssetPath(Name ? Name : TEXT(""));
	// The first try for "/Game/A/B" is "/Game/A/B.B"; if that is missing or not a class, the
	// second is "/Game/A/B.B_C".
	UClass* Found = Cast<UClass>(StaticLoadObject(UClass::StaticClass(), InOuter, *Path));
	// A class may be named by its asset ("/Game/A/B.B") or by its generated class ("/Game/A/B.B_C").
	if (!Found && !Path.EndsWith(TEXT("_C"))) { Found = Cast<UClass>(StaticLoadObject(UClass::StaticClass(), InOuter, *(Path + TEXT("_C")))); }
	return (Found && (!BaseClass || Found->IsChildOf(BaseClass))) ? Found : nullptr;
}

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
	if (Object) { Path = Object->GetPathName(); }
}

UObject* FSoftObjectPath::TryLoad() const
{
	return Path.IsEmpty() ? nullptr : StaticLoadObject(nullptr, nullptr, *Path);
}
