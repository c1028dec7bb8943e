"""Python errors at the edge: unreadable headers and failed writes."""

import errno
import os
import tempfile
from pathlib import Path

import pytest

import nibwell
from conftest import HEADER, run_python


def test_header_that_does_not_exist_or_is_a_directory(tmp_path):
    missing = tmp_path / "missing.h"
    with pytest.raises(FileNotFoundError) as error:
        nibwell.Nibwell(missing)
    assert error.value.filename == str(missing)
    with pytest.raises(IsADirectoryError) as error:
        nibwell.Nibwell(tmp_path, "")
    assert error.value.filename == str(tmp_path) and error.value.errno == errno.EISDIR


def test_header_without_read_permission():
    # Root may read anything, so the check runs as an unprivileged user then; that user must
    # reach the directory, which pytest's own temporary directories do not allow.
    with tempfile.TemporaryDirectory() as directory:
        os.chmod(directory, 0o755)
        header = os.path.join(directory, "secret.h")
        with open(header, "wb") as file:
            file.write(HEADER.read_bytes())
        os.chmod(header, 0)
        code = (
            "import nibwell\n"
            "try:\n"
            f"    nibwell.Nibwell({header!r})\n"
            "except OSError as error:\n"
            "    print(type(error).__name__, error.filename)\n"
        )
        result = run_python(code, env=dict(os.environ), cwd=Path("/"), as_user=True)
    assert result.stdout == f"PermissionError {header}\n", result.stderr


# Every write of the module, each given a path that cannot be written.
def write_set(shapes, path):
    shapes.writeSwigDocString(path)


def write_function(shapes, path):
    shapes.functions()[0].writeSwigDocString(path, 0)


def write_class(shapes, path):
    shapes.classes()[0].writeSwigDocString(path, 1)


def write_text(shapes, path):
    nibwell.writeTextToFile(path, "text", 0)


@pytest.mark.parametrize("write", [write_set, write_function, write_class, write_text])
@pytest.mark.parametrize("where, error_type", [
    ("missing-directory/out.i", FileNotFoundError),
    ("", IsADirectoryError),
])
def test_failed_write_raises_oserror_with_the_path(shapes, tmp_path, write, where, error_type):
    path = str(tmp_path / where) if where else str(tmp_path)
    with pytest.raises(error_type) as error:
        write(shapes, path)
    assert error.value.filename == path
    assert path in str(error.value)


def test_full_device_raises_oserror(shapes):
    if not os.path.exists("/dev/full"):
        pytest.skip("no /dev/full")
    with pytest.raises(OSError) as error:
        shapes.writeSwigDocString("/dev/full")
    assert error.value.filename == "/dev/full"


def test_a_set_with_nothing_to_write_does_not_fail(tmp_path):
    nibwell.Nibwell().writeSwigDocString(tmp_path / "missing-directory" / "out.i")
    assert not (tmp_path / "missing-directory").exists()


def test_stream_from_a_missing_file(tmp_path):
    with pytest.raises(FileNotFoundError):
        nibwell.InputStream.from_file(tmp_path / "missing.h")
