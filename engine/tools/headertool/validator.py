"""Checks the whole model of a module against what the engine accepts, returning every error found."""

from . import specifiers as known
from .model import Diagnostic, TypeKind


def validate(headers):
    errors = []
    stems = {}
    for header in headers:
        if header.stem in stems:
            errors.append(Diagnostic(header.path, 1, f"header name '{header.stem}.h' is also used by {stems[header.stem]}"))
        else:
            stems[header.stem] = header.path
        errors += check_generated_include(header)
        for en in header.enums:
            errors += check_specifiers(header.path, "enum", en.name, en.specifiers, known.ENUM_KNOWN)
        for record in header.records:
            errors += check_record(header.path, record)
    return errors


def check_generated_include(header):
    if not (header.records or header.enums):
        return []
    wanted = f"{header.stem}.generated.h"
    if not any(inc.target == wanted for inc in header.includes):
        line = header.includes[-1].line if header.includes else 1
        return [Diagnostic(header.path, line, f'marked header must include "{wanted}" last')]
    # GENERATED_BODY() reads the file id that the generated header defines, so nothing may follow it.
    last = header.includes[-1]
    if header.records and last.target != wanted:
        return [Diagnostic(header.path, last.line, f'"{wanted}" must be the last include')]
    return []


def check_record(path, record):
    errors = []
    if record.kind == "class":
        errors += check_specifiers(path, "class", record.name, record.specifiers, known.CLASS_KNOWN)
    else:
        errors += check_specifiers(path, "struct", record.name, record.specifiers, known.STRUCT_KNOWN)
    if record.kind == "class" and not record.base:
        errors.append(Diagnostic(path, record.line, f"class {record.name} must derive from a reflected class"))
    prefix_error = check_prefix(record)
    if prefix_error:
        errors.append(Diagnostic(path, record.line, prefix_error))
    if not record.generated_bodies:
        errors.append(Diagnostic(path, record.line, f"{record.name} is missing GENERATED_BODY()"))
    for line in record.generated_bodies[1:]:
        errors.append(Diagnostic(path, line, f"{record.name} has more than one GENERATED_BODY()"))
    for prop in record.properties:
        errors += check_specifiers(path, "property", prop.name, prop.specifiers, known.PROPERTY_KNOWN)
        errors += check_type(path, prop.type)
    for fn in record.functions:
        errors += check_specifiers(path, "function", fn.name, fn.specifiers, known.FUNCTION_KNOWN)
        if fn.is_event and fn.is_virtual:
            errors.append(Diagnostic(path, fn.line, f"designer event {fn.name} cannot be virtual"))
        for param in fn.params:
            errors += check_type(path, param.type)
        if fn.return_type:
            errors += check_type(path, fn.return_type)
    return errors


def check_prefix(record):
    """The engine's naming: actors take A, other objects U, structs F (the registered name drops it)."""
    if record.kind == "struct":
        expected, what = "F", f"struct '{record.name}'"
    elif not record.base:
        return None
    else:
        # A base named with A was itself checked to be an actor, down to AActor.
        expected = "A" if record.name == "AActor" or record.base.startswith("A") else "U"
        what = f"class '{record.name}' derives from '{record.base}' and"
    if has_prefix(record.name, expected):
        return None
    stem = record.name[1:] if any(has_prefix(record.name, p) for p in "AUF") else record.name
    return f"{what} must be named with the prefix '{expected}' (as '{expected}{stem}')"


def has_prefix(name, prefix):
    return len(name) > 1 and name[0] == prefix and name[1].isupper()


def check_specifiers(path, what, owner, specifiers, accepted):
    return [Diagnostic(path, s.line, f"unknown {what} specifier '{s.name}' on {owner}")
            for s in specifiers if s.key not in accepted]


def check_type(path, type_ref):
    if type_ref.kind == TypeKind.ARRAY and type_ref.inner.kind == TypeKind.ARRAY:
        return [Diagnostic(path, type_ref.line, f"nested arrays are not supported: '{type_ref.text}'")]
    return []
