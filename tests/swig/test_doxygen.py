"""The Doxygen dialect through real SWIG and CPython: a namespaced header with every comment form
and command, each on a function of its own, and the docstring help() shows for each in both
styles. Names, types and defaults come from the declarations; the comments say nothing of them."""

import textwrap
from pathlib import Path

import pytest

from test_namespaces import build_module, docstring_of

DATA = Path(__file__).resolve().parent / "data"

# (name in the module, docstring in the default style, docstring in the Sphinx style)
CASES = [
    ('add',
     """\
add(a, b)->int

Description
--------------------
    Adds two numbers.

Parameters
--------------------
a: int
    the first

b: int
    the second

Returns
--------------------
    the sum""",
     """\
add(a, b)->int
Adds two numbers.

Parameters
--------------------
a: int
    the first

b: int
    the second

Returns
--------------------
int
    the sum""",
     ),
    ('scale',
     """\
scale(value, factor)->float

Description
--------------------
    Scales a value.

    The factor may be negative.

Parameters
--------------------
value: float
    what to scale

factor: float
    how much

Returns
--------------------
    the scaled value""",
     """\
scale(value, factor=2.0)->float
Scales a value.

The factor may be negative.

Parameters
--------------------
value: float
    what to scale

factor: float
    how much

Returns
--------------------
float
    the scaled value""",
     ),
    ('count',
     """\
count()->int

Description
--------------------
    Counts things.

    Details in a second
    paragraph.""",
     """\
count()->int
Counts things.

Details in a second
paragraph.""",
     ),
    ('reset',
     """\
reset()->None

Description
--------------------
    Resets everything.

Note
--------------------
    Call it once.""",
     """\
reset()->None
Resets everything.

Note
--------------------
    Call it once.""",
     ),
    ('move',
     """\
move(x, y, result, steps)->None

Description
--------------------
    Moves a point.

Parameters
--------------------
x: int
    the start

y: int
    the start

result: int&
    where it lands

steps: int&
    steps left""",
     """\
move(x, y, result, steps)->None
Moves a point.

Parameters
--------------------
x: int
    the start

y: int
    the start

result: int&
    where it lands

steps: int&
    steps left""",
     ),
    ('open',
     """\
open()->int

Description
--------------------
    Opens a file.

Returns
--------------------
    a handle

    - 0: failure
    - 1: success,
      on the first try""",
     """\
open()->int
Opens a file.

Returns
--------------------
int
    a handle

    - ``0``: failure
    - ``1``: success,
      on the first try""",
     ),
    ('freeAll',
     """\
freeAll()->None

Description
--------------------
    Frees memory.

Warning
--------------------
    Slow.

Note
--------------------
    Not thread safe.

Note
--------------------
    Only once.

Note
--------------------
    Precondition: the pool exists

Note
--------------------
    Postcondition: the pool is empty

Note
--------------------
    Since: 2.1

Note
--------------------
    Deprecated: use release()""",
     """\
freeAll()->None
Frees memory.

Warning
--------------------
    Slow.

Note
--------------------
    Not thread safe.

Note
--------------------
    Only once.

Note
--------------------
    Precondition: the pool exists

Note
--------------------
    Postcondition: the pool is empty

Note
--------------------
    Since: 2.1

Note
--------------------
    Deprecated: use release()""",
     ),
    ('parse',
     """\
parse(text)->int

Description
--------------------
    Parses text.

Parameters
--------------------
text: int

Raises
--------------------
std::invalid_argument
    when the text is empty

std::range_error
    when it is too long""",
     """\
parse(text)->int
Parses text.

Parameters
--------------------
text: int

Raises
--------------------
std::invalid_argument
    when the text is empty

std::range_error
    when it is too long""",
     ),
    ('root',
     """\
root()->int

Description
--------------------
    Finds the root.

See Also
--------------------
    parse, count
    add""",
     """\
root()->int
Finds the root.

See Also
--------------------
parse, count
add""",
     ),
    ('run',
     """\
run()->None

Description
--------------------
    Runs the loop.

    In C++:

        for (int i = 0; i < 3; ++i) {
            step(i);
        }

    Its log:

        raw  text

Example
--------------------
    doc.run()""",
     """\
run()->None
Runs the loop.

In C++:

::

    for (int i = 0; i < 3; ++i) {
        step(i);
    }

Its log:

::

    raw  text

Example
--------------------
::

    doc.run()""",
     ),
    ('hide',
     """\
hide()->None

Description
--------------------
    Hides things.
    Shown text.""",
     """\
hide()->None
Hides things.
Shown text.""",
     ),
    ('format',
     """\
format(text, style)->None

Description
--------------------
    Formats text with style, code, bold, emphasis and more; see root.
    Bold, italic, mono, x,
    a tick, star and strong.
    20°C ± 2×3 −1 <ok> ©; area \\pi r^2.

    - first item
    - second item
      continued

    e^{i\\pi} + 1 = 0

Parameters
--------------------
text: int

style: int""",
     """\
format(text, style)->None
Formats ``text`` with *style*, ``code``, **bold**, *emphasis* and *more*; see ``root``.
**Bold**, *italic*, ``mono``, ``x``,
a ``tick``, *star* and **strong**.
20°C ± 2×3 −1 <ok> ©; area :math:`\\pi r^2`.

- first item
- second item
  continued

:math:`e^{i\\pi} + 1 = 0`

Parameters
--------------------
text: int

style: int""",
     ),
    # What reStructuredText would read as markup (a reference, emphasis or a substitution without
    # its end, an escape) is escaped in the Sphinx style, and shows as written in the default one.
    ('marks',
     """\
marks()->None

Description
--------------------
    Keeps settings_, word__, *p, |x| and C:\\dir as text;
    comments are /* ... */.""",
     r"""marks()->None
Keeps settings\_, word\__, \*p, \|x| and C:\\dir as text;
comments are /* ... \*/.""",
     ),
    # napoleon links the Python names of a See Also section, and keeps other text as a list.
    ('point',
     """\
point()->None

Description
--------------------
    Refers to a method.

See Also
--------------------
    Bag::grow(), #count.""",
     """\
point()->None
Refers to a method.

See Also
--------------------
Bag.grow, count""",
     ),
    ('refer',
     """\
refer()->None

Description
--------------------
    Refers to others.

See Also
--------------------
    Bag::grow(), ::doc::add.
    operator<<(std::ostream&, const Bag&), the manual""",
     """\
refer()->None
Refers to others.

See Also
--------------------
* Bag::grow(), ::doc::add.
* operator<<(std::ostream&, const Bag&), the manual""",
     ),
    ('odd',
     """\
odd()->None

Description
--------------------
    Uses an unknowncommand here.

Note
--------------------
    To do: later""",
     """\
odd()->None
Uses an unknowncommand here.

Note
--------------------
    To do: later""",
     ),
    ('usage',
     """\
usage()->None

Description
--------------------
    Shows the usage.

Example
--------------------
    total = doc.add(1, 2)""",
     """\
usage()->None
Shows the usage.

Example
--------------------
::

    total = doc.add(1, 2)""",
     ),
    ('times',
     """\
times(value, factor)->float

Description
--------------------
    Scales a value.

Parameters
--------------------
value: float

factor: float""",
     """\
times(value, factor)->float
Scales a value.

Parameters
--------------------
value: float

factor: float""",
     ),
    # Section commands start their sections in the middle of a line too (jsoncpp's writer.h).
    ('write',
     """\
write(value)->int

Description
--------------------
    Writes a value.

Parameters
--------------------
value: int
    what to write

Returns
--------------------
    zero on success (For now, we always return zero, so check
    the stream instead.)


Raises
--------------------
std::exception
    possibly, depending on
    configuration


See Also
--------------------
    add""",
     """\
write(value)->int
Writes a value.

Parameters
--------------------
value: int
    what to write

Returns
--------------------
int
    zero on success (For now, we always return zero, so check
    the stream instead.)


Raises
--------------------
std::exception
    possibly, depending on
    configuration


See Also
--------------------
add""",
     ),
    # ...but not glued to a word, in inline code, escaped or in a code block; a block may end on
    # the line it opens, and the line goes on after its end.
    ('mail',
     """\
mail()->int

Description
--------------------
    Mails support@example.org; @return x and \\see y are code, \\return and @note text.
    Send it with

        mail(); @return 0

    or with

        mail();

    or with

        mail(); @return 0

    which

Returns
--------------------
    the count""",
     """\
mail()->int
Mails support@example.org; ``@return x`` and ``\\see y`` are code, \\\\return and @note text.
Send it with

::

    mail(); @return 0

or with

::

    mail();

or with

::

    mail(); @return 0

which

Returns
--------------------
int
    the count""",
     ),
    ('Bag',
     """\
Description
--------------------
    A bag of values.

    Holds int values.

See Also
--------------------
    Box""",
     """\
A bag of values.

Holds ``int`` values.

See Also
--------------------
Box""",
     ),
    ('Bag.__init__',
     """\
Bag(size)

Description
--------------------
    Makes a bag of size values.

Parameters
--------------------
size: int
    how many""",
     """\
Bag(size=4)
Makes a bag of ``size`` values.

Parameters
--------------------
size: int
    how many""",
     ),
    ('Bag.size',
     """\
size()->int

Description
--------------------
    The number of values.

Returns
--------------------
    the size""",
     """\
size()->int
The number of values.

Returns
--------------------
int
    the size""",
     ),
    ('Bag.grow',
     """\
********************
*    Version 1     *
********************
grow(n)->None

Description
--------------------
    Grows by n.

Parameters
--------------------
n: int

********************
*    Version 2     *
********************
grow(n, m)->None

Description
--------------------
    Grows by n and m.

Parameters
--------------------
n: int

m: int""",
     """\
grow(n)->None
grow(n, m)->None

Version 1

Grows by ``n``.

Parameters
--------------------
n: int


Version 2

Grows by ``n`` and ``m``.

Parameters
--------------------
n: int

m: int""",
     ),
]


# "@copydoc add": the text of add under plus's own signature.
CASES.append(("plus", *(text.replace("add(a, b)", "plus(a, b)") for text in CASES[0][1:])))


@pytest.fixture(scope="module", params=["default", "sphinx"])
def styled_module(request, tmp_path_factory):
    style = request.param
    module = build_module(tmp_path_factory.mktemp(f"doxygen_{style}"), f"doxygen_{style}",
                          DATA / "doxygen.h",
                          extra=["--comments", "doxygen", "--style", style, "-e", DATA,
                                 "-Wno-unknown-command"])
    return style, module


def shown(docstring):
    """The docstring as help() shows it, without SWIG's indentation and trailing blanks."""
    lines = textwrap.dedent(docstring).strip("\n").splitlines()
    return "\n".join(line.rstrip() for line in lines).strip("\n")


@pytest.mark.parametrize("name, default, sphinx", CASES, ids=[case[0] for case in CASES])
def test_each_comment_form_and_command_gives_its_docstring(styled_module, name, default, sphinx):
    style, module = styled_module
    assert shown(docstring_of(module, name)) == (default if style == "default" else sphinx)
