"""Reads the reflection markers of one header into the model.

Only the subset of C++ the project writes needs to parse. A declaration the parser cannot read becomes a diagnostic
at the line of the token it stopped on, and reading resumes after that declaration, so that one run reports every
such error of the header.
"""

import os
import re

from .model import (Diagnostic, EnumDecl, Enumerator, Function, Header, Include, Param, Property, Record,
                    Specifier, TypeKind, TypeRef)

IDENT = r"[A-Za-z_][A-Za-z0-9_]*"

MARKER = re.compile(r"\b(UCLASS|USTRUCT|UENUM)\s*\(")
MEMBER = re.compile(r"\b(public|protected|private)\s*:|\bUPROPERTY\s*\(|\bUFUNCTION\s*\("
                    r"|\bGENERATED_(?:U(?:CLASS|STRUCT)_)?BODY\s*\(|[{}]")
INCLUDE = re.compile(r'^[ \t]*#include\s+"([^"]+)"', re.M)
CLASS_HEAD = re.compile(
    r"\s*(class|struct)\s+(?:(" + IDENT + r"_API)\s+)?(" + IDENT + r")\s*(?:final\s*)?"
    r"(?::\s*(?:public\s+)?(" + IDENT + r")[^{]*)?\{"
)
ENUM_HEAD = re.compile(r"\s*enum\s+(class\s+)?(" + IDENT + r")\s*(?::\s*" + IDENT + r")?\s*\{")
NAMESPACED_ENUM_HEAD = re.compile(r"\s*namespace\s+(" + IDENT + r")\s*\{\s*enum\s+(" + IDENT + r")\s*\{")
FUNCTION_DECL = re.compile(
    r"(?P<prefix>(?:(?:virtual|static|inline|FORCEINLINE|explicit)\s+)*)(?P<ret>.*?)\b(?P<name>" + IDENT + r")"
    r"\s*\((?P<params>.*)\)(?P<suffix>[^()]*)$", re.S)

SIMPLE_TYPES = {
    "bool": TypeKind.BOOL,
    "int32": TypeKind.INT,
    "int": TypeKind.INT,
    "uint8": TypeKind.BYTE,
    "int64": TypeKind.INT64,
    "float": TypeKind.FLOAT,
    "double": TypeKind.DOUBLE,
    "FName": TypeKind.NAME,
    "FString": TypeKind.STRING,
    "FText": TypeKind.TEXT,
}
OBJECT_TEMPLATES = {
    "TObjectPtr": TypeKind.OBJECT_PTR,
    "TSubclassOf": TypeKind.SUBCLASS_OF,
    "TWeakObjectPtr": TypeKind.WEAK_OBJECT,
    "TSoftObjectPtr": TypeKind.SOFT_OBJECT,
}


class ParseError(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line, self.message = line, message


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
    """A header's text as written (raw) and as scanned (text: comments, directives and strings blanked)."""

    def __init__(self, path, raw):
        self.path = path
        self.raw = raw
        self.text = strip_comments(raw)

    def line_of(self, pos):
        return self.raw.count("\n", 0, pos) + 1

    def next_token(self, pos):
        while pos < len(self.text) and self.text[pos].isspace():
            pos += 1
        return pos

    def fail(self, pos, message):
        return ParseError(self.line_of(pos), message)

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
        raise self.fail(pos, f"unbalanced '{open_ch}'")

    def declaration_end(self, pos, stops, limit):
        """The first of stops at bracket depth 0 from pos, before limit."""
        depth = 0
        for i in range(pos, limit):
            ch = self.text[i]
            if ch in stops and depth == 0:
                return i
            if ch in "([<{":
                depth += 1
            elif ch in ")]>}":
                depth -= 1
        raise self.fail(self.next_token(pos), "unterminated declaration")


def split_top_level(text, start, sep=","):
    """Splits text (found at offset start) at separators outside brackets: [(part stripped, offset of part)]."""
    bounds, depth, begin = [], 0, 0
    for i, ch in enumerate(text):
        if ch in "(<[{":
            depth += 1
        elif ch in ")>]}":
            depth -= 1
        if ch == sep and depth == 0:
            bounds.append((begin, i))
            begin = i + 1
    if text[begin:].strip():
        bounds.append((begin, len(text)))
    parts = []
    for a, b in bounds:
        piece = text[a:b]
        parts.append((piece.strip(), start + a + len(piece) - len(piece.lstrip())))
    return parts


def stripped_span(src, start, end):
    """The scanned text of [start, end) without surrounding space, and where it begins."""
    chunk = src.text[start:end]
    return chunk.strip(), start + len(chunk) - len(chunk.lstrip())


def parse_specifiers(src, start, end):
    """'EditAnywhere, Category = "X", meta = (A)' between start and end."""
    specifiers = []
    for part, pos in split_top_level(src.text[start:end], start):
        if not part:
            continue
        line = src.line_of(pos)
        if "=" not in part:
            specifiers.append(Specifier(part, None, line))
            continue
        key, value = part.split("=", 1)
        value_pos = pos + len(key) + 1 + len(value) - len(value.lstrip())
        value = value.strip()
        if value.startswith('"'):
            # String contents are blanked in the scanned text.
            value = src.raw[value_pos : value_pos + len(value)]
        specifiers.append(Specifier(key.strip(), value.strip('"'), line))
    return specifiers


def normalize_type(t):
    t = re.sub(r"\b(class|struct)\s+", "", t)
    t = re.sub(r"\s+", " ", t).strip()
    t = re.sub(r"\s*([<>*&,])\s*", r"\1", t)
    return t


def classify(type_text, line):
    """The model of a property or parameter type (already without reference and top-level const)."""
    t = normalize_type(type_text)
    if t in SIMPLE_TYPES:
        return TypeRef(t, SIMPLE_TYPES[t], line)
    if re.fullmatch(r"TEnumAsByte<" + IDENT + r"(?:::" + IDENT + r")?>", t):
        return TypeRef(t, TypeKind.ENUM_AS_BYTE, line)
    m = re.fullmatch(r"(" + "|".join(OBJECT_TEMPLATES) + r")<(" + IDENT + r")>", t)
    if m:
        return TypeRef(t, OBJECT_TEMPLATES[m.group(1)], line, referenced=m.group(2))
    if t in ("UClass*", "const UClass*"):
        return TypeRef(t, TypeKind.CLASS, line, referenced="UObject")
    m = re.fullmatch(r"(?:const )?([UA][A-Za-z0-9_]*)\*", t)
    if m:
        return TypeRef(t, TypeKind.OBJECT, line, referenced=m.group(1))
    m = re.fullmatch(r"TArray<(.+)>", t)
    if m:
        return TypeRef(t, TypeKind.ARRAY, line, inner=classify(m.group(1), line))
    if re.fullmatch(r"E[A-Za-z0-9_]*(?:::Type)?", t):
        return TypeRef(t, TypeKind.ENUM, line)
    if re.fullmatch(r"F[A-Za-z0-9_]*", t):
        return TypeRef(t, TypeKind.STRUCT, line, referenced=t)
    raise ParseError(line, f"unsupported reflected type '{t}'")


def parse_header(path, raw):
    """The model of one header, and the diagnostics of what could not be read."""
    src = Source(path, raw)
    header = Header(path, os.path.splitext(os.path.basename(path))[0])
    header.includes = [Include(m.group(1), src.line_of(m.start(1))) for m in INCLUDE.finditer(raw)]
    diagnostics = []
    record_spans = []
    for m in MARKER.finditer(src.text):
        if any(a <= m.start() < b for a, b in record_spans):
            continue  # nested in a record already read
        try:
            close = src.match_balanced(m.end() - 1, "(", ")")
            specifiers = parse_specifiers(src, m.end(), close - 1)
            if m.group(1) == "UENUM":
                header.enums.append(parse_enum(src, close, specifiers))
                continue
            record, end = parse_record(src, close, m.group(1), specifiers, diagnostics)
            record_spans.append((m.start(), end))
            if record:
                header.records.append(record)
        except ParseError as e:
            diagnostics.append(Diagnostic(path, e.line, e.message))
    return header, diagnostics


def parse_enum(src, pos, specifiers):
    m = ENUM_HEAD.match(src.text, pos)
    if m:
        name, cpp_type, name_pos = m.group(2), m.group(2), m.start(2)
        form = "EnumClass" if m.group(1) else "Regular"
        body_start = m.end() - 1
    else:
        m = NAMESPACED_ENUM_HEAD.match(src.text, pos)
        if not m:
            raise src.fail(src.next_token(pos), "expected 'enum Name {' after UENUM()")
        name, cpp_type, name_pos = m.group(1), f"{m.group(1)}::{m.group(2)}", m.start(1)
        form = "Namespaced"
        body_start = m.end() - 1
    body_end = src.match_balanced(body_start, "{", "}")
    decl = EnumDecl(name, cpp_type, form, src.line_of(name_pos), specifiers)
    next_value = 0
    for entry, entry_pos in split_top_level(src.text[body_start + 1 : body_end - 1], body_start + 1):
        entry = re.sub(r"UMETA\s*\(.*?\)", "", entry).strip()
        if not entry:
            continue
        line = src.line_of(entry_pos)
        em = re.fullmatch(r"(" + IDENT + r")\s*(?:=\s*(.+))?", entry)
        if not em:
            raise ParseError(line, f"cannot read enumerator '{entry}' of {name}")
        if em.group(2) is not None:
            try:
                next_value = int(em.group(2).strip(), 0)
            except ValueError:
                raise ParseError(line, f"enumerator '{em.group(1)}' of {name}: value must be an integer literal")
        decl.enumerators.append(Enumerator(em.group(1), next_value, line))
        next_value += 1
    return decl


def parse_record(src, pos, marker, specifiers, diagnostics):
    """The class or struct after a UCLASS()/USTRUCT() closing at pos, and the end of its body.

    A member that cannot be read is reported and skipped; a body that cannot be read to its end drops the record,
    whose other checks would only echo that error.
    """
    kind = "class" if marker == "UCLASS" else "struct"
    m = CLASS_HEAD.match(src.text, pos)
    if not m:
        raise src.fail(src.next_token(pos), f"expected a {kind} declaration after {marker}()")
    record = Record(kind, m.group(3), src.line_of(m.start(3)), m.group(4), m.group(2), specifiers)
    body_start = m.end() - 1
    body_end = src.match_balanced(body_start, "{", "}")
    try:
        parse_members(src, record, "private" if m.group(1) == "class" else "public", body_start + 1, body_end - 1,
                      diagnostics)
    except ParseError as e:
        diagnostics.append(Diagnostic(src.path, e.line, e.message))
        return None, body_end
    return record, body_end


def parse_members(src, record, access, i, body_end, diagnostics):
    text = src.text
    depth = 0
    while True:
        mm = MEMBER.search(text, i, body_end)
        if not mm:
            return
        tok = mm.group(0)
        i = mm.end()
        if tok == "{":
            depth += 1
        elif tok == "}":
            depth -= 1
        elif depth > 0:
            continue  # inside an inline body
        elif mm.group(1):
            access = mm.group(1)
        elif tok.startswith("GENERATED"):
            record.generated_bodies.append(src.line_of(mm.start()))
            i = src.match_balanced(mm.end() - 1, "(", ")")
            # The generated body ends in the default access of the marker's kind.
            access = "private" if record.kind == "class" else "public"
        else:
            close = src.match_balanced(mm.end() - 1, "(", ")")
            specifiers = parse_specifiers(src, mm.end(), close - 1)
            is_property = tok.startswith("UPROPERTY")
            end = src.declaration_end(close, ";" if is_property else ";{", body_end)
            try:
                if is_property:
                    record.properties.append(parse_property(src, close, end, specifiers, access))
                else:
                    record.functions.append(parse_function(src, close, end, specifiers, access))
            except ParseError as e:
                diagnostics.append(Diagnostic(src.path, e.line, e.message))
            i = src.match_balanced(end, "{", "}") if text[end] == "{" else end + 1


def parse_property(src, start, end, specifiers, access):
    decl, pos = stripped_span(src, start, end)
    line = src.line_of(pos)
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
        raise ParseError(line, f"bit-field properties are not supported: '{decl}'")
    if "[" in decl:
        raise ParseError(line, f"fixed-size array properties are not supported: '{decl}'")
    m = re.fullmatch(r"(.*?)(" + IDENT + r")", decl, re.S)
    if not m or not m.group(1).strip():
        raise ParseError(line, f"cannot read property declaration '{decl}'")
    type_text = m.group(1).strip()
    for keyword in ("mutable", "static"):
        if re.match(r"\b" + keyword + r"\b", type_text):
            raise ParseError(line, f"'{keyword}' members cannot be reflected")
    return Property(m.group(2), classify(type_text, line), specifiers, access, line)


def parse_param(src, text, pos):
    line = src.line_of(pos)
    text = re.sub(r"UPARAM\s*\(.*?\)", "", text).strip()
    if "=" in text:
        text = text.split("=", 1)[0].strip()
    m = re.fullmatch(r"(.*?)(" + IDENT + r")", text, re.S)
    if not m or not m.group(1).strip():
        raise ParseError(line, f"cannot read parameter '{text}' (parameters must be named)")
    t = normalize_type(m.group(1))
    is_ref = t.endswith("&")
    if is_ref:
        t = t[:-1].strip()
    is_const = False
    # Top-level const: "const int32", "const FHitResult" (but not "const AActor*", a pointer to const).
    if t.startswith("const ") and not t.endswith("*"):
        is_const = True
        t = t[len("const ") :]
    return Param(m.group(2), classify(t, line), is_const, is_ref, line)


def parse_function(src, start, end, specifiers, access):
    decl, pos = stripped_span(src, start, end)
    line = src.line_of(pos)
    m = FUNCTION_DECL.fullmatch(decl)
    if not m:
        raise ParseError(line, f"cannot read function declaration '{decl}'")
    prefix, suffix = m.group("prefix"), m.group("suffix")
    fn = Function(m.group("name"), specifiers, access, line)
    fn.is_virtual = ("virtual" in prefix or re.search(r"\boverride\b", suffix) is not None) \
        and re.search(r"\bfinal\b", suffix) is None
    fn.is_static = "static" in prefix
    fn.is_const = re.match(r"\s*const\b", suffix) is not None
    ret = normalize_type(m.group("ret"))
    if ret and ret != "void":
        fn.return_type = classify(ret, src.line_of(pos + m.start("ret")))
    params = m.group("params")
    if params.strip() and params.strip() != "void":
        for text, param_pos in split_top_level(params, pos + m.start("params")):
            fn.params.append(parse_param(src, text, param_pos))
    return fn
