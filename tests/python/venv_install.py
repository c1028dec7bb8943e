"""Installs the package from the checkout into a fresh venv with pip and uses it from elsewhere:
the module, its version and license metadata, and the nibwell script; and checks that a venv
without Debian's packages fails with a way out.

Usage: venv_install.py CHECKOUT PIP_BUILD_DIR VERSION. pip builds without isolation and without
an index, so nothing is downloaded; the build directory is kept between runs.
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

PROBE = """
import sys, nibwell
assert nibwell.__file__.startswith(sys.prefix), nibwell.__file__
maps = [line.split()[-1] for line in open('/proc/self/maps') if 'libnibwell' in line]
assert maps[0].startswith(sys.prefix), maps
documented = nibwell.Nibwell(sys.argv[1], "", {"double": "float"})
assert documented.functions()[0].pySignature() == "circleArea(radius)->float"
from importlib import metadata
about = metadata.metadata("nibwell")
assert (about["License"], about["Author"]) == ("MIT", "the nibwell authors"), about
assert any(file.name == "LICENSE" for file in metadata.files("nibwell"))
print(nibwell.__version__)
"""


def run(command, **options):
    print("+", " ".join(map(str, command)), flush=True)
    result = subprocess.run(command, **options)
    if result.returncode != 0:
        sys.exit(f"failed with exit code {result.returncode}:\n{result.stderr or ''}")
    return result


def check_plain_venv(checkout, scratch, env):
    """A venv made without --system-site-packages lacks the package wheel, which Debian 12's
    setuptools needs: where pip fails there, it says how to make the venv instead."""
    venv = Path(scratch) / "plain"
    run(["/usr/bin/python3", "-m", "venv", venv])
    result = subprocess.run([venv / "bin" / "python", "-m", "pip", "install",
                             "--no-build-isolation", "--no-index", "--disable-pip-version-check",
                             "--quiet", checkout], env=env, capture_output=True, text=True)
    said = result.stdout + result.stderr
    if result.returncode != 0 and "python3 -m venv --system-site-packages" not in said:
        sys.exit(f"a plain venv fails without saying what to do:\n{said}")


def main() -> int:
    checkout, build_dir = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    version = sys.argv[3]
    header = checkout / "tests" / "data" / "realistic" / "shapes.h"
    with tempfile.TemporaryDirectory() as scratch:
        venv = Path(scratch) / "venv"
        run(["/usr/bin/python3", "-m", "venv", "--system-site-packages", venv])
        python = venv / "bin" / "python"
        env = dict(os.environ, NIBWELL_PIP_BUILD_DIR=str(build_dir),
                   CMAKE_BUILD_PARALLEL_LEVEL=os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "2"))
        env.pop("PYTHONPATH", None)
        check_plain_venv(checkout, scratch, env)
        run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index",
             "--disable-pip-version-check", "--quiet", checkout], env=env)

        elsewhere = Path(scratch) / "elsewhere"
        elsewhere.mkdir()
        clean = {"PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        probe = run([python, "-c", PROBE, header], cwd=elsewhere, env=clean,
                    capture_output=True, text=True)
        # The command, as a module and as the script pip puts beside the interpreter.
        outputs = {run(command + ["--version"], cwd=elsewhere, env=clean, capture_output=True,
                       text=True).stdout
                   for command in ([python, "-m", "nibwell"], [venv / "bin" / "nibwell"])}
        print("__version__", probe.stdout.strip(), "--version", outputs)
        expected = f"nibwell {version}\n"
        return 0 if probe.stdout == f"{version}\n" and outputs == {expected} else 1


if __name__ == "__main__":
    sys.exit(main())
