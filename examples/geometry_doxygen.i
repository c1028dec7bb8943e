// The SWIG interface of the example's Doxygen twin, built as the first.
%module geometry_doxygen

%include "docstrings_doxygen.i"

%{
#include "geometry_doxygen.h"
%}

%include "std_string.i"
%include "geometry_doxygen.h"
