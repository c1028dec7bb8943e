// jsoncpp's values, readers and writers, documented by the docstrings nibwell wrote from the
// converted copies of these headers; the headers SWIG reads are the library's own.
%module real_jsoncpp

%include "docstrings.i"

%{
#include <json/json.h>
%}

// The stub writes a nested class as a class of the module, as SWIG does with flatnested. The
// reader's factory, which no comment documents, would share its name with the writer's: a module
// cannot hold both, and a stub cannot know a rename, so it is left out.
%feature("flatnested");
%ignore Json::CharReader::Factory;

%include "std_string.i"
%include "json/version.h"
%include "json/config.h"
// config.h spells Json::String through an allocator chosen by std::conditional, which SWIG
// cannot evaluate; with secure memory off (version.h) it is std::string.
%apply std::string { Json::String };
%apply const std::string& { const Json::String&, Json::String const& };
%include "json/forwards.h"
%include "json/value.h"
%include "json/reader.h"
%include "json/writer.h"
