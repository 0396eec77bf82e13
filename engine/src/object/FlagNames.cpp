/*
 * Turns a single class, property or function flag into the text of its enumerator. Three
 * independent switches do the work, one for each flag enum, and they share no state, so they can
 * be called in any order. Each compares the whole value instead of testing bits, so a caller
 * holding a mask has to split it first. A value without a case gives nullptr, which the caller
 * must check before printing. The results are string literals: they live as long as the program
 * and must not be freed.
 */
#include "StandIn/Objects.h"

namespace UE::StandIn
{
	// Flag has to equal one listed enumerator exactly. CLASS_Abstract gives "CLASS_Abstract", but
	// CLASS_Abstract combined with CLASS_Const equals neither label and gives nullptr.
	const TCHAR* ClassFlagName(EClassFlags Flag)
	{
		// Two enumerators with the same value cannot both be listed, as duplicate case labels do
		// not compile, so a value never has two competing names.
		switch (Flag)
		{
		case CLASS_Abstract: return TEXT("CLASS_Abstract");
		case CLASS_DefaultConfig: return TEXT("CLASS_DefaultConfig");
		case CLASS_Config: return TEXT("CLASS_Config");
		case CLASS_Transient: return TEXT("CLASS_Transient");
		case CLASS_Optional: return TEXT("CLASS_Optional");
		case CLASS_MatchedSerializers: return TEXT("CLASS_MatchedSerializers");
		case CLASS_ProjectUserConfig: return TEXT("CLASS_ProjectUserConfig");
		case CLASS_Native: return TEXT("CLASS_Native");
		case CLASS_NotPlaceable: return TEXT("CLASS_NotPlaceable");
		case CLASS_PerObjectConfig: return TEXT("CLASS_PerObjectConfig");
		case CLASS_ReplicationDataIsSetUp: return TEXT("CLASS_ReplicationDataIsSetUp");
		case CLASS_EditInlineNew: return TEXT("CLASS_EditInlineNew");
		case CLASS_CollapseCategories: return TEXT("CLASS_CollapseCategories");
		case CLASS_Interface: return TEXT("CLASS_Interface");
		case CLASS_CustomConstructor: return TEXT("CLASS_CustomConstructor");
		case CLASS_Const: return TEXT("CLASS_Const");
		case CLASS_NeedsDeferredDependencyLoading: return TEXT("CLASS_NeedsDeferredDependencyLoading");
		case CLASS_CompiledFromBlueprint: return TEXT("CLASS_CompiledFromBlueprint");
		case CLASS_MinimalAPI: return TEXT("CLASS_MinimalAPI");
		case CLASS_RequiredAPI: return TEXT("CLASS_RequiredAPI");
		case CLASS_DefaultToInstanced: return TEXT("CLASS_DefaultToInstanced");
		case CLASS_TokenStreamAssembled: return TEXT("CLASS_TokenStreamAssembled");
		case CLASS_HasInstancedReference: return TEXT("CLASS_HasInstancedReference");
		case CLASS_Hidden: return TEXT("CLASS_Hidden");
		case CLASS_Deprecated: return TEXT("CLASS_Deprecated");
		case CLASS_HideDropDown: return TEXT("CLASS_HideDropDown");
		case CLASS_GlobalUserConfig: return TEXT("CLASS_GlobalUserConfig");
		case CLASS_Intrinsic: return TEXT("CLASS_Intrinsic");
		case CLASS_Constructed: return TEXT("CLASS_Constructed");
		case CLASS_ConfigDoNotCheckDefaults: return TEXT("CLASS_ConfigDoNotCheckDefaults");
		case CLASS_NewerVersionExists: return TEXT("CLASS_NewerVersionExists");
		// With a default present, compilers usually stay quiet about an enumerator that has no
		// case. A newly added flag therefore comes back as nullptr until a line is written for it
		// here.
		default: return nullptr;
		}
	}

	// To name a mask such as CPF_Edit | CPF_Net, call this once for each set bit: the two calls
	// give "CPF_Edit" and "CPF_Net".
	const TCHAR* PropertyFlagName(EPropertyFlags Flag)
	{
		switch (Flag)
		{
		// The text repeats the enumerator by hand, prefix included. The compiler checks only the
		// label, so renaming a flag means changing its string as well.
		case CPF_Edit: return TEXT("CPF_Edit");
		case CPF_ConstParm: return TEXT("CPF_ConstParm");
		case CPF_BlueprintVisible: return TEXT("CPF_BlueprintVisible");
		case CPF_ExportObject: return TEXT("CPF_ExportObject");
		case CPF_BlueprintReadOnly: return TEXT("CPF_BlueprintReadOnly");
		case CPF_Net: return TEXT("CPF_Net");
		case CPF_EditFixedSize: return TEXT("CPF_EditFixedSize");
		case CPF_Parm: return TEXT("CPF_Parm");
		case CPF_OutParm: return TEXT("CPF_OutParm");
		case CPF_ZeroConstructor: return TEXT("CPF_ZeroConstructor");
		case CPF_ReturnParm: return TEXT("CPF_ReturnParm");
		case CPF_DisableEditOnTemplate: return TEXT("CPF_DisableEditOnTemplate");
		case CPF_Transient: return TEXT("CPF_Transient");
		case CPF_Config: return TEXT("CPF_Config");
		case CPF_DisableEditOnInstance: return TEXT("CPF_DisableEditOnInstance");
		case CPF_EditConst: return TEXT("CPF_EditConst");
		case CPF_GlobalConfig: return TEXT("CPF_GlobalConfig");
		case CPF_InstancedReference: return TEXT("CPF_InstancedReference");
		case CPF_DuplicateTransient: return TEXT("CPF_DuplicateTransient");
		case CPF_SaveGame: return TEXT("CPF_SaveGame");
		case CPF_NoClear: return TEXT("CPF_NoClear");
		case CPF_ReferenceParm: return TEXT("CPF_ReferenceParm");
		case CPF_BlueprintAssignable: return TEXT("CPF_BlueprintAssignable");
		case CPF_Deprecated: return TEXT("CPF_Deprecated");
		case CPF_IsPlainOldData: return TEXT("CPF_IsPlainOldData");
		case CPF_NoDestructor: return TEXT("CPF_NoDestructor");
		case CPF_PersistentInstance: return TEXT("CPF_PersistentInstance");
		case CPF_UObjectWrapper: return TEXT("CPF_UObjectWrapper");
		case CPF_HasGetValueTypeHash: return TEXT("CPF_HasGetValueTypeHash");
		case CPF_NativeAccessSpecifierPublic: return TEXT("CPF_NativeAccessSpecifierPublic");
		case CPF_NativeAccessSpecifierProtected: return TEXT("CPF_NativeAccessSpecifierProtected");
		case CPF_NativeAccessSpecifierPrivate: return TEXT("CPF_NativeAccessSpecifierPrivate");
		// The answer is nullptr and not an empty string, so a caller can tell an unnamed value
		// apart and fall back to something else, such as its number.
		default: return nullptr;
		}
	}

	// Functions commonly carry several flags at once, for example FUNC_Native with FUNC_Public.
	// Passing a function's whole flag set therefore usually finds no case; pass the bits singly.
	const TCHAR* FunctionFlagName(EFunctionFlags Flag)
	{
		switch (Flag)
		{
		case FUNC_Final: return TEXT("FUNC_Final");
		case FUNC_RequiredAPI: return TEXT("FUNC_RequiredAPI");
		case FUNC_BlueprintAuthorityOnly: return TEXT("FUNC_BlueprintAuthorityOnly");
		case FUNC_BlueprintCosmetic: return TEXT("FUNC_BlueprintCosmetic");
		case FUNC_Net: return TEXT("FUNC_Net");
		case FUNC_NetReliable: return TEXT("FUNC_NetReliable");
		case FUNC_NetRequest: return TEXT("FUNC_NetRequest");
		case FUNC_Exec: return TEXT("FUNC_Exec");
		case FUNC_Native: return TEXT("FUNC_Native");
		case FUNC_Event: return TEXT("FUNC_Event");
		case FUNC_NetResponse: return TEXT("FUNC_NetResponse");
		case FUNC_Static: return TEXT("FUNC_Static");
		case FUNC_NetMulticast: return TEXT("FUNC_NetMulticast");
		case FUNC_UbergraphFunction: return TEXT("FUNC_UbergraphFunction");
		case FUNC_MulticastDelegate: return TEXT("FUNC_MulticastDelegate");
		case FUNC_Public: return TEXT("FUNC_Public");
		case FUNC_Private: return TEXT("FUNC_Private");
		case FUNC_Protected: return TEXT("FUNC_Protected");
		case FUNC_Delegate: return TEXT("FUNC_Delegate");
		case FUNC_NetServer: return TEXT("FUNC_NetServer");
		case FUNC_HasOutParms: return TEXT("FUNC_HasOutParms");
		case FUNC_HasDefaults: return TEXT("FUNC_HasDefaults");
		case FUNC_NetClient: return TEXT("FUNC_NetClient");
		case FUNC_DLLImport: return TEXT("FUNC_DLLImport");
		case FUNC_BlueprintCallable: return TEXT("FUNC_BlueprintCallable");
		case FUNC_BlueprintEvent: return TEXT("FUNC_BlueprintEvent");
		case FUNC_BlueprintPure: return TEXT("FUNC_BlueprintPure");
		case FUNC_EditorOnly: return TEXT("FUNC_EditorOnly");
		case FUNC_Const: return TEXT("FUNC_Const");
		case FUNC_NetValidate: return TEXT("FUNC_NetValidate");
		// Combined masks and single flags without a case both end here, and the caller cannot tell
		// from the result which of the two it passed.
		default: return nullptr;
		}
	}
}
