"""A script that uses the example module as a user would: it calls with a default argument and
calls names that the header does not document. It type-checks against the example's stub."""

import geometry

rectangle = geometry.Rectangle(2.0, 3.0)
text: str = rectangle.describe()
precise: str = rectangle.describe(3)
width = rectangle.width()
side = geometry.square(2.0)
print(text, precise, width, side)
