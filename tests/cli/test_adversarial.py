"""The promises of the command under attack: closed descriptors, outputs that fail late, other
writers that race a run, links swapped during a run, FIFOs where headers are looked for, and
comments made to be slow or to break the module's source.

One table of rows: what the run starts from, its arguments, and the check of its result. What
it starts from is a header's text (put in h.h) or a function that makes the files; a function
that must hold the run at a known point runs the command itself and returns the finished run,
and the row's arguments are then None."""

import os
import resource
import shutil
import subprocess
import threading
import time

import pytest

from test_command import PROGRAM, run
from test_output_safety import GOOD_DIRECTIVE, TIMEOUT, BlockedRun, write_good_header

# No declaration follows the comment: one warning.
WARN_HEADER = b"/*!\n * @function{f}\n */\n"
WARN_DIRECTIVE = b'%feature("docstring")\nf\n"f()\\n"\n;'


def files(header, **named):
    """Puts `header` in h.h and each named file (its name with "_" for ".") beside it."""
    def make(directory):
        (directory / "h.h").write_bytes(header)
        for name, content in named.items():
            (directory / name.replace("_", ".")).write_bytes(content)
    return make


def first_lines(stderr):
    """The first line of each message: a warning may be followed by lines that show where it
    points."""
    return [line for line in stderr.splitlines() if line.startswith((b"h.h:", b"nibwell:"))]


def finished(process, stdout=b"", stderr=b""):
    return subprocess.CompletedProcess(process.args, process.returncode, stdout, stderr)


# --- Runs held at a known point ----------------------------------------------------------------

def big_header(directory):
    """A header whose stub fills a pipe several times over: a run writing it to a FIFO nobody
    reads waits there, its interface file open and not yet final."""
    (directory / "big.h").write_text("".join(
        f"/*!\n * @function{{f{i}}}\n * @brief {'y' * 2000}\n */\n" for i in range(100)))


def replace_out_i(directory):
    """Another writer puts its own file at out.i, as an editor or a build step does."""
    (directory / "theirs").write_bytes(b"theirs")
    os.rename(directory / "theirs", directory / "out.i")


def drain(blocked):
    """Reads the stub FIFO until the held run ends."""
    while blocked.process.poll() is None:
        try:
            os.read(blocked.reader, 1 << 16)
        except BlockingIOError:
            time.sleep(0.01)
    os.close(blocked.reader)
    return blocked.process.wait(TIMEOUT)


def append_ended_by_a_signal_after_a_replace(directory):
    big_header(directory)
    blocked = BlockedRun(directory, "--append", "-o", "out.i", "big.h")
    replace_out_i(directory)
    blocked.end(15)
    return finished(blocked.process)


def append_failing_after_a_replace(directory):
    # The stub's reader goes: with SIGPIPE ignored, as Python leaves it, the write fails.
    big_header(directory)
    blocked = BlockedRun(directory, "--append", "-o", "out.i", "big.h", restore_signals=False)
    replace_out_i(directory)
    os.close(blocked.reader)
    blocked.process.wait(TIMEOUT)
    return finished(blocked.process)


def plain_write_during_an_append(directory):
    big_header(directory)
    write_good_header(directory)
    (directory / "out.i").write_bytes(b"old")
    blocked = BlockedRun(directory, "--append", "-o", "out.i", "big.h")
    assert run("-o", "out.i", "good.h", cwd=directory, timeout=TIMEOUT).returncode == 0
    drain(blocked)
    return finished(blocked.process)


def example_links_swapped_during_runs(directory):
    # Each link flips between an example inside the directory and a secret outside it while
    # the runs read them: whenever a run looks, the secret must not show.
    examples = directory / "ex"
    examples.mkdir()
    (directory / "secret.txt").write_bytes(b"SECRET\n")
    (examples / "inside.py").write_bytes(b"print(1)\n")
    links = [examples / f"l{i}" for i in range(300)]
    (examples / "h.h").write_text("".join(
        f"/*!\n * @function{{f{i}}}\n * @PythonExample{{{link.name}}}\n */\nvoid f{i}();\n"
        for i, link in enumerate(links)))
    for link in links:
        link.symlink_to("inside.py")
    done = threading.Event()

    def flip():
        target = "../secret.txt"
        while not done.is_set():
            for link in links:
                (examples / "swap").symlink_to(target)
                os.rename(examples / "swap", link)
            target = "inside.py" if target == "../secret.txt" else "../secret.txt"

    flipper = threading.Thread(target=flip)
    flipper.start()
    try:
        runs = [run("-w", "ex/h.h", cwd=directory, text=False, timeout=TIMEOUT)
                for _ in range(20)]
    finally:
        done.set()
        flipper.join()
    return subprocess.CompletedProcess([], max(each.returncode for each in runs),
                                       b"".join(each.stdout for each in runs), b"")


def with_standard_output(path, *arguments):
    """Runs with standard output appending to `path` (relative to the run's directory), after
    making f.i, build.log and h.h: a text larger than any write buffer, and a warning."""
    def start(directory):
        big_header(directory)
        header = (directory / "big.h").read_bytes() + WARN_HEADER
        files(header, f_i=b"old", build_log=b"log\n")(directory)
        with open(directory / path, "ab") as stdout:
            process = subprocess.run([PROGRAM, *arguments], cwd=directory, stdout=stdout,
                                     stderr=subprocess.PIPE, timeout=TIMEOUT, check=False)
        return finished(process, stderr=process.stderr)
    return start


def with_standard_error_closed(directory):
    files(WARN_HEADER)(directory)
    return run("-o", "out.i", "h.h", cwd=directory, text=False, timeout=TIMEOUT,
               preexec_fn=lambda: os.close(2))


def fifo_in_a_directory(directory):
    (directory / "inc").mkdir()
    (directory / "inc/a.h").write_bytes(WARN_HEADER)
    os.mkfifo(directory / "inc/pipe.h")


def parameters(names):
    return (b"/*!\n * @function{f}\n"
            + b"".join(b" * @param " + name.encode() + b" x\n" for name in names) + b" */\n")


# --- Checks --------------------------------------------------------------------------------

def exits(code, **named):
    """The run exits with `code`, and each named file (its name with "_" for ".") holds these
    bytes."""
    def check(result, directory):
        assert result.returncode == code, result.stderr
        for name, content in named.items():
            assert (directory / name.replace("_", ".")).read_bytes() == content, name
    return check


def theirs_kept(result, directory):
    assert result.returncode != 0
    assert sorted(os.listdir(directory)) == ["big.h", "out.i", "stub.fifo"]
    assert (directory / "out.i").read_bytes() == b"theirs"


def replacement_kept(result, directory):
    assert result.returncode == 2
    assert (directory / "out.i").read_bytes() == GOOD_DIRECTIVE


def no_secret(result, directory):
    assert result.returncode == 0
    assert b"print(1)" in result.stdout
    assert b"SECRET" not in result.stdout


def fifo_refused(result, directory):
    assert result.returncode == 2
    assert first_lines(result.stderr) == [b"nibwell: error: inc/pipe.h: is not a regular file"]


def within(seconds):
    """The run ends well, within `seconds` of processor time: unlike the time on the clock,
    that does not grow when other work shares the machine."""
    def check(result, directory):
        assert result.returncode == 0
        assert result.processor_time < seconds
    return check


def escapes_kept(result, directory):
    assert result.returncode == 0
    assert first_lines(result.stderr) == [
        b"h.h:3:16: warning: this comment holds the escape '\\xff', which stands for a NUL or a "
        b"byte that is not UTF-8: it is written as its characters [-Wescaped-bytes]"]
    interface = (directory / "out.i").read_bytes()
    assert b'"    byte \\\\xff and \\\\0, \\xc3\\xa9 and \\\\xc3\\\\x28"' in interface
    stub = (directory / "s.pyi").read_text("utf-8")
    assert "byte \\\\xff and \\\\0, \\\\xc3\\\\xa9 and \\\\xc3\\\\x28" in stub
    compile(stub, "s.pyi", "exec")
    if shutil.which("swig"):
        # The module's source as SWIG writes it: UTF-8 without a NUL, so Python compiles it.
        (directory / "m.i").write_text('%module m\n%include "out.i"\nint f();\n')
        subprocess.run(["swig", "-python", "m.i"], cwd=directory, check=True)
        source = (directory / "m.py").read_bytes()
        assert b"\0" not in source
        compile(source, "m.py", "exec")
        assert "\\xff and \\0, \xe9 and \\xc3\\x28" in source.decode("utf-8")


ROWS = [
    # The new output took descriptor 2, and the warnings went into it.
    pytest.param(with_standard_error_closed, None, exits(0, out_i=WARN_DIRECTIVE),
                 id="closed standard error"),
    # The stub was made final before the interface text failed to reach the device.
    pytest.param(files(WARN_HEADER, s_pyi=b"old"),
                 ["-w", "-o", "/dev/full", "--stubs", "s.pyi", "h.h"], exits(2, s_pyi=b"old"),
                 id="-o /dev/full with a stub file"),
    # The interface file was made final before standard output failed.
    pytest.param(with_standard_output("/dev/full", "-w", "-o", "f.i", "--stubs", "-", "h.h"),
                 None, exits(2, f_i=b"old"), id="--stubs - to a full standard output"),
    # The text went into the log, then the run said the output was left as it was.
    pytest.param(with_standard_output("build.log", "--werror", "-o", "/dev/stdout", "h.h"),
                 None, exits(1, build_log=b"log\n"), id="--werror -o /dev/stdout >> log"),
    # The file the append created for its lock was removed by name, though another writer's
    # file stood there by then.
    pytest.param(append_ended_by_a_signal_after_a_replace, None, theirs_kept,
                 id="append ended by a signal after another writer replaced its file"),
    pytest.param(append_failing_after_a_replace, None, theirs_kept,
                 id="append failing after another writer replaced its file"),
    # The append renamed its copy of the old file over what the plain writer wrote.
    pytest.param(plain_write_during_an_append, None, replacement_kept,
                 id="plain write while an append runs"),
    pytest.param(example_links_swapped_during_runs, None, no_secret,
                 id="example links swapped during runs"),
    # The run waited for a writer to the FIFO.
    pytest.param(fifo_in_a_directory, ["-o", "out.i", "inc"], fifo_refused,
                 id="FIFO named like a header in a directory"),
    # Each repeat once searched every name given before, once per "_" added.
    pytest.param(parameters(["a"] * 10_000), ["-w", "--stubs", "s.pyi", "h.h"], within(20),
                 id="10000 repeated parameter names"),
    pytest.param(parameters([f"p{i}" for i in range(100_000)]),
                 ["-w", "--stubs", "s.pyi", "h.h"], within(20),
                 id="100000 distinct parameter names"),
    # SWIG turns \xff and \0 into bytes the module's source cannot hold; an escaped UTF-8
    # sequence stays an escape.
    pytest.param(b"/*!\n * @function{f} @type{int}\n"
                 b" * @brief byte \\xff and \\0, \\xc3\\xa9 and \\xc3\\x28\n */\nint f();\n",
                 ["-o", "out.i", "--stubs", "s.pyi", "h.h"], escapes_kept,
                 id="escapes of bytes no Python source holds"),
]


def processor_time_of_children():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


@pytest.mark.parametrize("given, arguments, check", ROWS)
def test_adversarial(workspace, given, arguments, check):
    started = processor_time_of_children()
    if callable(given):
        result = given(workspace)
    else:
        (workspace / "h.h").write_bytes(given)
    if arguments is not None:
        result = run(*arguments, cwd=workspace, text=False, timeout=TIMEOUT)
    result.processor_time = processor_time_of_children() - started
    check(result, workspace)
