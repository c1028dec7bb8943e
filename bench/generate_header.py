#!/usr/bin/python3
"""Writes a synthetic C++ header documented for nibwell, for the benchmarks.

The header is made of documented free functions and classes in the shapes real headers use:
one to four parameters each with its "@type{...}" line, descriptions over several lines,
returns, notes, overloads (free and methods), example tags and now and then a nested
enumeration. A small fixed pool of example files is written beside the header, so that the
example tags resolve without creating one file per tag.

The output depends only on the size and the seed: the same arguments give the same bytes on
every run and every machine. The header of a smaller size is a prefix of the header of a larger
one with the same seed (up to its last lines), so that sizes compare like with like.

    generate_header.py --size-mb 10 --seed 1 --output-dir DIR [--name bench_10mb.h]
"""

import argparse
import os
import random
import sys

MEBIBYTE = 1 << 20

WORDS = (
    "the value of each point in a grid is read once and kept for later use by callers that "
    "need it while the buffer stays valid until the next call so no copy is made when a "
    "range is empty the result is zero and nothing else changes under any load the cost "
    "grows with the number of rows only since columns are stored side by side in one block "
    "of memory that the owner frees on destruction after every writer has finished its work"
).split()

VERBS = ("compute", "scale", "apply", "resize", "blend", "count", "find", "merge", "split",
         "clamp", "normalize", "project", "sample", "encode", "decode", "update", "reset",
         "rotate", "measure", "convert")
NOUNS = ("Area", "Width", "Height", "Color", "Buffer", "Layer", "Point", "Matrix", "Vector",
         "Range", "Offset", "Weight", "Index", "Frame", "Channel", "Path", "Label", "Grid",
         "Volume", "Angle")
CLASS_NOUNS = ("Shape", "Canvas", "Mesh", "Image", "Filter", "Sampler", "Layout", "Series",
               "Table", "Camera", "Surface", "Curve")
CLASS_ROLES = ("Builder", "View", "Cache", "Reader", "Writer", "Set", "Map", "Store")
PARAMETER_NAMES = ("x", "y", "factor", "count", "name", "label", "width", "height", "index",
                   "offset", "weight", "enabled", "size", "scale", "origin", "values")

# Mostly types that the built-in table maps, and a few that no table maps, shown as written.
PARAMETER_TYPES = (("double", 30), ("int", 20), ("const std::string&", 15), ("bool", 10),
                   ("size_t", 10), ("const Matrix&", 5), ("std::vector<double>", 5),
                   ("Point", 5))
RETURN_TYPES = (("void", 20), ("double", 25), ("int", 15), ("bool", 10), ("std::string", 10),
                ("size_t", 10), ("Point", 5), ("std::vector<int>", 5))

# The example pool: quotes, a tab escape and a backslash exercise the verbatim escaping.
EXAMPLE_FILES = [
    ("bench_example_%d.py" % index, text) for index, text in enumerate((
        'import shapes\nprint(shapes.compute_area(2.0, 3.0))  # 6.0\n',
        'import shapes\nr = shapes.Rectangle(2.0, 3.0)\nr.scale(2.0)\nprint(r.area())\n',
        'import shapes\nname = "unit square"\nprint(shapes.label(name))\n',
        'import shapes\nfor row in shapes.Grid(3, 4).rows():\n    print("\\t".join(row))\n',
        'import shapes\npath = "C:\\\\data\\\\grid.txt"\nshapes.Grid.load(path)\n',
        'import shapes\nm = shapes.Matrix.identity(3)\nassert m.trace() == 3\n'
        'print(m)\n',
    ))
]


class HeaderWriter:
    """Builds the header unit by unit from one seeded random source."""

    def __init__(self, seed):
        self.random = random.Random(seed)
        self.unit = 0

    def weighted(self, choices):
        total = sum(weight for _, weight in choices)
        pick = self.random.randrange(total)
        for value, weight in choices:
            if pick < weight:
                return value
            pick -= weight
        raise AssertionError("unreachable")

    def sentence(self, low, high):
        words = [self.random.choice(WORDS) for _ in range(self.random.randint(low, high))]
        if self.random.random() < 0.08:
            words[self.random.randrange(len(words))] = '"%s"' % self.random.choice(WORDS)
        words[0] = words[0].capitalize()
        return " ".join(words) + "."

    def text_lines(self, first, low_lines, high_lines):
        """A tag's text: the tag line's words, then continuation lines."""
        lines = [first + " " + self.sentence(3, 9)]
        for _ in range(self.random.randint(low_lines, high_lines) - 1):
            lines.append(self.sentence(4, 12))
        return lines

    def function(self, indent, name, return_type, is_const, parameters):
        """The comment and declaration of one function or method."""
        star = indent + " * "
        declaration_tags = "@function{%s}" % name
        if return_type is not None:
            declaration_tags += " @type{%s}" % return_type
        if is_const:
            declaration_tags += " @const"
        out = [indent + "/*!", star + declaration_tags]
        out += [star + line for line in self.text_lines("@brief", 1, 4)]
        for parameter_type, parameter_name in parameters:
            out += [star + line
                    for line in self.text_lines("@param " + parameter_name, 1, 2)]
            out.append(star + "@type{%s}" % parameter_type)
        if return_type not in (None, "void"):
            out += [star + line for line in self.text_lines("@return", 1, 2)]
        for _ in range(self.weighted(((0, 60), (1, 30), (2, 10)))):
            out += [star + line for line in self.text_lines("@note", 1, 2)]
        if self.random.random() < 0.25:
            out.append(star + "@PythonExample{%s}" % self.random.choice(EXAMPLE_FILES)[0])
        out.append(indent + " */")
        arguments = ", ".join("%s %s" % parameter for parameter in parameters)
        head = "" if return_type is None else return_type + " "
        out.append("%s%s%s(%s)%s;" % (indent, head, name, arguments,
                                      " const" if is_const else ""))
        out.append("")
        return out

    def parameters(self):
        names = self.random.sample(PARAMETER_NAMES, self.random.randint(1, 4))
        return [(self.weighted(PARAMETER_TYPES), name) for name in names]

    def overload_count(self):
        return self.weighted(((1, 85), (2, 11), (3, 4)))

    def free_functions(self):
        name = "%s%s%d" % (self.random.choice(VERBS), self.random.choice(NOUNS), self.unit)
        return_type = self.weighted(RETURN_TYPES)
        out = []
        for _ in range(self.overload_count()):
            out += self.function("", name, return_type, False, self.parameters())
        return out

    def enumeration(self):
        return ["  enum class Mode {", "    kFirst,", "    kSecond,", "    kThird,", "  };", ""]

    def documented_class(self):
        name = "%s%s%d" % (self.random.choice(CLASS_NOUNS), self.random.choice(CLASS_ROLES),
                           self.unit)
        out = ["/*!", " * @class " + name]
        out += [" * " + line for line in self.text_lines("@brief", 1, 3)]
        if self.random.random() < 0.3:
            out.append(" * @PythonExample{%s}" % self.random.choice(EXAMPLE_FILES)[0])
        out += [" */", "class %s {" % name, " public:"]
        out += self.function("  ", name, None, False, self.parameters())
        method_count = self.random.randint(2, 7)
        # The first "};" ends the class body for the readers, so the methods after a nested
        # enumeration are read as free functions; the unit number keeps their names unique.
        enumeration_at = (self.random.randint(0, method_count) if self.random.random() < 0.15
                          else None)
        used = set()
        for index in range(method_count):
            if index == enumeration_at:
                out += self.enumeration()
            method = self.random.choice(VERBS) + self.random.choice(NOUNS)
            while method in used:
                method = self.random.choice(VERBS) + self.random.choice(NOUNS)
            used.add(method)
            if enumeration_at is not None:
                method += str(self.unit)
            return_type = self.weighted(RETURN_TYPES)
            is_const = return_type != "void" and self.random.random() < 0.5
            for _ in range(self.overload_count()):
                out += self.function("  ", method, return_type, is_const, self.parameters())
        if enumeration_at == method_count:
            out += self.enumeration()
        out += [" private:", "  int state_ = 0;", "};", ""]
        return out

    def next_unit(self):
        self.unit += 1
        roll = self.random.random()
        if roll < 0.05:
            return ["// Section %d: helpers without documentation." % self.unit,
                    "int helper%d(int value);" % self.unit, ""]
        if roll < 0.35:
            return self.documented_class()
        return self.free_functions()


def write_header(path, size_bytes, seed):
    writer = HeaderWriter(seed)
    head = ["// Synthetic header for the nibwell benchmarks (seed %d)." % seed,
            "#ifndef NIBWELL_BENCH_SYNTHETIC_H_", "#define NIBWELL_BENCH_SYNTHETIC_H_", "",
            "#include <string>", "#include <vector>", ""]
    tail = "#endif  // NIBWELL_BENCH_SYNTHETIC_H_\n".encode()
    written = 0
    with open(path + ".part", "wb") as output:
        chunk = "\n".join(head) + "\n"
        while written + len(chunk) + len(tail) < size_bytes:
            output.write(chunk.encode())
            written += len(chunk)
            chunk = "\n".join(writer.next_unit()) + "\n"
        output.write(tail)
    os.replace(path + ".part", path)


def write_examples(directory):
    for name, text in EXAMPLE_FILES:
        with open(os.path.join(directory, name), "wb") as output:
            output.write(text.encode())


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size-mb", type=float, required=True,
                        help="size of the header in MiB (the last unit may fall short)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--name", help="file name of the header (default: bench_<size>mb.h)")
    options = parser.parse_args(arguments)
    os.makedirs(options.output_dir, exist_ok=True)
    name = options.name or "bench_%smb.h" % ("%g" % options.size_mb)
    path = os.path.join(options.output_dir, name)
    write_examples(options.output_dir)
    write_header(path, int(options.size_mb * MEBIBYTE), options.seed)
    print(path)


if __name__ == "__main__":
    main(sys.argv[1:])
