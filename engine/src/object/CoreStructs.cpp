// The core math structs are reflected by hand: they are declared without markers, as the engine's own are.
#include "CoreMinimal.h"
#include "UObject/GeneratedCppIncludes.h"

// Each use expands to its own getter, so every struct has a separate Cache and Params. Both are
// function statics: Params is built on the first call, not during program start, and Cache keeps
// its value between calls. The two nullptr entries are passed on as they stand.
#define IMPLEMENT_CORE_STRUCT(TStruct, RegName)                                                                           \
	UScriptStruct* Z_GetStruct_##TStruct()                                                                                \
	{                                                                                                                     \
		static UScriptStruct* Cache = nullptr;                                                                            \
		static const UE::Reflection::FStructParams Params{TEXT(RegName), TEXT(#TStruct), TEXT("/Script/CoreUObject"), nullptr, \
			&UE::Reflection::GetValueOps<TStruct>(), nullptr};                                                          \
		return UE::Reflection::GetOrConstructStruct(Params, Cache);                                                       \
	}

// RegName leaves out the F prefix, while the C++ name is made from TStruct itself: this line
// passes "Vector" and "FVector" and defines Z_GetStruct_FVector().
IMPLEMENT_CORE_STRUCT(FVector, "Vector")
IMPLEMENT_CORE_STRUCT(FVector2D, "Vector2D")
IMPLEMENT_CORE_STRUCT(FVector4, "Vector4")
IMPLEMENT_CORE_STRUCT(FRotator, "Rotator")
IMPLEMENT_CORE_STRUCT(FQuat, "Quat")
IMPLEMENT_CORE_STRUCT(FTransform, "Transform")
IMPLEMENT_CORE_STRUCT(FLinearColor, "LinearColor")
IMPLEMENT_CORE_STRUCT(FColor, "Color")
IMPLEMENT_CORE_STRUCT(FBox, "Box")
