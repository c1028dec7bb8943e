"""Prints where the nibwell package goes under an install prefix, relative to the prefix.

When a site-packages directory of this interpreter lies under the prefix, that one (the
shortest, so /usr/local gives lib/python3.X/dist-packages on Debian): the interpreter then
finds the installed package without help. Otherwise sysconfig's platlib for the prefix, which
is also right for a venv's prefix.
"""

import os
import site
import sys
import sysconfig


def install_dir(prefix: str) -> str:
    prefix = os.path.abspath(prefix)
    candidates = []
    for directory in site.getsitepackages():
        relative = os.path.relpath(directory, prefix)
        if not relative.startswith(os.pardir):
            candidates.append(relative)
    if candidates:
        return min(candidates, key=lambda path: len(path.split(os.sep)))
    scheme = "venv" if "venv" in sysconfig.get_scheme_names() else "posix_prefix"
    platlib = sysconfig.get_path("platlib", scheme, vars={"base": prefix, "platbase": prefix})
    return os.path.relpath(platlib, prefix)


if __name__ == "__main__":
    print(install_dir(sys.argv[1]))
