"""python3 -m nibwell, and the nibwell script that pip installs: the nibwell program's command,
with its options, output and exit codes."""

import sys
from typing import List, Optional

from ._nibwell import runNibwellCommand


def main(arguments: Optional[List[str]] = None) -> int:
    """Runs the command with arguments (sys.argv[1:] by default) and returns its exit code."""
    code, out, err = runNibwellCommand(sys.argv[1:] if arguments is None else arguments)
    # The command's bytes go out untouched, whatever the encoding of sys.stdout.
    for stream, data in ((sys.stdout, out), (sys.stderr, err)):
        if data:
            stream.flush()
            stream.buffer.write(data)
            stream.buffer.flush()
    return code


if __name__ == "__main__":
    sys.exit(main())
