"""cmake --install: the package lands where Python finds it, loads its own library copy and has
the program's version."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

from conftest import HEADER, run_python

BUILD_DIR = os.environ.get("NIBWELL_BUILD_DIR", "")
PROGRAM = os.environ.get("NIBWELL_PROGRAM", "")
INSTALL_DIR = os.environ.get("NIBWELL_PYTHON_INSTALL_DIR", "")
PREFIX = os.environ.get("NIBWELL_INSTALL_PREFIX", "")

# An absolute install directory would put the package outside the test's prefix.
pytestmark = pytest.mark.skipif(not (BUILD_DIR and INSTALL_DIR) or os.path.isabs(INSTALL_DIR),
                                reason="needs the build directory and a relative install dir")

# Which nibwell and which libnibwell the interpreter loaded, whether the set reads, and the
# package's version.
PROBE = (
    "import nibwell\n"
    "maps = [line.split()[-1] for line in open('/proc/self/maps') if 'libnibwell' in line]\n"
    f"documented = nibwell.Nibwell({str(HEADER)!r})\n"
    "print(nibwell.__file__, maps[0], len(documented.functions()), nibwell.__version__)\n"
)


def test_installed_package_is_self_contained(tmp_path):
    prefix = tmp_path / "prefix"
    subprocess.run(["cmake", "--install", BUILD_DIR, "--component", "python",
                    "--prefix", str(prefix)], check=True, capture_output=True)
    package = prefix / INSTALL_DIR / "nibwell"
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "PYTHONPATH": str(package.parent)}
    result = run_python(PROBE, env=env, cwd=elsewhere)
    assert result.returncode == 0, result.stderr
    module, library, count, version = result.stdout.split()
    assert Path(module).parent == package
    # Loaded through $ORIGIN from the package, not from the build tree.
    assert Path(library).parent == package and count == "2"
    program = subprocess.run([PROGRAM, "--version"], capture_output=True, text=True, check=True)
    assert program.stdout == f"nibwell {version}\n"


def test_default_install_dir_is_on_the_system_python_path():
    if PREFIX not in ("/usr/local", "/usr"):
        pytest.skip("not a prefix of the system's Python")
    path = subprocess.run(["/usr/bin/python3", "-c", "import sys; print('\\n'.join(sys.path))"],
                          capture_output=True, text=True, check=True).stdout.split()
    assert os.path.join(PREFIX, INSTALL_DIR) in path
