"""The stub the example build writes type-checks, and matches the module SWIG built."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

ALLOWLIST = Path(__file__).with_name("stubtest_allowlist.txt")


@pytest.fixture(scope="module")
def stub_dir():
    """The directory of the module, where the build wrote the stub beside it."""
    import geometry

    directory = Path(geometry.__file__).parent
    assert (directory / "geometry.pyi").is_file()
    return directory


def test_stub_passes_mypy_strict(stub_dir):
    result = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                             "--cache-dir", os.devnull, stub_dir / "geometry.pyi"],
                            capture_output=True, text=True, check=False)
    assert result.returncode == 0, result.stdout


def test_stub_matches_the_module_swig_built(stub_dir):
    environment = dict(os.environ, MYPYPATH=str(stub_dir))
    result = subprocess.run([sys.executable, "-m", "mypy.stubtest", "geometry",
                             "--allowlist", ALLOWLIST],
                            capture_output=True, text=True, env=environment, cwd=stub_dir,
                            check=False)
    assert result.returncode == 0, result.stdout + result.stderr
