"""Prints, for each real library, how many documented classes and functions reach help() through
nibwell, each loss with its cause, and the error counts of mypy --strict and stubtest on the stub.

Usage: report.py [NIBWELL_PROGRAM]   (default: $NIBWELL_PROGRAM, else build/dev/cli/nibwell)
"""

import os
import sys
import tempfile
from pathlib import Path

from libraries import LIBRARIES
from measurement import build, measure, stub_errors, table

DEFAULT_PROGRAM = Path(__file__).resolve().parents[2] / "build" / "dev" / "cli" / "nibwell"


def main(arguments):
    program = arguments[0] if arguments else os.environ.get("NIBWELL_PROGRAM", DEFAULT_PROGRAM)
    measurements, stub_counts = [], {}
    with tempfile.TemporaryDirectory() as directory:
        for library in LIBRARIES:
            built = build(library, program, Path(directory) / library.name)
            measurements.append(measure(built))
            mypy, stubtest = stub_errors(built)
            stub_counts[library.name] = (len(mypy), len(stubtest))
    print(table(measurements, stub_counts))


if __name__ == "__main__":
    main(sys.argv[1:])
