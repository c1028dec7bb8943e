%module tally

%{
#include "tally.h"
%}

// The docstrings come before the declarations they document.
%include "docstrings.i"
%include "tally.h"
