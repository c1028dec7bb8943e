"""cmake --install: the man page and the bash completion land under the prefix, where man and
bash-completion find them, and tell what the program takes."""

import os
import re
import subprocess
from pathlib import Path

import pytest

BUILD_DIR = os.environ["NIBWELL_BUILD_DIR"]
SOURCE_DIR = Path(os.environ["NIBWELL_SOURCE_DIR"])
VERSION = os.environ["NIBWELL_VERSION"]
CMAKE = os.environ["NIBWELL_CMAKE"]
PREFIX = "/nibwell-prefix"


@pytest.fixture(scope="module")
def prefix(tmp_path_factory) -> Path:
    """The build tree installed under PREFIX inside a fresh DESTDIR, so that a file installed
    outside the prefix shows up rather than landing in the real file system."""
    root = tmp_path_factory.mktemp("root")
    subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", PREFIX],
                   env=dict(os.environ, DESTDIR=str(root)), check=True, capture_output=True)
    assert [path.name for path in root.iterdir()] == [PREFIX.lstrip("/")]
    return root / PREFIX.lstrip("/")


def test_installs_man_page_completion_manual_and_license_but_no_debian_files(prefix):
    for path in ("bin/nibwell", "share/man/man1/nibwell.1.gz",
                 "share/bash-completion/completions/nibwell", "share/doc/nibwell/LICENSE"):
        assert (prefix / path).is_file(), path
    manual = SOURCE_DIR / "docs"
    for page in manual.iterdir():
        assert (prefix / "share/doc/nibwell" / page.name).read_bytes() == page.read_bytes()
    # The Debian packages' own files stay out of a plain install.
    assert not (prefix / "share/lintian").exists()
    assert sorted(path.name for path in (prefix / "share/doc").iterdir()) == ["nibwell"]


def run_man(*arguments: str) -> subprocess.CompletedProcess:
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="120")
    return subprocess.run(["man", *arguments], env=env, capture_output=True, text=True,
                          check=True)


def man_page_text(prefix) -> str:
    page = prefix / "share/man/man1/nibwell.1.gz"
    assert run_man("--warnings", "-l", str(page)).stderr == ""
    return run_man("-l", str(page)).stdout.replace("\u2212", "-").replace("\u2010", "-")


def man_sections(text: str) -> dict:
    """The man page's sections by heading (a line of capitals in the first column), each with
    its white space collapsed."""
    parts = re.split(r"^([A-Z][A-Z ]+)$", text, flags=re.MULTILINE)
    return {heading: " ".join(body.split()) for heading, body in zip(parts[1::2], parts[2::2])}


def test_man_page_shows_every_option_of_help_and_the_version(prefix):
    text = man_page_text(prefix)
    assert "nibwell - write SWIG docstring directives" in text
    assert "EXIT STATUS" in text and f"nibwell {VERSION}" in text
    help_text = subprocess.run([str(prefix / "bin/nibwell"), "--help"], capture_output=True,
                               text=True, check=True).stdout
    options = set(re.findall(r"(?<![\w-])--?[A-Za-z][\w-]*", help_text))
    assert {"--output", "--stubs", "-W", "-w"} <= options
    assert {option for option in options if option not in text} == set()


def test_man_page_shows_exit_codes_outputs_types_and_a_line_of_each_warning(prefix):
    sections = man_sections(man_page_text(prefix))
    assert re.search(r"\b0 Written .* 1 With --check: .* 2 A usage error", sections["EXIT STATUS"])
    assert "replaced in one step" in sections["HOW OUTPUTS ARE WRITTEN"]
    assert "std::string_view str" in sections["TYPES"]
    help_text = subprocess.run([str(prefix / "bin/nibwell"), "--help"], capture_output=True,
                               text=True, check=True).stdout
    warnings = re.findall(r"^  -W([a-z-]+) ", help_text.split("\nWarnings:\n")[1], re.MULTILINE)
    # The man page shows the first line of each warning that the manual gives.
    lines = {}
    for line, name in re.findall(r"^(\S+: warning: .*\[-W([a-z-]+)\])$",
                                 (SOURCE_DIR / "docs/diagnostics.md").read_text(), re.MULTILINE):
        lines.setdefault(name, line)
    # The manual shows a line of each warning the program has.
    assert len(warnings) >= 10 and set(lines) == set(warnings)
    diagnostics = sections["DIAGNOSTICS"]
    for name in warnings:
        assert f" -W{name} " in diagnostics and lines[name] in diagnostics, name


def test_man_page_points_at_the_installed_manual(prefix):
    see_also = man_sections(man_page_text(prefix))["SEE ALSO"]
    assert "share/doc/nibwell" in see_also
    pages = re.findall(r"\((\w+\.md)\)", see_also)
    assert len(pages) >= 5
    assert [page for page in pages if not (prefix / "share/doc/nibwell" / page).is_file()] == []


# Completes the line $1 as bash would at its end: bash-completion loads the completion by the
# command's name from the directories of XDG_DATA_DIRS, as it does at the first <Tab>.
COMPLETE = r"""
source /usr/share/bash-completion/bash_completion
__load_completion nibwell || exit 3
line=$1
# The words as bash makes them: split at blanks and around "=", one of COMP_WORDBREAKS.
read -ra COMP_WORDS <<<"${line//=/ = }"
[[ $line == *[\ =] ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=$line
COMP_POINT=${#line}
_nibwell "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
"""


@pytest.fixture
def complete(prefix, tmp_path):
    """Returns the candidates for a command line, completed in a directory that holds a file
    and a directory."""
    (tmp_path / "shapes.h").touch()
    (tmp_path / "snippets").mkdir()
    env = {"PATH": os.environ["PATH"], "HOME": str(tmp_path),
           "XDG_DATA_DIRS": str(prefix / "share")}

    def run(arguments: str) -> set:
        line = f"{prefix}/bin/nibwell {arguments}"
        result = subprocess.run(["bash", "-c", COMPLETE, "bash", line], cwd=tmp_path, env=env,
                                capture_output=True, text=True, check=False)
        assert result.returncode == 0, result.stderr
        return set(result.stdout.split())

    return run


@pytest.mark.parametrize("arguments, candidates", [
    # Options, from the program's own --help.
    ("--st", {"--stubs", "--style"}),
    ("--style ", {"default", "sphinx"}),
    ("--no", {"--no-default-types"}),
    # Warning values: joined to -W, as the next word, and after "=", where bash replaces only
    # the name.
    ("-Wno-missing-t", {"-Wno-missing-type"}),
    ("-Wa", {"-Wall"}),
    ("-Werror=dup", {"duplicate-tag", "duplicate-param"}),
    ("-W no-error=early", {"early-class-end"}),
    ("-W text", {"text-dropped"}),
    # Files for the headers and the files of -o, -t and --stubs; directories alone for -e.
    ("", {"shapes.h", "snippets"}),
    ("-o ", {"shapes.h", "snippets"}),
    ("--types=", {"shapes.h", "snippets"}),
    ("--stubs ", {"shapes.h", "snippets"}),
    ("-e ", {"snippets"}),
    ("--examples=", {"snippets"}),
])
def test_completion(complete, arguments, candidates):
    assert complete(arguments) == candidates


def manual_warning_names() -> set:
    diagnostics = (SOURCE_DIR / "docs" / "diagnostics.md").read_text()
    return set(re.findall(r"^\| `([a-z-]+)` \|", diagnostics, flags=re.MULTILINE))


def test_completion_knows_every_warning_of_the_manual(complete):
    names = manual_warning_names()
    assert len(names) >= 10
    assert complete("-Wno-") == {f"-Wno-{name}" for name in names} | {
        f"-Wno-error={name}" for name in names}
