"""Writes the generated code of a module from a model that passed validation.

For each marked header X.h the text of X.generated.h (the GENERATED_BODY macros, keyed by file and line); for the
module the text of <Module>.gen.cpp (registration records, property tables, native call entries and designer-event
functions).
"""

import os
import re

from . import specifiers as known
from .model import TypeKind

PROPERTY_CLASSES = {
    TypeKind.BOOL: "FBoolProperty",
    TypeKind.INT: "FIntProperty",
    TypeKind.BYTE: "FByteProperty",
    TypeKind.INT64: "FInt64Property",
    TypeKind.FLOAT: "FFloatProperty",
    TypeKind.DOUBLE: "FDoubleProperty",
    TypeKind.NAME: "FNameProperty",
    TypeKind.STRING: "FStrProperty",
    TypeKind.TEXT: "FTextProperty",
    TypeKind.ENUM_AS_BYTE: "FByteProperty",
    TypeKind.ENUM: "FEnumProperty",
    TypeKind.STRUCT: "FStructProperty",
    TypeKind.OBJECT: "FObjectProperty",
    TypeKind.OBJECT_PTR: "FObjectProperty",
    TypeKind.CLASS: "FClassProperty",
    TypeKind.SUBCLASS_OF: "FClassProperty",
    TypeKind.WEAK_OBJECT: "FWeakObjectProperty",
    TypeKind.SOFT_OBJECT: "FSoftObjectProperty",
    TypeKind.ARRAY: "FArrayProperty",
}
# Object references held through a template rather than a raw pointer.
WRAPPED = {TypeKind.OBJECT_PTR, TypeKind.SUBCLASS_OF, TypeKind.WEAK_OBJECT, TypeKind.SOFT_OBJECT}
OBJECT_KINDS = WRAPPED | {TypeKind.OBJECT, TypeKind.CLASS}


def emit(headers, module, package, root):
    """[(file name, text)]: each marked header's .generated.h, then the module's .gen.cpp."""
    files = [(f"{h.stem}.generated.h", gen_header(root, h)) for h in headers]
    files.append((f"{module}.gen.cpp", gen_module(headers, package, root)))
    return files


def specifiers_by_key(specifiers):
    """Specifiers by key; a repeated key keeps its first place and its last value."""
    return {s.key: s.value for s in specifiers}


def cstr(s):
    return 'TEXT("' + s.replace("\\", "\\\\").replace('"', '\\"') + '")'


def or_flags(enum_type, flags):
    if not flags:
        return f"{enum_type}(0)"
    return f"{enum_type}(" + " | ".join(flags) + ")"


def property_flags(prop):
    flags = []
    for key in specifiers_by_key(prop.specifiers):
        flags += known.PROPERTY_FLAGS.get(key, [])
    if prop.type.kind in WRAPPED:
        flags.append("CPF_UObjectWrapper")
    flags.append("CPF_NativeAccessSpecifier" + prop.access.capitalize())
    return flags


def param_flags(param):
    flags = ["CPF_Parm"]
    if param.is_ref:
        flags += ["CPF_OutParm", "CPF_ReferenceParm"]
    if param.is_const:
        flags.append("CPF_ConstParm")
    return flags


def function_flags(fn):
    given = specifiers_by_key(fn.specifiers)
    flags = ["FUNC_" + fn.access.capitalize()]
    if "blueprintimplementableevent" in given:
        flags += ["FUNC_Event", "FUNC_BlueprintEvent"]
    elif "blueprintnativeevent" in given:
        flags += ["FUNC_Native", "FUNC_Event", "FUNC_BlueprintEvent"]
    else:
        flags.append("FUNC_Native")
        if not fn.is_virtual:
            flags.append("FUNC_Final")
    if "blueprintcallable" in given or "blueprintpure" in given:
        flags.append("FUNC_BlueprintCallable")
    if "blueprintpure" in given:
        flags.append("FUNC_BlueprintPure")
    if fn.is_static:
        flags.append("FUNC_Static")
    if fn.is_const:
        flags.append("FUNC_Const")
    return flags


def class_flags(record):
    flags, config = [], None
    for key, value in specifiers_by_key(record.specifiers).items():
        if key == "config":
            flags.append("CLASS_Config")
            config = value
        elif key == "configname":
            config = value
        else:
            flags += known.CLASS_FLAGS.get(key, [])
    if record.api:
        flags.append("CLASS_RequiredAPI")
    return flags, config


def has_native_body(fn):
    """Whether C++ implements the function: all but the events a designer implements."""
    return not fn.is_event or fn.is_native_event


def property_ctor(type_ref, name, offset_expr, flags_expr, ops_type):
    kind = PROPERTY_CLASSES[type_ref.kind]
    common = (f"FName({cstr(name)}), {offset_expr}, {flags_expr}, UE::Reflection::GetValueOps<{ops_type}>(), "
              f"{cstr(type_ref.text)}")
    if type_ref.kind in OBJECT_KINDS:
        return f"new {kind}({common}, &Z_GetClass_{type_ref.referenced})"
    if type_ref.kind == TypeKind.STRUCT:
        return f"new {kind}({common}, &Z_GetStruct_{type_ref.referenced})"
    if type_ref.kind == TypeKind.ARRAY:
        inner = type_ref.inner
        return f"new {kind}({common}, {property_ctor(inner, name, '0', 'CPF_None', inner.text)})"
    return f"new {kind}({common})"


def referenced_types(type_ref, classes, structs):
    if type_ref.kind in OBJECT_KINDS:
        classes.add(type_ref.referenced)
    elif type_ref.kind == TypeKind.STRUCT:
        structs.add(type_ref.referenced)
    elif type_ref.kind == TypeKind.ARRAY:
        referenced_types(type_ref.inner, classes, structs)


def file_id(root, path):
    rel = os.path.relpath(path, root)
    return "FID_" + re.sub(r"[^A-Za-z0-9]", "_", rel)


def gen_header(root, header):
    fid = file_id(root, header.path)
    stem = header.stem
    out = [
        "// Generated by the header tool. Do not edit.",
        f"#ifdef {stem.upper()}_generated_h",
        f'#error "{stem}.generated.h already included, missing \'#pragma once\' in {stem}.h"',
        "#endif",
        f"#define {stem.upper()}_generated_h",
        "",
        '#include "UObject/ObjectMacros.h"',
        '#include "UObject/UObjectGlobals.h"',
        "",
        "struct FFrame;",
    ]
    for record in header.records:
        if record.kind == "class":
            out.append(f"class {record.name};")
            out.append(f"UClass* Z_GetClass_{record.name}();")
        else:
            out.append(f"struct {record.name};")
            out.append(f"UScriptStruct* Z_GetStruct_{record.name}();")
    for en in header.enums:
        out.append(f"UEnum* Z_Construct_UEnum_{en.name}();")
    out.append("")
    out.append("#undef CURRENT_FILE_ID")
    out.append(f"#define CURRENT_FILE_ID {fid}")
    out.append("")
    for record in header.records:
        lines = class_body(record) if record.kind == "class" else struct_body(record)
        out.append(f"#define {fid}_{record.generated_bodies[0]}_GENERATED_BODY \\")
        out.append(" \\\n".join("\t" + l for l in lines))
        out.append("")
    return "\n".join(out) + "\n"


def class_body(record):
    name = record.name
    lines = [
        "public:",
        f"using Super = {record.base};",
        f"using ThisClass = {name};",
        "static UClass* StaticClass();",
        f"static void __DefaultConstructor(const FObjectInitializer& X) {{ new (reinterpret_cast<EInternal*>(X.GetObj())) {name}; }}",
        "inline void* operator new(const size_t, EInternal* InMem) { return InMem; }",
        "inline void operator delete(void*, EInternal*) {}",
        "inline void operator delete(void*) {}",
        f"friend struct Z_Construct_UClass_{name}_Statics;",
    ]
    for fn in record.functions:
        if has_native_body(fn):
            lines.append(f"static void exec{fn.name}(UObject* Context, FFrame& Stack, void* const Z_Param__Result);")
    lines.append("private:")
    return lines


def struct_body(record):
    lines = [f"using Super = {record.base};"] if record.base else []
    return lines + [f"friend struct Z_Construct_UScriptStruct_{record.name}_Statics;", "static UScriptStruct* StaticStruct();"]


def gen_module(headers, package, root):
    out = [
        "// Generated by the header tool. Do not edit.",
        '#include "UObject/GeneratedCppIncludes.h"',
    ]
    for header in headers:
        out.append(f'#include "{os.path.relpath(header.path, root)}"')
    out.append("")
    records = [r for h in headers for r in h.records]
    own_classes = {r.name for r in records if r.kind == "class"}
    own_structs = {r.name for r in records if r.kind == "struct"}
    classes, structs = set(), set()
    for record in records:
        if record.kind == "class":
            classes.add(record.base)
        elif record.base:
            structs.add(record.base)
        for prop in record.properties:
            referenced_types(prop.type, classes, structs)
        for fn in record.functions:
            for param in fn.params:
                referenced_types(param.type, classes, structs)
            if fn.return_type:
                referenced_types(fn.return_type, classes, structs)
    for c in sorted(classes - own_classes):
        out.append(f"UClass* Z_GetClass_{c}();")
    for s in sorted(structs - own_structs):
        out.append(f"UScriptStruct* Z_GetStruct_{s}();")
    out.append("")
    for header in headers:
        for en in header.enums:
            out += gen_enum(en, package) + [""]
        for record in header.records:
            out += (gen_class(record, package) if record.kind == "class" else gen_struct(record, package)) + [""]
    return "\n".join(out) + "\n"


def parms_struct(owner, fn):
    lines = [f"\tstruct {owner}_event{fn.name}_Parms", "\t{"]
    for p in fn.params:
        lines.append(f"\t\t{p.type.text} {p.name}{{}};")
    if fn.return_type:
        lines.append(f"\t\t{fn.return_type.text} ReturnValue{{}};")
    lines.append("\t};")
    return lines


def gen_class(record, package):
    name = record.name
    st = f"Z_Construct_UClass_{name}_Statics"
    out = [f"// {name}", f"struct {st}", "{"]
    for fn in record.functions:
        out += parms_struct(name, fn)
    for fn in record.functions:
        if fn.is_event:
            out.append(f"\tstatic inline const FName NAME_{fn.name}{{{cstr(fn.name)}}};")
    out.append("\tstatic void Build(UClass* Class)")
    out.append("\t{")
    for prop in record.properties:
        out.append(f"\t\tClass->AddOwnedProperty({member_property_ctor(name, prop)});")
    for fn in record.functions:
        out += function_registration(name, fn)
    out.append("\t}")
    out.append("};")
    flags, config = class_flags(record)
    out += [
        f"static UClass* Z_ClassCache_{name} = nullptr;",
        f"UClass* {name}::StaticClass()",
        "{",
        f"\tstatic const UE::Reflection::FClassParams Params{{{cstr(name[1:])}, {cstr(name)}, {cstr(package)}, &Z_GetClass_{record.base},",
        f"\t\t{or_flags('EClassFlags', flags)}, {cstr(config) if config else 'nullptr'}, (int32)sizeof({name}), (int32)alignof({name}),",
        f"\t\t&{name}::__DefaultConstructor, &{st}::Build}};",
        f"\treturn UE::Reflection::GetOrConstructClass(Params, Z_ClassCache_{name});",
        "}",
        f"UClass* Z_GetClass_{name}() {{ return {name}::StaticClass(); }}",
        f"static UE::Reflection::FRegisterCompiledInClass Z_CompiledInDefer_{name}(&Z_GetClass_{name}, {cstr(package)});",
    ]
    for fn in record.functions:
        if has_native_body(fn):
            out += native_call_entry(name, fn)
        if fn.is_event:
            out += event_function(name, st, fn)
    return out


def member_property_ctor(owner, prop):
    flags = or_flags("EPropertyFlags", property_flags(prop))
    return property_ctor(prop.type, prop.name, f"(int32)offsetof({owner}, {prop.name})", flags,
                         f"decltype({owner}::{prop.name})")


def function_registration(owner, fn):
    parms = f"{owner}_event{fn.name}_Parms"
    fflags = or_flags("EFunctionFlags", function_flags(fn))
    func_ptr = f"&{owner}::exec{fn.name}" if has_native_body(fn) else "nullptr"
    params = []
    for p in fn.params:
        pflags = or_flags("EPropertyFlags", param_flags(p))
        params.append(property_ctor(p.type, p.name, f"(int32)offsetof({parms}, {p.name})", pflags, p.type.text))
    if fn.return_type:
        params.append(property_ctor(fn.return_type, "ReturnValue", f"(int32)offsetof({parms}, ReturnValue)",
                                    "EPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReturnParm)", fn.return_type.text))
    # A function without parameters has an empty parameter record, as the engine reports it.
    parms_size = f"(int32)sizeof({parms})" if (fn.params or fn.return_type) else "0"
    out = [f"\t\tUE::Reflection::AddFunction(Class, {{{cstr(fn.name)}, {fflags}, {func_ptr}, {parms_size}}}, {{"]
    out += [f"\t\t\t{p}," for p in params]
    out.append("\t\t});")
    return out


def native_call_entry(owner, fn):
    out = [f"void {owner}::exec{fn.name}(UObject* Context, FFrame& Stack, void* const Z_Param__Result)", "{"]
    args = []
    for p in fn.params:
        vt = p.type.text
        if p.is_ref:
            out.append(f"\t{'const ' if p.is_const else ''}{vt}& Z_Param_Out_{p.name} = Stack.StepParam<{vt}>();")
            args.append(f"Z_Param_Out_{p.name}")
        else:
            out.append(f"\t{vt} Z_Param_{p.name} = Stack.StepParam<{vt}>();")
            args.append(f"Z_Param_{p.name}")
    out.append("\tP_FINISH;")
    target = f"{fn.name}_Implementation" if fn.is_native_event else fn.name
    if fn.is_static:
        call = f"{owner}::{target}({', '.join(args)})"
    elif fn.is_virtual and not fn.is_native_event:
        call = f"static_cast<{owner}*>(Context)->{target}({', '.join(args)})"
    else:
        call = f"static_cast<{owner}*>(Context)->{owner}::{target}({', '.join(args)})"
    if fn.return_type:
        out.append(f"\t*static_cast<{fn.return_type.text}*>(Z_Param__Result) = {call};")
    else:
        out.append(f"\t{call};")
    out.append("}")
    return out


def event_function(owner, statics, fn):
    """The body of a designer event: fill the parameter record and let ProcessEvent find the implementation."""
    ret = fn.return_type.text if fn.return_type else "void"
    sig = ", ".join((("const " if p.is_const else "") + p.type.text + ("&" if p.is_ref else "") + " " + p.name)
                    for p in fn.params)
    out = [f"{ret} {owner}::{fn.name}({sig}){' const' if fn.is_const else ''}", "{",
           f"\t{statics}::{owner}_event{fn.name}_Parms Parms;"]
    for p in fn.params:
        out.append(f"\tParms.{p.name} = {p.name};")
    self_expr = f"const_cast<{owner}*>(this)" if fn.is_const else "this"
    out.append(f"\t{self_expr}->ProcessEvent({self_expr}->FindFunctionChecked({statics}::NAME_{fn.name}), &Parms);")
    if fn.return_type:
        out.append("\treturn Parms.ReturnValue;")
    out.append("}")
    return out


def gen_struct(record, package):
    name = record.name
    st = f"Z_Construct_UScriptStruct_{name}_Statics"
    out = [f"// {name}", f"struct {st}", "{", "\tstatic void Build(UScriptStruct* Struct)", "\t{"]
    for prop in record.properties:
        out.append(f"\t\tStruct->AddOwnedProperty({member_property_ctor(name, prop)});")
    out += ["\t}", "};"]
    super_fn = f"&Z_GetStruct_{record.base}" if record.base else "nullptr"
    out += [
        f"static UScriptStruct* Z_StructCache_{name} = nullptr;",
        f"UScriptStruct* {name}::StaticStruct()",
        "{",
        f"\tstatic const UE::Reflection::FStructParams Params{{{cstr(name[1:])}, {cstr(name)}, {cstr(package)}, {super_fn}, &UE::Reflection::GetValueOps<{name}>(), &{st}::Build}};",
        f"\treturn UE::Reflection::GetOrConstructStruct(Params, Z_StructCache_{name});",
        "}",
        f"UScriptStruct* Z_GetStruct_{name}() {{ return {name}::StaticStruct(); }}",
        f"static UE::Reflection::FRegisterCompiledInStruct Z_CompiledInDeferStruct_{name}(&Z_GetStruct_{name}, {cstr(package)});",
    ]
    return out


def gen_enum(en, package):
    values = ", ".join(f"{{{cstr(e.name)}, {e.value}}}" for e in en.enumerators)
    return [
        f"// {en.name}",
        f"static UEnum* Z_EnumCache_{en.name} = nullptr;",
        f"UEnum* Z_Construct_UEnum_{en.name}()",
        "{",
        f"\tstatic const UE::Reflection::FEnumParams Params{{{cstr(en.name)}, {cstr(package)}, ECppForm::{en.form}, {{{values}}}}};",
        f"\treturn UE::Reflection::GetOrConstructEnum(Params, Z_EnumCache_{en.name});",
        "}",
        f"template <> UEnum* StaticEnum<{en.cpp_type}>() {{ return Z_Construct_UEnum_{en.name}(); }}",
        f"static UE::Reflection::FRegisterCompiledInEnum Z_CompiledInDeferEnum_{en.name}(&Z_Construct_UEnum_{en.name}, {cstr(package)});",
    ]
