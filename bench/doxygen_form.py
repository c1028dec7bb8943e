#!/usr/bin/python3
"""Rewrites a synthetic benchmark header in Doxygen's syntax, for comparing the cost of nibwell's
two comment dialects on the same text: "/*!" opens "/**", the "@function" and "@class" lines and
the "@type" lines go (the declarations say it all), and example tags become "@include".

    doxygen_form.py HEADER OUTPUT
"""

import re
import sys

DROPPED = re.compile(r"^\s*\*\s*@(?:function\{|class\s|type\{)")
EXAMPLE = re.compile(r"@(?:Python|Cpp)Example\{([^}]*)\}")


def doxygen_form(lines):
    for line in lines:
        if DROPPED.match(line):
            continue
        line = line.replace("/*!", "/**", 1) if line.strip() == "/*!" else line
        yield EXAMPLE.sub(r"@include \1", line)


def main(arguments):
    source, target = arguments
    with open(source, encoding="utf-8") as header, open(target, "w", encoding="utf-8") as out:
        out.writelines(doxygen_form(header))


if __name__ == "__main__":
    main(sys.argv[1:])
