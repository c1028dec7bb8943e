"""Long reads, renders and writes leave the interpreter to other threads while they run."""

import errno
import os
import subprocess
import sys
import threading
import time

import pytest

import nibwell
from conftest import HEADER

TYPES = {"double": "float"}
# Every hundredth function lacks the type line of its second parameter, for a warning each.
WARNED_EVERY = 100
# Holding the GIL, a call lets the heartbeat tick at most once at either edge; a few more ticks
# show that it ran during the call, even on a loaded machine where it wakes late.
MIN_TICKS = 5


def documented_header(count):
    """A header of count documented functions, and the lines that must be warned about."""
    lines, warned_lines = [], []
    for index in range(count):
        typed = index % WARNED_EVERY != 0
        if not typed:
            warned_lines.append(len(lines) + 6)
        lines += ["/*!",
                  f" * @function{{compute{index}}} @type{{double}}",
                  f" * @brief Computes value {index} from two inputs, at a realistic length.",
                  " * @param x The first input, in metres.",
                  " * @type{double}",
                  " * @param y The second input, in seconds.",
                  *([" * @type{double}"] if typed else []),
                  " * @return The computed value.",
                  " */",
                  f"double compute{index}(double x, double y);",
                  ""]
    return "\n".join(lines) + "\n", warned_lines


@pytest.fixture(scope="module")
def big_header(tmp_path_factory):
    """A header of a few MB (20,000 functions) and the lines of its warnings."""
    text, warned_lines = documented_header(20_000)
    path = tmp_path_factory.mktemp("big") / "big.h"
    path.write_text(text)
    return path, warned_lines


@pytest.fixture(scope="module")
def big_set(big_header):
    return nibwell.Nibwell(big_header[0], "", TYPES, TYPES)


class Heartbeat:
    """A thread that counts a tick every millisecond that it gets to run Python."""

    def __init__(self):
        self.ticks = 0
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._beat, daemon=True)

    def _beat(self):
        while not self._stop.wait(0.001):
            self.ticks += 1

    def __enter__(self):
        self._thread.start()
        while self.ticks == 0:
            time.sleep(0.001)
        return self

    def __exit__(self, *error):
        self._stop.set()
        self._thread.join()


OPERATIONS = {
    "read": lambda header, docs, out: nibwell.Nibwell(header, "", TYPES, TYPES),
    "render": lambda header, docs, out: docs.swigDocString(),
    "write to a path": lambda header, docs, out: docs.writeSwigDocString(out),
    "command": lambda header, docs, out: nibwell.runNibwellCommand(["-o", str(out), str(header)]),
}


@pytest.mark.parametrize("operation", OPERATIONS.values(), ids=OPERATIONS.keys())
def test_heartbeat_ticks_while_a_big_header_is_handled(big_header, big_set, tmp_path, operation):
    with Heartbeat() as heartbeat:
        before = heartbeat.ticks
        operation(big_header[0], big_set, tmp_path / "out.i")
        ticks = heartbeat.ticks - before
    assert ticks >= MIN_TICKS


def test_readers_in_two_threads_each_get_their_own_warnings_in_order(big_header):
    header, warned_lines = big_header
    results = {}

    def read(name):
        found = []
        results[name] = (nibwell.Nibwell(header, "", TYPES, TYPES, found), found)

    names = ("first", "second")
    threads = [threading.Thread(target=read, args=(name,)) for name in names]
    # The heartbeat contends for the GIL that every warning's append takes back.
    with Heartbeat():
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    alone = nibwell.Nibwell(header, "", TYPES, TYPES)
    for name in names:
        docs, found = results[name]
        assert docs == alone
        assert [(d.line, d.name) for d in found] == [(line, "missing-type")
                                                     for line in warned_lines]


# Python's debug allocator stops the interpreter when an object is made without the GIL: here,
# a warning appended, or the OSError of a failed write made, while the library runs without it.
GIL_CHECKED = """
import sys
import nibwell
header, unwritable = sys.argv[1:]
found = []
nibwell.Nibwell(header, "", {"double": "float"}, {"double": "float"}, found)
try:
    nibwell.writeTextToFile(unwritable, "text", 1)
except OSError as error:
    print(len(found), error.errno)
"""


def test_python_objects_are_made_only_with_the_gil(big_header, tmp_path):
    header, warned_lines = big_header
    run = subprocess.run([sys.executable, "-c", GIL_CHECKED, str(header),
                          str(tmp_path / "missing" / "out.i")],
                         env={**os.environ, "PYTHONMALLOC": "debug"}, capture_output=True,
                         text=True, timeout=120, check=False)
    assert (run.returncode, run.stderr) == (0, "")
    assert run.stdout == f"{len(warned_lines)} {errno.ENOENT}\n"


# The command in a daemon thread waits for a reader of the FIFO; meanwhile the main thread
# goes on running Python, then reads the FIFO, which lets the command finish.
FIFO_READER = """
import sys, threading, time
import nibwell
fifo, header = sys.argv[1:]
result = []
command = threading.Thread(
    target=lambda: result.append(nibwell.runNibwellCommand(["-o", fifo, header])), daemon=True)
command.start()
deadline = time.monotonic() + 0.5
while time.monotonic() < deadline:
    time.sleep(0.01)
with open(fifo, "rb") as reader:
    sys.stdout.buffer.write(reader.read())
command.join()
sys.exit(result[0][0])
"""


def test_command_writing_to_an_unread_fifo_leaves_the_interpreter_running(tmp_path):
    fifo = tmp_path / "out.i"
    os.mkfifo(fifo)
    try:
        run = subprocess.run([sys.executable, "-c", FIFO_READER, str(fifo), str(HEADER)],
                             capture_output=True, timeout=60, check=False)
    except subprocess.TimeoutExpired:
        pytest.fail("the interpreter froze while the command waited for the FIFO's reader")
    assert (run.returncode, run.stdout) == (0, nibwell.runNibwellCommand([str(HEADER)])[1])
