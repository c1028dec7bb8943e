"""How the command writes its outputs when more than the output itself is at stake: a file behind
a descriptor path, a run that a signal ends, appends that run at once, the owner of a file."""

import fcntl
import os
import signal
import struct
import subprocess
import termios
import time

import pytest

from test_command import PROGRAM, run

TIMEOUT = 120
GOOD_HEADER = "/*!\n * @function{f}\n */\nvoid f();\n"
GOOD_DIRECTIVE = b'%feature("docstring")\nf\n"f()\\n"\n;'


def write_good_header(directory):
    (directory / "good.h").write_text(GOOD_HEADER)


@pytest.fixture
def big(workspace):
    """A header whose interface text and stub are each several times the 64 KiB that a pipe or
    a write buffer holds, and its interface text."""
    (workspace / "big.h").write_text("".join(
        f"/*!\n * @function{{f{i}}}\n * @brief {'y' * 2000}\n */\n" for i in range(100)))
    result = run("big.h", cwd=workspace, text=False, timeout=TIMEOUT)
    assert result.returncode == 0 and len(result.stdout) > 3 << 16
    return result.stdout


@pytest.mark.parametrize("path, stream", [
    ("/dev/stdout", "stdout"),
    ("/dev/stderr", "stderr"),
    ("/dev/fd/{fd}", None),
    ("/proc/self/fd/{fd}", None),
])
def test_a_descriptor_path_writes_through_the_descriptor(workspace, path, stream):
    # `nibwell -o /dev/stdout good.h >> build.log` adds to the log, which stays the same file.
    write_good_header(workspace)
    log = workspace / "build.log"
    log.write_bytes(b"log line\n")
    inode = log.stat().st_ino
    with open(log, "ab") as appended:
        redirect = {stream: appended} if stream else {"pass_fds": (appended.fileno(),)}
        result = subprocess.run([PROGRAM, "-o", path.format(fd=appended.fileno()), "good.h"],
                                cwd=workspace, timeout=TIMEOUT, check=False,
                                **{"stdout": subprocess.PIPE, "stderr": subprocess.PIPE,
                                   **redirect})
    assert result.returncode == 0
    assert log.read_bytes() == b"log line\n" + GOOD_DIRECTIVE
    assert log.stat().st_ino == inode


def test_a_descriptor_path_to_an_input_is_refused(workspace):
    # `nibwell -o /dev/stdout good.h >> good.h`
    write_good_header(workspace)
    with open(workspace / "good.h", "ab") as header:
        result = subprocess.run([PROGRAM, "-o", "/dev/stdout", "good.h"], cwd=workspace,
                                stdout=header, stderr=subprocess.PIPE, text=True,
                                timeout=TIMEOUT, check=False)
    assert result.returncode == 2
    assert result.stderr == "nibwell: error: /dev/stdout: is the same file as the input good.h\n"
    assert (workspace / "good.h").read_text() == GOOD_HEADER


class BlockedRun:
    """A run whose stub goes to a FIFO that is never read: once the pipe is full, the run waits
    with its whole interface text written, and has not finished the output. `options` go to
    Popen."""

    def __init__(self, directory, *arguments, **options):
        fifo = directory / "stub.fifo"
        os.mkfifo(fifo)
        self.reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        self.process = subprocess.Popen([PROGRAM, "--stubs", "stub.fifo", *arguments],
                                        cwd=directory, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, **options)
        capacity = fcntl.fcntl(self.reader, fcntl.F_GETPIPE_SZ)
        deadline = time.monotonic() + TIMEOUT
        while self.queued() < capacity:
            assert self.process.poll() is None and time.monotonic() < deadline
            time.sleep(0.01)

    def queued(self):
        return struct.unpack("i", fcntl.ioctl(self.reader, termios.FIONREAD, b"\0" * 4))[0]

    def end(self, number):
        """Sends the signal and returns the run's exit status."""
        self.process.send_signal(number)
        try:
            return self.process.wait(TIMEOUT)
        finally:
            os.close(self.reader)


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGKILL],
                         ids=lambda number: signal.Signals(number).name)
@pytest.mark.parametrize("mode", [[], ["--append"]], ids=["replace", "append"])
def test_a_run_ended_by_a_signal_leaves_the_output_as_it_was(workspace, big, number, mode):
    (workspace / "out.i").write_bytes(b"old")
    blocked = BlockedRun(workspace, *mode, "-o", "out.i", "big.h")
    assert blocked.end(number) == -number
    assert (workspace / "out.i").read_bytes() == b"old"
    # Nothing hidden is left beside it.
    assert sorted(os.listdir(workspace)) == ["big.h", "out.i", "stub.fifo"]


def test_an_append_that_a_signal_ends_removes_the_file_it_created(workspace, big):
    blocked = BlockedRun(workspace, "--append", "-o", "out.i", "big.h")
    assert blocked.end(signal.SIGTERM) == -signal.SIGTERM
    assert sorted(os.listdir(workspace)) == ["big.h", "stub.fifo"]


def test_appends_at_once_each_add_their_whole_text(workspace, big):
    (workspace / "out.i").write_bytes(b"old")
    runs = [subprocess.Popen([PROGRAM, "--append", "-o", "out.i", "big.h"], cwd=workspace)
            for _ in range(6)]
    assert [process.wait(TIMEOUT) for process in runs] == [0] * 6
    assert (workspace / "out.i").read_bytes() == b"old" + big * 6


def test_an_append_waits_for_one_in_progress_and_keeps_what_it_leaves(workspace, big):
    write_good_header(workspace)
    (workspace / "out.i").write_bytes(b"old")
    blocked = BlockedRun(workspace, "--append", "-o", "out.i", "big.h")
    waiting = subprocess.Popen([PROGRAM, "--append", "-o", "out.i", "good.h"], cwd=workspace)
    time.sleep(1)
    assert waiting.poll() is None, "the second append did not wait for the lock"
    assert blocked.end(signal.SIGKILL) == -signal.SIGKILL
    assert waiting.wait(TIMEOUT) == 0
    assert (workspace / "out.i").read_bytes() == b"old" + GOOD_DIRECTIVE


@pytest.mark.skipif(os.geteuid() != 0, reason="only root can give a file to another user")
@pytest.mark.parametrize("mode", [[], ["--append"]], ids=["replace", "append"])
def test_the_output_keeps_its_owner_and_mode(workspace, mode):
    write_good_header(workspace)
    out = workspace / "out.i"
    out.write_bytes(b"old")
    os.chown(out, 65534, 65534)
    out.chmod(0o640)
    assert run(*mode, "-o", out, "good.h", cwd=workspace, timeout=TIMEOUT).returncode == 0
    assert out.read_bytes() == (b"old" if mode else b"") + GOOD_DIRECTIVE
    status = out.stat()
    assert (status.st_uid, status.st_gid, status.st_mode & 0o7777) == (65534, 65534, 0o640)
