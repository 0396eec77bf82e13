#!/usr/bin/env python3
"""Header tool: reads the reflection markers of a module's headers and writes the generated code.

For each marked header X.h it writes X.generated.h (the GENERATED_BODY macros, keyed by file and line);
for the module it writes <Module>.gen.cpp (registration records, property tables, native call entries
and designer-event functions). A marker it cannot read stops the build with file:line: message.
"""

import argparse
import os
import re
import sys

IDENT = r"[A-Za-z_][A-Za-z0-9_]*"


class ToolError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: error: {message}")


# ---------------------------------------------------------------------------------------------------------------
# Source scanning


def strip_comments(text):
    """Blanks comments, preprocessor lines and string contents, keeping offsets and line numbers."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start:
            j = i
            while j < n and text[j] in " \t":
                j += 1
            if j < n and text[j] == "#":
                # Preprocessor directive, with continuation lines.
                while j < n:
                    if text[j] == "\n" and text[j - 1] != "\\":
                        break
                    j += 1
                out.append(re.sub(r"[^\n]", " ", text[i:j]))
                i = j
                continue
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
            at_line_start = False
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1 : j - 1]) + c)
            i = j
            continue
        out.append(c)
        at_line_start = c == "\n"
        i += 1
    return "".join(out)


class Source:
    def __init__(self, path, text):
        self.path = path
        self.raw = text
        self.text = strip_comments(text)

    def line_of(self, pos):
        return self.raw.count("\n", 0, pos) + 1

    def error(self, pos, message):
        return ToolError(self.path, self.line_of(pos), message)

    def skip_ws(self, pos):
        while pos < len(self.text) and self.text[pos].isspace():
            pos += 1
        return pos

    def match_balanced(self, pos, open_ch, close_ch):
        """pos at open_ch; returns the position just past the matching close_ch."""
        depth = 0
        for i in range(pos, len(self.text)):
            ch = self.text[i]
            if ch == open_ch:
                depth += 1
            elif ch == close_ch:
                depth -= 1
                if depth == 0:
                    return i + 1
        raise self.error(pos, f"unbalanced '{open_ch}'")

    def raw_slice(self, a, b):
        return self.raw[a:b]


def split_top_level(text, sep=","):
    parts, depth, cur = [], 0, []
    for ch in text:
        if ch in "(<[{":
            depth += 1
        elif ch in ")>]}":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    if "".join(cur).strip():
        parts.append("".join(cur))
    return [p.strip() for p in parts]


def parse_specifiers(spec_text):
    """'EditAnywhere, Category = "X", meta = (A)' -> {'editanywhere': None, 'category': 'X', ...}"""
    specs = {}
    for part in split_top_level(spec_text):
        if not part:
            continue
        if "=" in part:
            key, value = part.split("=", 1)
            specs[key.strip().lower()] = value.strip().strip('"')
        else:
            specs[part.strip().lower()] = None
    return specs


# ---------------------------------------------------------------------------------------------------------------
# Types


def normalize_type(t):
    t = re.sub(r"\b(class|struct)\s+", "", t)
    t = re.sub(r"\s+", " ", t).strip()
    t = re.sub(r"\s*([<>*&,])\s*", r"\1", t)
    return t


def classify(src, pos, t):
    """Describes a property or parameter type (already without reference and top-level const)."""
    t = normalize_type(t)
    simple = {
        "bool": ("FBoolProperty", "Bool"),
        "int32": ("FIntProperty", "Int"),
        "int": ("FIntProperty", "Int"),
        "uint8": ("FByteProperty", "Byte"),
        "int64": ("FInt64Property", "Int64"),
        "float": ("FFloatProperty", "Float"),
        "double": ("FDoubleProperty", "Double"),
        "FName": ("FNameProperty", "Name"),
        "FString": ("FStrProperty", "Str"),
        "FText": ("FTextProperty", "Text"),
    }
    if t in simple:
        return {"prop": simple[t][0], "cpp": t, "wrapper": False}
    m = re.fullmatch(r"TEnumAsByte<(" + IDENT + r"(?:::" + IDENT + r")?)>", t)
    if m:
        return {"prop": "FByteProperty", "cpp": t, "wrapper": False}
    m = re.fullmatch(r"TObjectPtr<(" + IDENT + r")>", t)
    if m:
        return {"prop": "FObjectProperty", "cpp": t, "class": m.group(1), "wrapper": True}
    m = re.fullmatch(r"TSubclassOf<(" + IDENT + r")>", t)
    if m:
        return {"prop": "FClassProperty", "cpp": t, "class": m.group(1), "wrapper": True}
    m = re.fullmatch(r"TWeakObjectPtr<(" + IDENT + r")>", t)
    if m:
        return {"prop": "FWeakObjectProperty", "cpp": t, "class": m.group(1), "wrapper": True}
    m = re.fullmatch(r"TSoftObjectPtr<(" + IDENT + r")>", t)
    if m:
        return {"prop": "FSoftObjectProperty", "cpp": t, "class": m.group(1), "wrapper": True}
    if t in ("UClass*", "const UClass*"):
        return {"prop": "FClassProperty", "cpp": t, "class": "UObject", "wrapper": False}
    m = re.fullmatch(r"(const )?([UA][A-Za-z0-9_]*)\*", t)
    if m:
        return {"prop": "FObjectProperty", "cpp": t, "class": m.group(2), "wrapper": False}
    m = re.fullmatch(r"TArray<(.+)>", t)
    if m:
        inner = classify(src, pos, m.group(1))
        if inner["prop"] == "FArrayProperty":
            raise src.error(pos, f"nested arrays are not supported: '{t}'")
        return {"prop": "FArrayProperty", "cpp": t, "inner": inner, "wrapper": False}
    m = re.fullmatch(r"E[A-Za-z0-9_]*(?:::Type)?", t)
    if m:
        return {"prop": "FEnumProperty", "cpp": t, "wrapper": False}
    m = re.fullmatch(r"(F[A-Za-z0-9_]*)", t)
    if m:
        return {"prop": "FStructProperty", "cpp": t, "struct": m.group(1), "wrapper": False}
    raise src.error(pos, f"unsupported reflected type '{t}'")


# ---------------------------------------------------------------------------------------------------------------
# Declarations


class Property:
    def __init__(self, name, type_info, specs, access, line):
        self.name, self.type, self.specs, self.access, self.line = name, type_info, specs, access, line


class Param:
    def __init__(self, name, type_info, is_const, is_ref, line):
        self.name, self.type, self.is_const, self.is_ref, self.line = name, type_info, is_const, is_ref, line


class Function:
    def __init__(self, name, specs, access, line):
        self.name, self.specs, self.access, self.line = name, specs, access, line
        self.params = []
        self.ret = None
        self.is_virtual = False
        self.is_static = False
        self.is_const = False

    @property
    def is_event(self):
        return "blueprintimplementableevent" in self.specs or "blueprintnativeevent" in self.specs


class ClassDecl:
    def __init__(self, kind, name, base, specs, api, line, header):
        self.kind, self.name, self.base, self.specs, self.api, self.line, self.header = kind, name, base, specs, api, line, header
        self.body_line = None
        self.properties = []
        self.functions = []


class EnumDecl:
    def __init__(self, name, form, values, line):
        self.name, self.form, self.values, self.line = name, form, values, line


def parse_header(path):
    with open(path, encoding="utf-8") as f:
        src = Source(path, f.read())
    classes, enums = [], []
    for m in re.finditer(r"\b(UCLASS|USTRUCT|UENUM)\s*\(", src.text):
        start = m.start()
        # Skip occurrences inside class bodies that were already consumed.
        if any(c._span[0] <= start < c._span[1] for c in classes):
            continue
        close = src.match_balanced(m.end() - 1, "(", ")")
        specs = parse_specifiers(src.text[m.end() : close - 1])
        if m.group(1) == "UENUM":
            enums.append(parse_enum(src, close, specs))
        else:
            classes.append(parse_class(src, close, m.group(1), specs))
    return src, classes, enums


def parse_enum(src, pos, specs):
    m = re.compile(r"\s*enum\s+(class\s+)?(" + IDENT + r")\s*(?::\s*(" + IDENT + r"))?\s*\{").match(src.text, pos)
    if not m:
        nm = re.compile(r"\s*namespace\s+(" + IDENT + r")\s*\{\s*enum\s+(" + IDENT + r")\s*\{").match(src.text, pos)
        if not nm:
            raise src.error(pos, "expected 'enum Name {' after UENUM()")
        name, form, body_start = nm.group(1), "Namespaced", nm.end() - 1
        cpp_type = f"{nm.group(1)}::{nm.group(2)}"
    else:
        name, form, body_start = m.group(2), "EnumClass" if m.group(1) else "Regular", m.end() - 1
        cpp_type = name
    body_end = src.match_balanced(body_start, "{", "}")
    body = src.text[body_start + 1 : body_end - 1]
    values, next_value = [], 0
    for entry in split_top_level(body):
        entry = re.sub(r"UMETA\s*\(.*?\)", "", entry).strip()
        if not entry:
            continue
        em = re.fullmatch(r"(" + IDENT + r")\s*(?:=\s*(.+))?", entry)
        if not em:
            raise src.error(body_start, f"cannot read enumerator '{entry}' of {name}")
        if em.group(2) is not None:
            try:
                next_value = int(em.group(2).strip(), 0)
            except ValueError:
                raise src.error(body_start, f"enumerator '{em.group(1)}' of {name}: value must be an integer literal")
        values.append((em.group(1), next_value))
        next_value += 1
    decl = EnumDecl(name, form, values, src.line_of(pos))
    decl.cpp_type = cpp_type
    return decl


CLASS_HEAD = re.compile(
    r"\s*(class|struct)\s+(?:(" + IDENT + r"_API)\s+)?(" + IDENT + r")\s*(?:final\s*)?"
    r"(?::\s*(?:public\s+)?(" + IDENT + r")[^{]*)?\{"
)


def parse_class(src, pos, marker, specs):
    m = CLASS_HEAD.match(src.text, pos)
    if not m:
        raise src.error(pos, f"expected a class declaration after {marker}()")
    kind = "class" if marker == "UCLASS" else "struct"
    decl = ClassDecl(kind, m.group(3), m.group(4), specs, m.group(2), src.line_of(m.start(3)), src.path)
    body_start = m.end() - 1
    body_end = src.match_balanced(body_start, "{", "}")
    decl._span = (pos, body_end)
    if kind == "class" and not decl.base:
        raise src.error(m.start(3), f"class {decl.name} must derive from a reflected class")
    access = "private" if m.group(1) == "class" else "public"
    i = body_start + 1
    text = src.text
    marker_re = re.compile(r"\b(public|protected|private)\s*:|\bUPROPERTY\s*\(|\bUFUNCTION\s*\(|\bGENERATED_(?:U(?:CLASS|STRUCT)_)?BODY\s*\(|[{}]")
    depth = 0
    while True:
        mm = marker_re.search(text, i, body_end - 1)
        if not mm:
            break
        tok = mm.group(0)
        if tok == "{":
            depth += 1
            i = mm.end()
            continue
        if tok == "}":
            depth -= 1
            i = mm.end()
            continue
        if depth > 0:
            i = mm.end()
            continue
        if mm.group(1):
            access = mm.group(1)
            i = mm.end()
        elif tok.startswith("GENERATED"):
            if decl.body_line is not None:
                raise src.error(mm.start(), f"{decl.name} has more than one GENERATED_BODY()")
            decl.body_line = src.line_of(mm.start())
            i = src.match_balanced(mm.end() - 1, "(", ")")
            # The generated body ends in the class's default access.
            access = "private" if decl.kind == "class" else "public"
        elif tok.startswith("UPROPERTY"):
            close = src.match_balanced(mm.end() - 1, "(", ")")
            pspecs = parse_specifiers(text[mm.end() : close - 1])
            end = find_decl_end(src, close, ";")
            decl.properties.append(parse_property(src, close, end, pspecs, access))
            i = end + 1
        else:
            close = src.match_balanced(mm.end() - 1, "(", ")")
            fspecs = parse_specifiers(text[mm.end() : close - 1])
            end = find_decl_end(src, close, ";{")
            decl.functions.append(parse_function(src, close, end, fspecs, access))
            i = src.match_balanced(end, "{", "}") if text[end] == "{" else end + 1
    if decl.body_line is None:
        raise src.error(m.start(3), f"{decl.name} is missing GENERATED_BODY()")
    return decl


def find_decl_end(src, pos, stops):
    depth = 0
    for i in range(pos, len(src.text)):
        ch = src.text[i]
        if ch in stops and depth == 0:
            return i
        if ch in "([<{":
            depth += 1
        elif ch in ")]>}":
            depth -= 1
    raise src.error(pos, "unterminated declaration")


def parse_property(src, start, end, specs, access):
    decl = src.text[start:end].strip()
    line = src.line_of(start + len(src.text[start:end]) - len(src.text[start:end].lstrip()))
    # Drop a default member initializer: "= value" or "{ value }" at top level.
    depth, cut = 0, len(decl)
    for i, ch in enumerate(decl):
        if ch in "(<[":
            depth += 1
        elif ch in ")>]":
            depth -= 1
        elif depth == 0 and (ch == "=" or ch == "{"):
            cut = i
            break
    decl = decl[:cut].strip()
    if ":" in decl.replace("::", ""):
        raise ToolError(src.path, line, f"bit-field properties are not supported: '{decl}'")
    if "[" in decl:
        raise ToolError(src.path, line, f"fixed-size array properties are not supported: '{decl}'")
    m = re.fullmatch(r"(.*?)(" + IDENT + r")", decl, re.S)
    if not m or not m.group(1).strip():
        raise ToolError(src.path, line, f"cannot read property declaration '{decl}'")
    type_text = m.group(1).strip()
    for kw in ("mutable", "static"):
        if re.match(r"\b" + kw + r"\b", type_text):
            raise ToolError(src.path, line, f"'{kw}' members cannot be reflected")
    return Property(m.group(2), classify(src, start, type_text), specs, access, line)


def parse_param(src, pos, text, line):
    text = re.sub(r"UPARAM\s*\(.*?\)", "", text).strip()
    if "=" in text:
        text = text.split("=", 1)[0].strip()
    m = re.fullmatch(r"(.*?)(" + IDENT + r")", text, re.S)
    if not m or not m.group(1).strip():
        raise ToolError(src.path, line, f"cannot read parameter '{text}' (parameters must be named)")
    t = normalize_type(m.group(1))
    is_ref = t.endswith("&")
    if is_ref:
        t = t[:-1].strip()
    is_const = False
    # Top-level const: "const int32", "const FHitResult" (but not "const AActor*", a pointer to const).
    if t.startswith("const ") and not t.endswith("*"):
        is_const = True
        t = t[len("const ") :]
    return Param(m.group(2), classify(src, pos, t), is_const, is_ref, line)


FUNC_DECL = re.compile(r"(?P<prefix>(?:(?:virtual|static|inline|FORCEINLINE|explicit)\s+)*)(?P<ret>.*?)\b(?P<name>" + IDENT + r")\s*\((?P<params>.*)\)(?P<suffix>[^()]*)$", re.S)


def parse_function(src, start, end, specs, access):
    decl = src.text[start:end].strip()
    line = src.line_of(start + len(src.text[start:end]) - len(src.text[start:end].lstrip()))
    m = FUNC_DECL.fullmatch(decl)
    if not m:
        raise ToolError(src.path, line, f"cannot read function declaration '{decl}'")
    fn = Function(m.group("name"), specs, access, line)
    prefix, suffix = m.group("prefix"), m.group("suffix")
    fn.is_virtual = "virtual" in prefix or re.search(r"\boverride\b", suffix) is not None
    fn.is_static = "static" in prefix
    fn.is_const = re.match(r"\s*const\b", suffix) is not None
    if re.search(r"\bfinal\b", suffix):
        fn.is_virtual = False
    ret = normalize_type(m.group("ret"))
    if ret and ret != "void":
        fn.ret = classify(src, start, ret)
    params = m.group("params").strip()
    if params and params != "void":
        for p in split_top_level(params):
            fn.params.append(parse_param(src, start, p, line))
    if fn.is_event and fn.is_virtual:
        raise ToolError(src.path, line, f"designer event {fn.name} cannot be virtual")
    return fn


# ---------------------------------------------------------------------------------------------------------------
# Flags

PROPERTY_SPEC_FLAGS = {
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
PROPERTY_IGNORED = {"category", "meta", "advanceddisplay", "interp", "simpledisplay", "displayname", "tooltip"}

CLASS_SPEC_FLAGS = {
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
CLASS_IGNORED = {"blueprinttype", "blueprintable", "notblueprintable", "notblueprinttype", "meta", "hidecategories",
                 "showcategories", "classgroup", "within", "autoexpandcategories", "autocollapsecategories",
                 "dontautocollapsecategories", "placeable", "editinlinenew", "hidedropdown", "customconstructor",
                 "configdonotcheckdefaults", "conversionroot", "abstract", "sparseclassdatatypes", "displayname",
                 "noexport", "intrinsic", "atomic", "immutable", "configname"}

FUNCTION_IGNORED = {"category", "meta", "displayname", "exec", "callineditor", "blueprintauthorityonly",
                    "blueprintcosmetic", "keywords", "tooltip"}


def property_flags(src_path, prop):
    flags = []
    for key in prop.specs:
        if key in PROPERTY_SPEC_FLAGS:
            flags += PROPERTY_SPEC_FLAGS[key]
        elif key not in PROPERTY_IGNORED:
            raise ToolError(src_path, prop.line, f"unknown property specifier '{key}' on {prop.name}")
    if prop.type["wrapper"]:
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


def function_flags(src_path, fn):
    for key in fn.specs:
        if key not in ("blueprintcallable", "blueprintpure", "blueprintimplementableevent", "blueprintnativeevent") and key not in FUNCTION_IGNORED:
            raise ToolError(src_path, fn.line, f"unknown function specifier '{key}' on {fn.name}")
    flags = ["FUNC_" + fn.access.capitalize()]
    if "blueprintimplementableevent" in fn.specs:
        flags += ["FUNC_Event", "FUNC_BlueprintEvent"]
    elif "blueprintnativeevent" in fn.specs:
        flags += ["FUNC_Native", "FUNC_Event", "FUNC_BlueprintEvent"]
    else:
        flags.append("FUNC_Native")
        if not fn.is_virtual:
            flags.append("FUNC_Final")
    if "blueprintcallable" in fn.specs or "blueprintpure" in fn.specs:
        flags.append("FUNC_BlueprintCallable")
    if "blueprintpure" in fn.specs:
        flags.append("FUNC_BlueprintPure")
    if fn.is_static:
        flags.append("FUNC_Static")
    if fn.is_const:
        flags.append("FUNC_Const")
    return flags


def class_flags(cls):
    flags, config = [], None
    for key, value in cls.specs.items():
        if key == "config":
            flags.append("CLASS_Config")
            config = value
        elif key == "configname":
            # Engine classes whose configuration name is fixed without making them config classes.
            config = value
        elif key in CLASS_SPEC_FLAGS:
            flags += CLASS_SPEC_FLAGS[key]
        elif key not in CLASS_IGNORED:
            raise ToolError(cls.header, cls.line, f"unknown class specifier '{key}' on {cls.name}")
    if cls.api:
        flags.append("CLASS_RequiredAPI")
    return flags, config


def or_flags(enum_type, flags):
    if not flags:
        return f"{enum_type}(0)"
    return f"{enum_type}(" + " | ".join(flags) + ")"


# ---------------------------------------------------------------------------------------------------------------
# Generation


def cstr(s):
    return 'TEXT("' + s.replace("\\", "\\\\").replace('"', '\\"') + '")'


def property_ctor(info, name, offset_expr, flags_expr, ops_type):
    kind = info["prop"]
    common = f"FName({cstr(name)}), {offset_expr}, {flags_expr}, UE::Reflection::GetValueOps<{ops_type}>(), {cstr(info['cpp'])}"
    if kind in ("FObjectProperty", "FClassProperty", "FWeakObjectProperty", "FSoftObjectProperty"):
        return f"new {kind}({common}, &Z_GetClass_{info['class']})"
    if kind == "FStructProperty":
        return f"new FStructProperty({common}, &Z_GetStruct_{info['struct']})"
    if kind == "FArrayProperty":
        inner = info["inner"]
        inner_ops = value_type(inner)
        inner_ctor = property_ctor(inner, name, "0", "CPF_None", inner_ops)
        return f"new FArrayProperty({common}, {inner_ctor})"
    return f"new {kind}({common})"


def value_type(info):
    """The C++ type that holds a value of this kind in a parameter record."""
    return info["cpp"]


def referenced_types(info, classes, structs):
    if "class" in info:
        classes.add(info["class"])
    if "struct" in info:
        structs.add(info["struct"])
    if "inner" in info:
        referenced_types(info["inner"], classes, structs)


def file_id(root, path):
    rel = os.path.relpath(path, root)
    return "FID_" + re.sub(r"[^A-Za-z0-9]", "_", rel)


def gen_header(root, path, classes, enums):
    fid = file_id(root, path)
    stem = os.path.splitext(os.path.basename(path))[0]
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
    for cls in classes:
        if cls.kind == "class":
            out.append(f"class {cls.name};")
            out.append(f"UClass* Z_GetClass_{cls.name}();")
        else:
            out.append(f"struct {cls.name};")
            out.append(f"UScriptStruct* Z_GetStruct_{cls.name}();")
    for en in enums:
        out.append(f"UEnum* Z_Construct_UEnum_{en.name}();")
    out.append("")
    out.append("#undef CURRENT_FILE_ID")
    out.append(f"#define CURRENT_FILE_ID {fid}")
    out.append("")
    for cls in classes:
        lines = []
        if cls.kind == "class":
            lines += [
                "public:",
                f"using Super = {cls.base};",
                f"using ThisClass = {cls.name};",
                "static UClass* StaticClass();",
                f"static void __DefaultConstructor(const FObjectInitializer& X) {{ new (reinterpret_cast<EInternal*>(X.GetObj())) {cls.name}; }}",
                "inline void* operator new(const size_t, EInternal* InMem) { return InMem; }",
                "inline void operator delete(void*, EInternal*) {}",
                "inline void operator delete(void*) {}",
                f"friend struct Z_Construct_UClass_{cls.name}_Statics;",
            ]
            for fn in cls.functions:
                if not fn.is_event or "blueprintnativeevent" in fn.specs:
                    lines.append(f"static void exec{fn.name}(UObject* Context, FFrame& Stack, void* const Z_Param__Result);")
            lines.append("private:")
        else:
            if cls.base:
                lines.append(f"using Super = {cls.base};")
            lines += [f"friend struct Z_Construct_UScriptStruct_{cls.name}_Statics;", "static UScriptStruct* StaticStruct();"]
        out.append(f"#define {fid}_{cls.body_line}_GENERATED_BODY \\")
        out.append(" \\\n".join("\t" + l for l in lines))
        out.append("")
    return "\n".join(out) + "\n"


def parms_struct(owner, fn):
    lines = [f"\tstruct {owner}_event{fn.name}_Parms", "\t{"]
    for p in fn.params:
        lines.append(f"\t\t{value_type(p.type)} {p.name}{{}};")
    if fn.ret:
        lines.append(f"\t\t{value_type(fn.ret)} ReturnValue{{}};")
    lines.append("\t};")
    return lines


def gen_class(cls, package, module):
    name = cls.name
    st = f"Z_Construct_UClass_{name}_Statics"
    out = [f"// {name}", f"struct {st}", "{"]
    for fn in cls.functions:
        out += parms_struct(name, fn)
    for fn in cls.functions:
        if fn.is_event:
            out.append(f"\tstatic inline const FName NAME_{fn.name}{{{cstr(fn.name)}}};")
    out.append("\tstatic void Build(UClass* Class)")
    out.append("\t{")
    for prop in cls.properties:
        flags = or_flags("EPropertyFlags", property_flags(cls.header, prop))
        ctor = property_ctor(prop.type, prop.name, f"(int32)offsetof({name}, {prop.name})", flags, f"decltype({name}::{prop.name})")
        out.append(f"\t\tClass->AddOwnedProperty({ctor});")
    for fn in cls.functions:
        parms = f"{name}_event{fn.name}_Parms"
        fflags = or_flags("EFunctionFlags", function_flags(cls.header, fn))
        func_ptr = f"&{name}::exec{fn.name}" if (not fn.is_event or "blueprintnativeevent" in fn.specs) else "nullptr"
        params = []
        for p in fn.params:
            pflags = or_flags("EPropertyFlags", param_flags(p))
            params.append(property_ctor(p.type, p.name, f"(int32)offsetof({parms}, {p.name})", pflags, value_type(p.type)))
        if fn.ret:
            params.append(property_ctor(fn.ret, "ReturnValue", f"(int32)offsetof({parms}, ReturnValue)", "EPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReturnParm)", value_type(fn.ret)))
        # A function without parameters has an empty parameter record, as the engine reports it.
        parms_size = f"(int32)sizeof({parms})" if (fn.params or fn.ret) else "0"
        out.append(f"\t\tUE::Reflection::AddFunction(Class, {{{cstr(fn.name)}, {fflags}, {func_ptr}, {parms_size}}}, {{")
        for p in params:
            out.append(f"\t\t\t{p},")
        out.append("\t\t});")
    out.append("\t}")
    out.append("};")
    flags, config = class_flags(cls)
    out += [
        f"static UClass* Z_ClassCache_{name} = nullptr;",
        f"UClass* {name}::StaticClass()",
        "{",
        f"\tstatic const UE::Reflection::FClassParams Params{{{cstr(name[1:])}, {cstr(name)}, {cstr(package)}, &Z_GetClass_{cls.base},",
        f"\t\t{or_flags('EClassFlags', flags)}, {cstr(config) if config else 'nullptr'}, (int32)sizeof({name}), (int32)alignof({name}),",
        f"\t\t&{name}::__DefaultConstructor, &{st}::Build}};",
        f"\treturn UE::Reflection::GetOrConstructClass(Params, Z_ClassCache_{name});",
        "}",
        f"UClass* Z_GetClass_{name}() {{ return {name}::StaticClass(); }}",
        f"static UE::Reflection::FRegisterCompiledInClass Z_CompiledInDefer_{name}(&Z_GetClass_{name}, {cstr(package)});",
    ]
    # Native call entries and designer-event functions.
    for fn in cls.functions:
        parms = f"{st}::{name}_event{fn.name}_Parms"
        if not fn.is_event or "blueprintnativeevent" in fn.specs:
            out.append(f"void {name}::exec{fn.name}(UObject* Context, FFrame& Stack, void* const Z_Param__Result)")
            out.append("{")
            args = []
            for p in fn.params:
                vt = value_type(p.type)
                if p.is_ref:
                    out.append(f"\t{'const ' if p.is_const else ''}{vt}& Z_Param_Out_{p.name} = Stack.StepParam<{vt}>();")
                    args.append(f"Z_Param_Out_{p.name}")
                else:
                    out.append(f"\t{vt} Z_Param_{p.name} = Stack.StepParam<{vt}>();")
                    args.append(f"Z_Param_{p.name}")
            out.append("\tP_FINISH;")
            target = f"{fn.name}_Implementation" if "blueprintnativeevent" in fn.specs else fn.name
            if fn.is_static:
                call = f"{name}::{target}({', '.join(args)})"
            elif fn.is_virtual and "blueprintnativeevent" not in fn.specs:
                call = f"static_cast<{name}*>(Context)->{target}({', '.join(args)})"
            else:
                call = f"static_cast<{name}*>(Context)->{name}::{target}({', '.join(args)})"
            if fn.ret:
                out.append(f"\t*static_cast<{value_type(fn.ret)}*>(Z_Param__Result) = {call};")
            else:
                out.append(f"\t{call};")
            out.append("}")
        if fn.is_event:
            ret = value_type(fn.ret) if fn.ret else "void"
            sig = ", ".join(
                (("const " if p.is_const else "") + value_type(p.type) + ("&" if p.is_ref else "") + " " + p.name) for p in fn.params
            )
            out.append(f"{ret} {name}::{fn.name}({sig}){' const' if fn.is_const else ''}")
            out.append("{")
            out.append(f"\t{parms} Parms;")
            for p in fn.params:
                out.append(f"\tParms.{p.name} = {p.name};")
            self_expr = f"const_cast<{name}*>(this)" if fn.is_const else "this"
            out.append(f"\t{self_expr}->ProcessEvent({self_expr}->FindFunctionChecked({st}::NAME_{fn.name}), &Parms);")
            if fn.ret:
                out.append("\treturn Parms.ReturnValue;")
            out.append("}")
    return out


def gen_struct(cls, package):
    name = cls.name
    st = f"Z_Construct_UScriptStruct_{name}_Statics"
    out = [f"// {name}", f"struct {st}", "{", "\tstatic void Build(UScriptStruct* Struct)", "\t{"]
    for prop in cls.properties:
        flags = or_flags("EPropertyFlags", property_flags(cls.header, prop))
        ctor = property_ctor(prop.type, prop.name, f"(int32)offsetof({name}, {prop.name})", flags, f"decltype({name}::{prop.name})")
        out.append(f"\t\tStruct->AddOwnedProperty({ctor});")
    out += ["\t}", "};"]
    super_fn = f"&Z_GetStruct_{cls.base}" if cls.base else "nullptr"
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
    values = ", ".join(f"{{{cstr(v)}, {n}}}" for v, n in en.values)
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


def write_if_changed(path, content):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--module", required=True)
    ap.add_argument("--package", required=True)
    ap.add_argument("--root", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("headers", nargs="*")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)

    parsed, stems = [], {}
    try:
        for h in sorted(args.headers):
            stem = os.path.splitext(os.path.basename(h))[0]
            if stem in stems:
                raise ToolError(h, 1, f"header name '{stem}.h' is also used by {stems[stem]}")
            stems[stem] = h
            src, classes, enums = parse_header(h)
            if (classes or enums) and not re.search(r'#include\s+"' + re.escape(stem) + r'\.generated\.h"', src.raw):
                raise ToolError(h, 1, f'marked header must include "{stem}.generated.h" last')
            if classes:
                last_include = list(re.finditer(r'^\s*#include\s+"([^"]+)"', src.raw, re.M))[-1]
                if last_include.group(1) != f"{stem}.generated.h":
                    raise ToolError(h, src.line_of(last_include.start()), f'"{stem}.generated.h" must be the last include')
            parsed.append((h, classes, enums))

        gen = [
            "// Generated by the header tool. Do not edit.",
            '#include "UObject/GeneratedCppIncludes.h"',
        ]
        for h, classes, enums in parsed:
            gen.append(f'#include "{os.path.relpath(h, args.root)}"')
        gen.append("")
        own_classes = {c.name for _, cs, _ in parsed for c in cs if c.kind == "class"}
        own_structs = {c.name for _, cs, _ in parsed for c in cs if c.kind == "struct"}
        ext_classes, ext_structs = set(), set()
        for _, classes, _ in parsed:
            for c in classes:
                if c.kind == "class":
                    ext_classes.add(c.base)
                elif c.base:
                    ext_structs.add(c.base)
                for p in c.properties:
                    referenced_types(p.type, ext_classes, ext_structs)
                for f in c.functions:
                    for p in f.params:
                        referenced_types(p.type, ext_classes, ext_structs)
                    if f.ret:
                        referenced_types(f.ret, ext_classes, ext_structs)
        for c in sorted(ext_classes - own_classes):
            gen.append(f"UClass* Z_GetClass_{c}();")
        for s in sorted(ext_structs - own_structs):
            gen.append(f"UScriptStruct* Z_GetStruct_{s}();")
        gen.append("")
        for h, classes, enums in parsed:
            for en in enums:
                gen += gen_enum(en, args.package) + [""]
            for c in classes:
                gen += (gen_class(c, args.package, args.module) if c.kind == "class" else gen_struct(c, args.package)) + [""]

        for h, classes, enums in parsed:
            stem = os.path.splitext(os.path.basename(h))[0]
            write_if_changed(os.path.join(args.out, stem + ".generated.h"), gen_header(args.root, h, classes, enums))
        write_if_changed(os.path.join(args.out, args.module + ".gen.cpp"), "\n".join(gen) + "\n")
    except ToolError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
