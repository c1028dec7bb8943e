// The SWIG interface of the example: the generated docstrings come first, so that SWIG knows
// them when it meets the declarations.
%module geometry

%include "docstrings.i"

%{
#include "geometry.h"
%}

%include "std_string.i"
%include "geometry.h"
