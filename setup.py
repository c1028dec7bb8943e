"""Builds the extension nibwell._nibwell with the project's own CMake build.

The metadata is in pyproject.toml; the version is project()'s in CMakeLists.txt. CMake builds
the library, the command and the extension, and installs the package's generated files (the
extension, the library it loads through $ORIGIN and _version.py) into a staging directory,
from which they are copied into the wheel. The CMake build directory lives under
NIBWELL_PIP_BUILD_DIR (default build/pip in the checkout) and is kept, so that building again
only rebuilds what changed.
"""

import importlib.util
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent
BUILD_BASE = Path(os.environ.get("NIBWELL_PIP_BUILD_DIR", ROOT / "build" / "pip")).resolve()
BUILD_BASE.mkdir(parents=True, exist_ok=True)


def check_wheel_builder() -> None:
    """Setuptools before 70.1, Debian 12's among them, builds wheels with the separate package
    wheel, which pip without build isolation does not install: say what to do, rather than
    setuptools' "invalid command 'bdist_wheel'"."""
    if not {"bdist_wheel", "dist_info"} & set(sys.argv):
        return
    if any(importlib.util.find_spec(name) for name in ("wheel", "setuptools.command.bdist_wheel")):
        return
    sys.exit(
        "nibwell: building needs the package 'wheel', which this Python lacks. Make the venv with\n"
        "  python3 -m venv --system-site-packages VENV\n"
        "so that it sees Debian's python3-wheel (and pip uses it: nothing is downloaded).")


def project_version() -> str:
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(\s*Nibwell\s+VERSION\s+([0-9.]+)", text)
    if match is None:
        raise RuntimeError("no project version in CMakeLists.txt")
    return match.group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        cmake_build = BUILD_BASE / "cmake"
        stage = BUILD_BASE / "stage"
        configure = [
            "cmake",
            "-S", str(ROOT),
            "-B", str(cmake_build),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DNIBWELL_BUILD_TESTS=OFF",
            "-DNIBWELL_BUILD_EXAMPLE=OFF",
            "-DNIBWELL_BUILD_PYTHON=ON",
            f"-DPython_EXECUTABLE={sys.executable}",
            "-DNIBWELL_PYTHON_INSTALL_DIR:STRING=site-packages",
        ]
        if shutil.which("ninja") and not (cmake_build / "CMakeCache.txt").exists():
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 1))
        subprocess.run(
            ["cmake", "--build", str(cmake_build), "--target", "_nibwell", "-j", jobs], check=True
        )
        shutil.rmtree(stage, ignore_errors=True)
        subprocess.run(
            ["cmake", "--install", str(cmake_build), "--component", "python",
             "--prefix", str(stage)],
            check=True,
        )
        destination = Path(self.get_ext_fullpath(ext.name)).parent
        destination.mkdir(parents=True, exist_ok=True)
        # What the source tree lacks: the compiled files and the configured _version.py. The
        # other .py, .pyi and py.typed files come from the source tree.
        sources = ROOT / "python" / "nibwell"
        for built in (stage / "site-packages" / "nibwell").iterdir():
            if not (sources / built.name).exists():
                shutil.copy2(built, destination / built.name)


check_wheel_builder()
setup(
    version=project_version(),
    ext_modules=[Extension("nibwell._nibwell", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={
        "build": {"build_base": str(BUILD_BASE / "setuptools")},
        "egg_info": {"egg_base": str(BUILD_BASE)},
    },
)
