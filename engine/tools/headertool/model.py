"""What a module's headers declare, as plain data with the file and line of every part.

The parser builds it, the validator checks all of it, and the emitter reads only a model that passed.
"""

from dataclasses import dataclass, field
from enum import Enum
from typing import List, Optional


@dataclass
class Diagnostic:
    path: str
    line: int
    message: str

    def __str__(self):
        return f"{self.path}:{self.line}: error: {self.message}"


@dataclass
class Specifier:
    name: str  # as written; the engine reads specifiers without regard to case
    value: Optional[str]
    line: int

    @property
    def key(self):
        return self.name.lower()


class TypeKind(Enum):
    BOOL = "bool"
    INT = "int"
    BYTE = "byte"
    INT64 = "int64"
    FLOAT = "float"
    DOUBLE = "double"
    NAME = "name"
    STRING = "string"
    TEXT = "text"
    ENUM_AS_BYTE = "enum as byte"
    ENUM = "enum"
    STRUCT = "struct"
    OBJECT = "object pointer"
    OBJECT_PTR = "TObjectPtr"
    CLASS = "class pointer"
    SUBCLASS_OF = "TSubclassOf"
    WEAK_OBJECT = "TWeakObjectPtr"
    SOFT_OBJECT = "TSoftObjectPtr"
    ARRAY = "array"


@dataclass
class TypeRef:
    text: str  # the C++ type, normalised: no 'class'/'struct' keywords, no spaces around < > * & ,
    kind: TypeKind
    line: int
    referenced: Optional[str] = None  # the class of an object kind, the struct of a struct
    inner: Optional["TypeRef"] = None  # the element of an array


@dataclass
class Property:
    name: str
    type: TypeRef
    specifiers: List[Specifier]
    access: str  # public, protected or private
    line: int


@dataclass
class Param:
    name: str
    type: TypeRef
    is_const: bool  # top-level const of the value or the reference
    is_ref: bool
    line: int


@dataclass
class Function:
    name: str
    specifiers: List[Specifier]
    access: str
    line: int
    params: List[Param] = field(default_factory=list)
    return_type: Optional[TypeRef] = None
    is_virtual: bool = False  # dispatched virtually: declared virtual or override, and not final
    is_static: bool = False
    is_const: bool = False

    def has(self, key):
        return any(s.key == key for s in self.specifiers)

    @property
    def is_native_event(self):
        return self.has("blueprintnativeevent")

    @property
    def is_event(self):
        return self.has("blueprintimplementableevent") or self.is_native_event


@dataclass
class Record:
    """A reflected class (UCLASS) or struct (USTRUCT)."""

    kind: str  # class or struct
    name: str
    line: int  # of the name
    base: Optional[str]
    api: Optional[str]  # the MODULE_API macro of the declaration
    specifiers: List[Specifier]
    generated_bodies: List[int] = field(default_factory=list)  # lines of GENERATED_BODY()
    properties: List[Property] = field(default_factory=list)
    functions: List[Function] = field(default_factory=list)


@dataclass
class Enumerator:
    name: str
    value: int
    line: int


@dataclass
class EnumDecl:
    name: str
    cpp_type: str  # Name, or Name::Type for a namespaced enum
    form: str  # Regular, EnumClass or Namespaced, as ECppForm names them
    line: int
    specifiers: List[Specifier]
    enumerators: List[Enumerator] = field(default_factory=list)


@dataclass
class Include:
    target: str
    line: int


@dataclass
class Header:
    path: str
    stem: str
    includes: List[Include] = field(default_factory=list)  # quoted includes, in order
    records: List[Record] = field(default_factory=list)
    enums: List[EnumDecl] = field(default_factory=list)
