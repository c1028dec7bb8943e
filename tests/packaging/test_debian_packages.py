"""cpack -G DEB: the Debian packages of this build tree pass lintian, and the program unpacked
from them runs on the library unpacked beside it."""

import os
import subprocess
from pathlib import Path

import pytest

BUILD_DIR = Path(os.environ["NIBWELL_BUILD_DIR"])
SOURCE_DIR = Path(os.environ["NIBWELL_SOURCE_DIR"])
PROGRAM = os.environ["NIBWELL_PROGRAM"]
VERSION = os.environ["NIBWELL_VERSION"]
CPACK = os.environ["NIBWELL_CPACK"]
EXAMPLE = SOURCE_DIR / "examples"


def run(*command, **options) -> subprocess.CompletedProcess:
    return subprocess.run([str(part) for part in command], capture_output=True, text=True,
                          check=True, **options)


@pytest.fixture(scope="module")
def packages(tmp_path_factory) -> dict:
    """The packages that cpack makes, by package name."""
    output = tmp_path_factory.mktemp("packages")
    run(CPACK, "-G", "DEB", "-B", output, "--config", BUILD_DIR / "CPackConfig.cmake")
    return {deb.name.split("_")[0]: deb for deb in output.glob("*.deb")}


def field(deb: Path, name: str) -> str:
    return run("dpkg-deb", "--field", deb, name).stdout.strip()


def test_library_development_files_and_program_are_packages_of_this_version(packages):
    assert set(packages) == {"libnibwell0", "libnibwell-dev", "nibwell"}
    assert {field(deb, "Version") for deb in packages.values()} == {VERSION}
    # The program needs this very build of the library, the CMake package the program too.
    library = f"libnibwell0 (= {VERSION})"
    assert library in field(packages["nibwell"], "Depends").split(", ")
    assert {library, f"nibwell (= {VERSION})"} <= set(
        field(packages["libnibwell-dev"], "Depends").split(", "))


def test_lintian_accepts_the_packages(packages):
    result = subprocess.run(["lintian", "--fail-on", "error,warning", *packages.values()],
                            capture_output=True, text=True, check=False)
    assert result.returncode == 0, result.stdout + result.stderr


def test_program_package_carries_the_manual(packages):
    contents = run("dpkg-deb", "--contents", packages["nibwell"]).stdout
    shipped = {line.split()[-1].removeprefix("./usr/share/doc/nibwell/")
               for line in contents.splitlines() if "/usr/share/doc/nibwell/" in line}
    manual = {path.name for path in (SOURCE_DIR / "docs").iterdir()}
    assert manual <= shipped and {"copyright", "changelog.gz"} <= shipped


def test_changelog_has_an_entry_for_this_version():
    changelog = SOURCE_DIR / "packaging" / "changelog"
    assert run("dpkg-parsechangelog", "-l", changelog, "-S", "Version").stdout.strip() == VERSION


def test_unpacked_program_runs_on_the_unpacked_library(packages, tmp_path):
    root = tmp_path / "root"
    for deb in packages.values():
        run("dpkg-deb", "--extract", deb, root)
    program = root / "usr" / "bin" / "nibwell"
    clean = {"PATH": os.environ["PATH"]}
    assert run(program, "--version", env=clean).stdout == f"nibwell {VERSION}\n"
    loaded = [line.split("=>")[1].split()[0] for line in run("ldd", program, env=clean).stdout
              .splitlines() if "libnibwell" in line]
    assert len(loaded) == 1 and Path(loaded[0]).resolve().is_relative_to(root.resolve())

    arguments = ["-e", EXAMPLE / "snippets", "-t", EXAMPLE / "types.json",
                 EXAMPLE / "include" / "geometry.h"]
    unpacked = run(program, *arguments, env=clean).stdout
    assert "%feature(\"docstring\")\ngeometry::v1::Rectangle::area\n" in unpacked
    assert unpacked == run(PROGRAM, *arguments).stdout
