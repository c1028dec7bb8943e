"""Fixtures shared by the command's tests."""

import shutil
import tempfile
from pathlib import Path

import pytest


@pytest.fixture
def workspace():
    """A directory of the test's own, which an unprivileged user may also enter and write to:
    pytest's own temporary directories are closed to other users."""
    path = Path(tempfile.mkdtemp())
    path.chmod(0o777)
    yield path
    shutil.rmtree(path)
