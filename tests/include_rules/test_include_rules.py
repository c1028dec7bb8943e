"""The include rules of the library's folders: what each folder of nibwell/detail/ may include.

Reading never reaches a writer, rendering never reaches reading, the operating-system folder is
plain C++ and POSIX, and only the command sees its option parser and types-file reader.
"""

import pathlib
import re

import pytest

LIBRARY = pathlib.Path(__file__).resolve().parents[2] / "nibwell"
DETAIL = LIBRARY / "detail"
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
WRITERS = {"nibwell/swig_writer.h", "nibwell/stub_writer.h"}
COMMAND_ONLY = ("CLI/", "nlohmann/")

# Folder -> what it must not include: folders of detail/, or "nibwell" for the whole library.
FORBIDDEN = {
    "text": {"read", "diagnose", "render", "os", "command", "writers"},
    "os": {"nibwell"},
    "read": {"render", "command", "writers"},
    "diagnose": {"render", "command", "writers"},
    "render": {"read", "diagnose", "command"},
    "command": set(),
}


def sources():
    return sorted(p for p in LIBRARY.rglob("*") if p.suffix in (".h", ".cpp"))


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8"))


def folder_of(include):
    parts = include.split("/")
    if parts[:2] == ["nibwell", "detail"] and len(parts) > 3:
        return parts[2]
    return None


def test_every_detail_unit_is_in_a_known_folder():
    stray = [p.relative_to(LIBRARY) for p in DETAIL.rglob("*")
             if p.is_file() and p.parent.name not in FORBIDDEN]
    assert stray == []


@pytest.mark.parametrize("folder", sorted(FORBIDDEN))
def test_folder_includes_only_what_it_may(folder):
    forbidden = FORBIDDEN[folder]
    broken = []
    for path in sorted((DETAIL / folder).glob("*")):
        for include in includes(path):
            own = include.startswith(f"nibwell/detail/{folder}/")
            if ("nibwell" in forbidden and include.startswith("nibwell/") and not own) \
                    or folder_of(include) in forbidden \
                    or ("writers" in forbidden and include in WRITERS) \
                    or (folder != "command" and include.startswith(COMMAND_ONLY)):
                broken.append(f"{path.relative_to(LIBRARY)} includes {include}")
    assert broken == []


def test_only_the_command_sees_its_parsers():
    outside = [f"{p.relative_to(LIBRARY)} includes {i}" for p in sources()
               if "command" not in p.relative_to(LIBRARY).parts
               for i in includes(p) if i.startswith(COMMAND_ONLY)]
    assert outside == []
