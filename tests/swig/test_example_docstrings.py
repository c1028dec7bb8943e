"""The example module, built by SWIG from nibwell's directives, shows the docstrings exactly."""

import geometry  # built from examples/ by the test build; found through PYTHONPATH

DISTANCE = '''
    distance(dx, dy)->float

    Description
    --------------------
        Distance between two points.
        Uses the "Euclidean" metric.

    Parameters
    --------------------
    dx: float
        difference of the x coordinates

    dy: float
        difference of the y coordinates

    Returns
    --------------------
        The distance, never negative.


    Example
    --------------------
        import geometry
        print("distance:\\t", geometry.distance(3.0, 4.0))

    '''

QUOTED_DESCRIPTION_AND_NOTE = [
    '        Puts a path such as C:\\shapes\\ between "double quotes".',
    '        Write \\ for one backslash, as in a C string.',
]

RECTANGLE = '''

    Description
    --------------------
        An axis-aligned rectangle.
        Its sides are never negative.

    Example
    --------------------
        r = geometry.Rectangle(2.0, 3.0)
        r.scale(2.0)
        print(r.area())  # 24.0

    '''

AREA = '''
        area()->float

        Description
        --------------------
            Area of the rectangle.

        Returns
        --------------------
            Width times height.


        '''

SCALE = '''

        ********************
        *    Version 1     *
        ********************
        scale(factor)->None

        Description
        --------------------
            Scales both sides by one factor.

        Parameters
        --------------------
        factor: float
            the factor

        ********************
        *    Version 2     *
        ********************
        scale(x, y)->None

        Description
        --------------------
            Scales each side by a factor of its own.

        Parameters
        --------------------
        x: float
            the factor of the width

        y: float
            the factor of the height

        '''


def test_free_function_docstring_with_quotes_and_example():
    assert geometry.distance.__doc__ == DISTANCE


def test_backslashes_and_quotes_of_descriptions_reach_python():
    lines = geometry.quoted.__doc__.splitlines()
    for line in QUOTED_DESCRIPTION_AND_NOTE:
        assert line in lines


def test_class_docstring():
    assert geometry.Rectangle.__doc__ == RECTANGLE


def test_const_method_docstring():
    assert geometry.Rectangle.area.__doc__ == AREA


def test_overloaded_method_lists_every_version():
    assert geometry.Rectangle.scale.__doc__ == SCALE


def test_module_still_works():
    rectangle = geometry.Rectangle(2.0, 3.0)
    rectangle.scale(2.0)
    assert rectangle.area() == 24.0
