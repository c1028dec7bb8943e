"""Fixtures of the Python package tests: the realistic header and its expected interface file."""

import os
import subprocess
import sys
from pathlib import Path
from typing import Dict, List

import pytest

DATA_DIR = Path(__file__).resolve().parent.parent / "data" / "realistic"
HEADER = DATA_DIR / "shapes.h"
EXPECTED = DATA_DIR / "shapes.i"
# The tables the expected interface file was made with.
FUNCTION_TYPES = {"double": "float", "std::string": "str", "void": "None"}
PARAMETER_TYPES = {"double": "float"}


@pytest.fixture
def shapes():
    import nibwell

    return nibwell.Nibwell(HEADER, DATA_DIR, FUNCTION_TYPES, PARAMETER_TYPES)


@pytest.fixture
def expected_text() -> str:
    return EXPECTED.read_bytes().decode()


def run_python(code: str, *, env: Dict[str, str], cwd: Path, as_user: bool = False,
               python: str = sys.executable) -> subprocess.CompletedProcess:
    """Runs code in a fresh interpreter; as_user drops root to nobody, for whom file modes hold."""
    command: List[str] = [python, "-c", code]
    if as_user and os.geteuid() == 0:
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", *command]
    return subprocess.run(command, env=env, cwd=cwd, capture_output=True, text=True, check=False)
