"""Python errors at the edge: unreadable headers and failed writes."""

import errno
import io
import os
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time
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


# The library's path writes, in a fresh interpreter whose file size limit stops the write past
# 4 KiB: as a full disk would (SIGXFSZ ignored, the write fails), or as a signal that ends the
# program mid-write (SIGXFSZ at its default action). An append is no exception.
@pytest.mark.parametrize("mode", [0, 1], ids=["append", "replace"])
@pytest.mark.parametrize("action", ["SIG_IGN", "SIG_DFL"], ids=["write fails", "signal ends it"])
def test_a_failed_write_leaves_the_file_as_it_was(tmp_path, mode, action):
    out = tmp_path / "out.i"
    out.write_bytes(b"old")
    code = (
        "import resource, signal, nibwell\n"
        f"signal.signal(signal.SIGXFSZ, signal.{action})\n"
        "resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))\n"
        "try:\n"
        f"    nibwell.writeTextToFile({str(out)!r}, 'x' * 10000, {mode})\n"
        "except OSError as error:\n"
        "    print(error.strerror, error.filename)\n"
    )
    result = run_python(code, env=dict(os.environ), cwd=tmp_path)
    if action == "SIG_IGN":
        assert result.stdout == f"File too large {out}\n", result.stderr
    else:
        assert result.returncode == -signal.SIGXFSZ, result.stderr
    assert out.read_bytes() == b"old"
    assert os.listdir(tmp_path) == ["out.i"]


def test_a_write_to_dev_stdout_goes_through_the_descriptor(tmp_path):
    # In a process whose standard output is appended to a log, the log gets the text after its
    # own lines and stays the same file.
    log = tmp_path / "build.log"
    log.write_bytes(b"log line\n")
    inode = log.stat().st_ino
    code = "import nibwell\nnibwell.writeTextToFile('/dev/stdout', 'text', 1)\n"
    with open(log, "ab") as appended:
        subprocess.run([sys.executable, "-c", code], stdout=appended, env=dict(os.environ),
                       check=True)
    assert log.read_bytes() == b"log line\ntext"
    assert log.stat().st_ino == inode


def test_commands_in_a_thread_leave_the_mode_of_other_new_files_alone(tmp_path):
    # The umask is the process's: a command must never change it, even for a moment, while
    # other threads create files.
    header = tmp_path / "good.h"
    header.write_text("/*!\n * @function{f}\n */\n")
    out = tmp_path / "out.i"
    stop = threading.Event()

    def run_commands():
        while not stop.is_set():
            assert nibwell.runNibwellCommand(["-o", str(out), str(header)])[0] == 0
            out.unlink()

    previous = os.umask(0o022)
    thread = threading.Thread(target=run_commands)
    thread.start()
    modes = set()
    try:
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            descriptor = os.open(tmp_path / "new", os.O_CREAT | os.O_EXCL | os.O_WRONLY, 0o666)
            modes.add(stat.S_IMODE(os.fstat(descriptor).st_mode))
            os.close(descriptor)
            os.unlink(tmp_path / "new")
    finally:
        stop.set()
        thread.join()
        os.umask(previous)
    assert modes == {0o644}


class CountingFile(io.RawIOBase):
    """A binary file whose write() keeps at most `take` bytes and returns what `answer` says."""

    def __init__(self, take, answer):
        self.data, self.take, self.answer = b"", take, answer

    def writable(self):
        return True

    def write(self, data):
        taken = bytes(data[:self.take])
        self.data += taken
        return self.answer(taken)


class AnsweringTextFile(io.TextIOBase):
    def __init__(self, answer):
        self.answer = answer

    def write(self, text):
        return self.answer(text)


@pytest.mark.parametrize("file, error_type", [
    (CountingFile(1 << 20, lambda taken: "all"), TypeError),
    (CountingFile(1 << 20, lambda taken: float(len(taken))), TypeError),
    (CountingFile(1 << 20, lambda taken: -1), ValueError),
    (CountingFile(0, lambda taken: None), BlockingIOError),
    (AnsweringTextFile(lambda text: None), TypeError),
], ids=["str", "float", "negative", "None from a raw file", "None from a text file"])
def test_a_write_that_does_not_say_how_much_it_took_raises(shapes, file, error_type):
    with pytest.raises(error_type):
        shapes.writeSwigDocString(file)


def test_a_file_that_takes_a_few_bytes_at_a_time_gets_them_all(shapes, expected_text):
    file = CountingFile(7, len)
    shapes.writeSwigDocString(file)
    assert file.data == expected_text.encode()
