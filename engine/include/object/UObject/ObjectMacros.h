// Reflection markers and the flag sets of classes, properties, functions and objects.
// The markers expand to nothing; the header tool reads them and writes each header's .generated.h.
#pragma once

#include "CoreTypes.h"

// Supplies the reflection markers, the flag sets of the object system and the operators that
// combine them. GENERATED_BODY is the marker that leaves code behind: it becomes the name of a
// macro that the header's generated file must define. The flag sets are plain enums whose members
// are single bits, apart from the zero values and the inherit mask. ENUM_CLASS_FLAGS follows each
// set so that masks keep their enum type when combined, which the flag tests and setters of
// objects, properties and packages depend on.
#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UMETA(...)
#define UPARAM(...)
#define UDELEGATE(...)

// Pasting with ## uses its operands unexpanded, so the join takes two steps: the outer macro
// expands CURRENT_FILE_ID and __LINE__ first, and this one glues the results. In a single step the
// name would come out as CURRENT_FILE_ID___LINE___GENERATED_BODY for every class.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
#define GENERATED_UCLASS_BODY(...) GENERATED_BODY()
#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()

// For a plain enum the built-in | and & give an integer, which does not convert back to the enum,
// so these return Enum. The casts to the underlying type keep each operator from calling itself.
// Note that ~ also sets bits that no enumerator names, so its result is meant for masking: 0x11 &
// ~0x10 leaves 0x01.
#define ENUM_CLASS_FLAGS(Enum) \
	inline constexpr Enum operator|(Enum A, Enum B) { return (Enum)((__underlying_type(Enum))A | (__underlying_type(Enum))B); } \
	inline constexpr Enum operator&(Enum A, Enum B) { return (Enum)((__underlying_type(Enum))A & (__underlying_type(Enum))B); } \
	inline constexpr Enum operator~(Enum A) { return (Enum) ~(__underlying_type(Enum))A; } \
	inline Enum& operator|=(Enum& A, Enum B) { return A = A | B; } \
	inline Enum& operator&=(Enum& A, Enum B) { return A = A & B; } \
	inline constexpr bool operator!(Enum A) { return !(__underlying_type(Enum))A; }

enum EClassFlags : uint32
{
	CLASS_None = 0x00000000u,
	// The NewObject overload that takes a class returns null for a class with this flag; the
	// overload that uses T::StaticClass() does not test it.
	CLASS_Abstract = 0x00000001u,
	CLASS_DefaultConfig = 0x00000002u,
	CLASS_Config = 0x00000004u,
	CLASS_Transient = 0x00000008u,
	CLASS_Optional = 0x00000010u,
	CLASS_MatchedSerializers = 0x00000020u,
	CLASS_ProjectUserConfig = 0x00000040u,
	CLASS_Native = 0x00000080u,
	CLASS_NotPlaceable = 0x00000200u,
	CLASS_PerObjectConfig = 0x00000400u,
	CLASS_ReplicationDataIsSetUp = 0x00000800u,
	CLASS_EditInlineNew = 0x00001000u,
	CLASS_CollapseCategories = 0x00002000u,
	CLASS_Interface = 0x00004000u,
	CLASS_CustomConstructor = 0x00008000u,
	CLASS_Const = 0x00010000u,
	CLASS_NeedsDeferredDependencyLoading = 0x00020000u,
	CLASS_CompiledFromBlueprint = 0x00040000u,
	CLASS_MinimalAPI = 0x00080000u,
	CLASS_RequiredAPI = 0x00100000u,
	CLASS_DefaultToInstanced = 0x00200000u,
	CLASS_TokenStreamAssembled = 0x00400000u,
	CLASS_HasInstancedReference = 0x00800000u,
	CLASS_Hidden = 0x01000000u,
	CLASS_Deprecated = 0x02000000u,
	CLASS_HideDropDown = 0x04000000u,
	CLASS_GlobalUserConfig = 0x08000000u,
	CLASS_Intrinsic = 0x10000000u,
	CLASS_Constructed = 0x20000000u,
	CLASS_ConfigDoNotCheckDefaults = 0x40000000u,
	// Bit 31 is in use, which the unsigned underlying type allows. A new flag needs a bit no other
	// enumerator has, or the two could not be told apart.
	CLASS_NewerVersionExists = 0x80000000u,
	// Flags a class passes to its subclasses.
	CLASS_Inherit = CLASS_Transient | CLASS_Optional | CLASS_DefaultConfig | CLASS_Config | CLASS_PerObjectConfig
		| CLASS_ConfigDoNotCheckDefaults | CLASS_NotPlaceable | CLASS_Const | CLASS_HasInstancedReference
		| CLASS_Deprecated | CLASS_DefaultToInstanced | CLASS_GlobalUserConfig | CLASS_ProjectUserConfig
		| CLASS_NeedsDeferredDependencyLoading,
};
// Has to come after the enum is complete. Inside the braces the enumerators still have type
// uint32, so CLASS_Inherit is built with the integer | and needs none of these operators.
ENUM_CLASS_FLAGS(EClassFlags)

enum EPropertyFlags : uint64
{
	CPF_None = 0,
	CPF_Edit = 0x0000000000000001ull,
	CPF_ConstParm = 0x0000000000000002ull,
	CPF_BlueprintVisible = 0x0000000000000004ull,
	CPF_ExportObject = 0x0000000000000008ull,
	CPF_BlueprintReadOnly = 0x0000000000000010ull,
	CPF_Net = 0x0000000000000020ull,
	CPF_EditFixedSize = 0x0000000000000040ull,
	CPF_Parm = 0x0000000000000080ull,
	CPF_OutParm = 0x0000000000000100ull,
	CPF_ZeroConstructor = 0x0000000000000200ull,
	CPF_ReturnParm = 0x0000000000000400ull,
	CPF_DisableEditOnTemplate = 0x0000000000000800ull,
	CPF_Transient = 0x0000000000002000ull,
	CPF_Config = 0x0000000000004000ull,
	CPF_DisableEditOnInstance = 0x0000000000010000ull,
	CPF_EditConst = 0x0000000000020000ull,
	CPF_GlobalConfig = 0x0000000000040000ull,
	CPF_InstancedReference = 0x0000000000080000ull,
	CPF_DuplicateTransient = 0x0000000000200000ull,
	CPF_SaveGame = 0x0000000001000000ull,
	CPF_NoClear = 0x0000000002000000ull,
	CPF_ReferenceParm = 0x0000000008000000ull,
	CPF_BlueprintAssignable = 0x0000000010000000ull,
	CPF_Deprecated = 0x0000000020000000ull,
	CPF_IsPlainOldData = 0x0000000040000000ull,
	// Bit 36, the first flag here beyond 32 bits. Passing a property mask through a uint32 would
	// silently drop this flag and those after it.
	CPF_NoDestructor = 0x0000001000000000ull,
	CPF_PersistentInstance = 0x0000020000000000ull,
	CPF_UObjectWrapper = 0x0000040000000000ull,
	CPF_HasGetValueTypeHash = 0x0000080000000000ull,
	CPF_NativeAccessSpecifierPublic = 0x0000100000000000ull,
	CPF_NativeAccessSpecifierProtected = 0x0000200000000000ull,
	CPF_NativeAccessSpecifierPrivate = 0x0000400000000000ull,
};
ENUM_CLASS_FLAGS(EPropertyFlags)

enum EFunctionFlags : uint32
{
	FUNC_None = 0x00000000u,
	FUNC_Final = 0x00000001u,
	FUNC_RequiredAPI = 0x00000002u,
	FUNC_BlueprintAuthorityOnly = 0x00000004u,
	FUNC_BlueprintCosmetic = 0x00000008u,
	FUNC_Net = 0x00000040u,
	FUNC_NetReliable = 0x00000080u,
	FUNC_NetRequest = 0x00000100u,
	FUNC_Exec = 0x00000200u,
	FUNC_Native = 0x00000400u,
	FUNC_Event = 0x00000800u,
	FUNC_NetResponse = 0x00001000u,
	FUNC_Static = 0x00002000u,
	FUNC_NetMulticast = 0x00004000u,
	FUNC_UbergraphFunction = 0x00008000u,
	FUNC_MulticastDelegate = 0x00010000u,
	FUNC_Public = 0x00020000u,
	FUNC_Private = 0x00040000u,
	FUNC_Protected = 0x00080000u,
	FUNC_Delegate = 0x00100000u,
	FUNC_NetServer = 0x00200000u,
	FUNC_HasOutParms = 0x00400000u,
	FUNC_HasDefaults = 0x00800000u,
	FUNC_NetClient = 0x01000000u,
	FUNC_DLLImport = 0x02000000u,
	FUNC_BlueprintCallable = 0x04000000u,
	FUNC_BlueprintEvent = 0x08000000u,
	FUNC_BlueprintPure = 0x10000000u,
	FUNC_EditorOnly = 0x20000000u,
	FUNC_Const = 0x40000000u,
	FUNC_NetValidate = 0x80000000u,
};
ENUM_CLASS_FLAGS(EFunctionFlags)

enum EObjectFlags : uint32
{
	RF_NoFlags = 0x00000000u,
	RF_Public = 0x00000001u,
	RF_Standalone = 0x00000002u,
	RF_MarkAsNative = 0x00000004u,
	RF_Transactional = 0x00000008u,
	// UObject::IsTemplate is true when either this bit or RF_ArchetypeObject is set.
	RF_ClassDefaultObject = 0x00000010u,
	RF_ArchetypeObject = 0x00000020u,
	RF_Transient = 0x00000040u,
	RF_MarkAsRootSet = 0x00000080u,
	RF_DefaultSubObject = 0x00040000u,
};
// UObject::SetFlags and ClearFlags rely on the |=, ~ and &= defined here.
ENUM_CLASS_FLAGS(EObjectFlags)

enum EPackageFlags : uint32
{
	PKG_None = 0x00000000u,
	PKG_CompiledIn = 0x00000010u,
	PKG_ContainsScript = 0x00200000u,
};
ENUM_CLASS_FLAGS(EPackageFlags)

/** Placement tag of the engine's constructor calls: objects are built in memory the engine zeroed. */
enum class EInternal { Placement };
