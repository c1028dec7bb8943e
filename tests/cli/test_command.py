"""The nibwell command, run as users run it: options, errors and exit codes, output safety."""

import os
import resource
import signal
import stat
import subprocess

import pytest

PROGRAM = os.environ.get("NIBWELL_PROGRAM", "nibwell")

HEADER = """\
/*!
 * @function{area} @type{double}
 * @brief Area of the figure.
 * @param scale the scale
 * @type{double}
 * @PythonExample{area.py}
 */
double area(double scale);
"""
# The directive of HEADER, as the built-in types render it.
DIRECTIVE = (
    '%feature("docstring")\narea\n"area(scale)->float\\n"\n'
    '"\\nDescription\\n"\n"--------------------\\n"\n"    Area of the figure."\n"\\n"\n'
    '"\\nParameters\\n"\n"--------------------\\n"\n"scale: float\\n"\n"    the scale"\n"\\n"\n'
    '"\\nExample\\n"\n"--------------------\\n"\n"    print(1)\\n"\n"    "\n;'
)
OTHER_HEADER = "/*!\n * @function{reset}\n */\nvoid reset();\n"
OTHER_DIRECTIVE = '%feature("docstring")\nreset\n"reset()\\n"\n;'


def run(*arguments, cwd=None, as_user=False, preexec_fn=None, text=True, timeout=None):
    command = [PROGRAM, *map(str, arguments)]
    if as_user and os.geteuid() == 0:
        # Root reads and writes anything: permission cases run as an unprivileged user.
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", *command]
    return subprocess.run(command, cwd=cwd, capture_output=True, text=text,
                          preexec_fn=preexec_fn, timeout=timeout, check=False)


@pytest.fixture
def project(tmp_path):
    (tmp_path / "shapes.h").write_text(HEADER)
    (tmp_path / "other.h").write_text(OTHER_HEADER)
    (tmp_path / "area.py").write_text("print(1)\n")
    return tmp_path


def test_writes_to_standard_output_by_default(project):
    for arguments in (["shapes.h"], ["-o", "-", "shapes.h"]):
        result = run(*arguments, cwd=project)
        assert (result.returncode, result.stdout, result.stderr) == (0, DIRECTIVE, "")


def test_writes_several_headers_in_order(project):
    result = run("-o", "out.i", "shapes.h", "other.h", cwd=project)
    assert result.returncode == 0
    assert (project / "out.i").read_text() == DIRECTIVE + OTHER_DIRECTIVE


def test_output_replaces_and_append_appends(project):
    out = project / "out.i"
    out.write_text("old")
    assert run("--output", out, "other.h", cwd=project).returncode == 0
    assert out.read_text() == OTHER_DIRECTIVE
    assert run("--append", "-o", out, "other.h", cwd=project).returncode == 0
    assert out.read_text() == OTHER_DIRECTIVE * 2


def test_replacing_keeps_the_file_mode(project):
    out = project / "out.i"
    out.write_text("old")
    out.chmod(0o640)
    assert run("-o", out, "other.h", cwd=project).returncode == 0
    assert stat.S_IMODE(out.stat().st_mode) == 0o640


def test_examples_directory_option(project):
    examples = project / "snippets"
    examples.mkdir()
    (examples / "area.py").write_text("print(2)\n")
    result = run("-e", examples, project / "shapes.h")
    assert '"    print(2)\\n"' in result.stdout
    # Without -e, the example is found beside the header whatever the working directory.
    assert '"    print(1)\\n"' in run(project / "shapes.h", cwd="/").stdout


@pytest.mark.parametrize("types, extra, expected", [
    (None, [], '"area(scale)->float\\n"'),
    (None, ["--no-default-types"], '"area(scale)->double\\n"'),
    ('{"function": {"double": "Real"}}', [], '"scale: float\\n"'),
    ('{"function": {"double": "Real"}}', [], '"area(scale)->Real\\n"'),
    ('{"parameter": {"double": "Real"}}', ["--no-default-types"], '"scale: Real\\n"'),
])
def test_type_tables(project, types, extra, expected):
    arguments = list(extra)
    if types is not None:
        (project / "types.json").write_text(types)
        arguments += ["-t", "types.json"]
    result = run(*arguments, "shapes.h", cwd=project)
    assert result.returncode == 0
    assert expected in result.stdout


def test_check_on_fresh_stale_and_missing_files(project):
    out = project / "out.i"
    result = run("--check", "-o", out, "shapes.h", cwd=project)
    assert (result.returncode, result.stderr) == (1, f"nibwell: {out} is missing\n")
    assert not out.exists()
    run("-o", out, "shapes.h", cwd=project)
    assert run("--check", "-o", out, "shapes.h", cwd=project).returncode == 0
    out.write_text(DIRECTIVE + " ")
    result = run("--check", "-o", out, "shapes.h", cwd=project)
    assert result.returncode == 1
    assert result.stderr == f"nibwell: {out} is stale: run nibwell without --check\n"
    assert out.read_text() == DIRECTIVE + " "


def test_help_and_version():
    result = run("--help")
    assert result.returncode == 0 and "Usage: nibwell" in result.stdout
    result = run("--version")
    assert result.returncode == 0 and result.stdout.startswith("nibwell ")


@pytest.mark.parametrize("setup, arguments, message", [
    (None, ["missing.h"], "missing.h: no such file"),
    (None, ["-e", "snippets", "shapes.h"], "snippets: no such directory"),
    (None, ["-e", "shapes.h", "shapes.h"], "shapes.h: is not a directory"),
    (None, ["/dev/null"], "/dev/null: is not a regular file"),
    (None, ["-t", "none.json", "shapes.h"], "none.json: no such file"),
    ('{"function": ', ["-t", "types.json", "shapes.h"],
     "types.json:1:14: not valid JSON: syntax error while parsing value"),
    ('{\n  "function": {"int": 1}\n}', ["-t", "types.json", "shapes.h"],
     'types.json: "function": the value of "int" is not a string'),
    ('["int"]', ["-t", "types.json", "shapes.h"],
     'types.json: expected an object with "function" and "parameter"'),
    ('{"functions": {}}', ["-t", "types.json", "shapes.h"], 'types.json: unknown key "functions"'),
    # JSON that parses but cannot be held (found by fuzzing: it ended the program).
    ('{"function": {"double": 1e999}}', ["-t", "types.json", "shapes.h"],
     "types.json: not valid JSON: number overflow parsing '1e999'"),
    (None, ["-o", "no/such/dir/out.i", "shapes.h"],
     "no/such/dir/out.i: cannot write: No such file or directory"),
    (None, ["-o", "/dev/full", "shapes.h"], "/dev/full: cannot write: No space left on device"),
    (None, ["-o", ".", "shapes.h"], ".: is a directory"),
    (None, ["--check", "shapes.h"], "--check needs an output file (-o FILE or --stubs FILE)"),
    (None, ["--check", "--append", "-o", "out.i", "shapes.h"], "--append excludes --check"),
    (None, [], "HEADER is required"),
    (None, ["--bogus", "shapes.h"], "--bogus"),
])
def test_errors_name_the_file_and_exit_2(project, setup, arguments, message):
    if setup is not None:
        (project / "types.json").write_text(setup)
    result = run(*arguments, cwd=project)
    assert result.returncode == 2
    assert result.stdout == ""
    assert result.stderr.startswith("nibwell: error: ")
    assert message in result.stderr.splitlines()[0]


@pytest.mark.parametrize("bad", [["missing.h"], ["-t", "missing.json"], ["-o", "/dev/full"]])
def test_an_error_leaves_the_output_untouched(project, bad):
    out = project / "out.i"
    out.write_text("old")
    arguments = ["-o", out, "shapes.h", *bad] if bad[0] != "-o" else [*bad, "shapes.h"]
    assert run(*arguments, cwd=project).returncode == 2
    assert out.read_text() == "old"
    assert sorted(p.name for p in project.iterdir()) == ["area.py", "other.h", "out.i", "shapes.h"]


def test_permission_errors(workspace):
    header = workspace / "shapes.h"
    header.write_text(HEADER)
    header.chmod(0o644)
    secret = workspace / "secret.h"
    secret.write_text(HEADER)
    secret.chmod(0o000)
    result = run(secret, as_user=True)
    assert result.returncode == 2
    assert result.stderr == f"nibwell: error: {secret}: cannot be read: Permission denied\n"
    # A header in a directory the user cannot enter cannot even be looked at.
    closed = workspace / "closed"
    closed.mkdir(mode=0o700)
    hidden = closed / "hidden.h"
    hidden.write_text(HEADER)
    result = run(hidden, as_user=True)
    assert result.returncode == 2
    assert result.stderr == f"nibwell: error: {hidden}: Permission denied\n"
    locked = workspace / "locked"
    locked.mkdir(mode=0o755)
    result = run("-o", locked / "out.i", header, as_user=True)
    assert result.returncode == 2
    assert result.stderr == f"nibwell: error: {locked / 'out.i'}: cannot write: Permission denied\n"


def limit_file_size(ignore_signal):
    def apply():
        resource.setrlimit(resource.RLIMIT_FSIZE, (200, 200))
        if ignore_signal:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    return apply


def test_a_write_that_fails_midway_leaves_the_old_file(project):
    out = project / "out.i"
    out.write_text("old")
    # Past 200 bytes a write fails with EFBIG: the command reports it and removes its work file.
    result = run("-o", out, "shapes.h", cwd=project, preexec_fn=limit_file_size(True))
    assert result.returncode == 2
    assert result.stderr == f"nibwell: error: {out}: cannot write: File too large\n"
    assert out.read_text() == "old"
    assert sorted(p.name for p in project.iterdir()) == ["area.py", "other.h", "out.i", "shapes.h"]
    result = run("--append", "-o", out, "shapes.h", cwd=project,
                 preexec_fn=limit_file_size(True))
    assert result.returncode == 2
    assert out.read_text() == "old"


def test_an_interrupted_write_leaves_the_old_file(project):
    out = project / "out.i"
    out.write_text("old")
    # The default action of SIGXFSZ kills the command in the middle of its write.
    result = run("-o", out, "shapes.h", cwd=project, preexec_fn=limit_file_size(False))
    assert result.returncode == -signal.SIGXFSZ
    assert out.read_text() == "old"
