// Box2D's world, bodies, fixtures, shapes and vectors, documented by the docstrings nibwell wrote
// from the converted copies of these headers; the headers SWIG reads are the library's own.
%module real_box2d

%include "docstrings.i"

%{
#include <box2d/box2d.h>
%}

#define B2_API
// A va_list does not cross into Python (the wrapper cannot be compiled), and SetUserData is
// declared but not in the library (the module could not load).
%ignore b2Log_Default;
%ignore b2Body::SetUserData;

%include "box2d/b2_types.h"
%include "box2d/b2_settings.h"
%include "box2d/b2_math.h"
%include "box2d/b2_shape.h"
%include "box2d/b2_circle_shape.h"
%include "box2d/b2_polygon_shape.h"
%include "box2d/b2_fixture.h"
%include "box2d/b2_body.h"
%include "box2d/b2_world.h"
