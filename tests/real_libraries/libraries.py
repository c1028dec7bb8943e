"""The real libraries nibwell is measured on, as Debian installs them (libjsoncpp-dev,
libbox2d-dev): the headers whose comments are converted, the SWIG interface that wraps them and
what the module links."""

from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent


@dataclass(frozen=True)
class Library:
    name: str
    include_dir: Path             # what the interface's %include and the wrapper's #include find
    headers: tuple                # the documented headers the interface wraps, in its order
    link: tuple
    # C++ spellings the built-in table lacks (library aliases, `T const&`), so that the stub's
    # types mean something; nibwell's own mapping is what is measured.
    types: dict = field(default_factory=dict)

    @property
    def module(self):
        """The Python module SWIG builds, named apart from any installed binding."""
        return f"real_{self.name}"

    @property
    def interface(self):
        return HERE / f"{self.name}.i"


JSONCPP_DIR = Path("/usr/include/jsoncpp")
JSONCPP = Library(
    name="jsoncpp",
    include_dir=JSONCPP_DIR,
    headers=tuple(JSONCPP_DIR / "json" / name for name in (
        "version.h", "config.h", "forwards.h", "value.h", "reader.h", "writer.h")),
    link=("-ljsoncpp",),
    types={name: python for python, names in {
        "str": ("String", "const String&", "String const&"),
        "int": ("ArrayIndex", "Int", "UInt", "Int64", "UInt64", "LargestInt", "LargestUInt"),
        "Value": ("Value const&", "Value const*"),
    }.items() for name in names},
)

BOX2D_DIR = Path("/usr/include")
BOX2D = Library(
    name="box2d",
    include_dir=BOX2D_DIR,
    headers=tuple(BOX2D_DIR / "box2d" / f"b2_{name}.h" for name in (
        "types", "settings", "math", "shape", "circle_shape", "polygon_shape", "fixture", "body",
        "world")),
    link=("-lbox2d",),
    types={name: "int" for name in ("int32", "uint32", "int16", "uint16", "int8", "uint8")},
)

LIBRARIES = (JSONCPP, BOX2D)
