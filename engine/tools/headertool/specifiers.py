"""The specifiers each marker accepts (lower case, as the engine compares them) and the flags they set."""

PROPERTY_FLAGS = {
    "editanywhere": ["CPF_Edit"],
    "editdefaultsonly": ["CPF_Edit", "CPF_DisableEditOnInstance"],
    "editinstanceonly": ["CPF_Edit", "CPF_DisableEditOnTemplate"],
    "visibleanywhere": ["CPF_Edit", "CPF_EditConst"],
    "visibledefaultsonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"],
    "visibleinstanceonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"],
    "blueprintreadwrite": ["CPF_BlueprintVisible"],
    "blueprintreadonly": ["CPF_BlueprintVisible", "CPF_BlueprintReadOnly"],
    "transient": ["CPF_Transient"],
    "duplicatetransient": ["CPF_DuplicateTransient"],
    "config": ["CPF_Config"],
    "globalconfig": ["CPF_GlobalConfig", "CPF_Config"],
    "savegame": ["CPF_SaveGame"],
    "instanced": ["CPF_PersistentInstance", "CPF_ExportObject", "CPF_InstancedReference"],
    "replicated": ["CPF_Net"],
    "noclear": ["CPF_NoClear"],
    "blueprintassignable": ["CPF_BlueprintAssignable"],
}
PROPERTY_KNOWN = set(PROPERTY_FLAGS) | {
    "category", "meta", "advanceddisplay", "interp", "simpledisplay", "displayname", "tooltip",
}

CLASS_FLAGS = {
    "abstract": ["CLASS_Abstract"],
    "transient": ["CLASS_Transient"],
    "notplaceable": ["CLASS_NotPlaceable"],
    "defaulttoinstanced": ["CLASS_DefaultToInstanced"],
    "editinlinenew": ["CLASS_EditInlineNew"],
    "const": ["CLASS_Const"],
    "deprecated": ["CLASS_Deprecated"],
    "minimalapi": ["CLASS_MinimalAPI"],
    "perobjectconfig": ["CLASS_PerObjectConfig"],
    "defaultconfig": ["CLASS_DefaultConfig"],
    "collapsecategories": ["CLASS_CollapseCategories"],
    "hidden": ["CLASS_Hidden"],
}
# config = Name makes a config class; configname = Name (engine classes only) fixes the name without the flag.
CLASS_KNOWN = set(CLASS_FLAGS) | {"config", "configname"} | {
    "blueprinttype", "blueprintable", "notblueprintable", "notblueprinttype", "meta", "hidecategories",
    "showcategories", "classgroup", "within", "autoexpandcategories", "autocollapsecategories",
    "dontautocollapsecategories", "placeable", "hidedropdown", "customconstructor", "configdonotcheckdefaults",
    "conversionroot", "sparseclassdatatypes", "displayname", "noexport", "intrinsic", "atomic", "immutable",
}

FUNCTION_KNOWN = {
    "blueprintcallable", "blueprintpure", "blueprintimplementableevent", "blueprintnativeevent",
    "category", "meta", "displayname", "exec", "callineditor", "blueprintauthorityonly", "blueprintcosmetic",
    "keywords", "tooltip",
}

STRUCT_KNOWN = {"blueprinttype", "atomic", "immutable", "noexport", "meta"}

ENUM_KNOWN = {"blueprinttype", "flags", "meta"}
