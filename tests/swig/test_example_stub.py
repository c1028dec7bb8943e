"""The stub the example build writes type-checks, and matches the module SWIG built."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

ALLOWLIST = Path(__file__).with_name("stubtest_allowlist.txt")
USAGE = Path(__file__).with_name("usage_defaults.py")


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


def run_stubtest(stub_dir):
    environment = dict(os.environ, MYPYPATH=str(stub_dir))
    return subprocess.run([sys.executable, "-m", "mypy.stubtest", "geometry",
                           "--allowlist", ALLOWLIST],
                          capture_output=True, text=True, env=environment, cwd=stub_dir,
                          check=False)


# The header leaves a free function and a method undocumented: the stub lists them from the code.
def test_stub_matches_the_module_swig_built(stub_dir):
    result = run_stubtest(stub_dir)
    assert result.returncode == 0, result.stdout + result.stderr


def test_stub_misses_no_name_of_the_module(stub_dir):
    result = run_stubtest(stub_dir)
    missing = sorted(line.split()[1] for line in result.stdout.splitlines()
                     if line.startswith("error:"))
    assert missing == [], result.stdout


def test_script_with_defaults_and_undocumented_names_type_checks_and_runs(stub_dir):
    environment = dict(os.environ, MYPYPATH=str(stub_dir))
    result = subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                             "--cache-dir", os.devnull, USAGE],
                            capture_output=True, text=True, env=environment, check=False)
    assert result.returncode == 0, result.stdout
    ran = subprocess.run([sys.executable, USAGE], capture_output=True, text=True, check=True)
    assert ran.stdout == "2.0 x 3.0 2.000 x 3.000 2.0 4.0\n"
