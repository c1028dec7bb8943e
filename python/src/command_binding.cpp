// The nibwell command, run from Python as the program runs it.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <sstream>
#include <string>
#include <vector>

#include <nibwell/command.h>

#include "bindings.h"
#include "text.h"

namespace py = pybind11;

void bindCommand(py::module_& m) {
  m.def(
      "runNibwellCommand",
      [](const std::vector<Text>& arguments) {
        std::vector<std::string> words;
        for (const Text& argument : arguments) words.push_back(argument.bytes);
        std::ostringstream out;
        std::ostringstream err;
        int code;
        {
          // The command may wait long (a FIFO without a reader) and touches no Python object.
          py::gil_scoped_release released;
          code = nibwell::runCommand(words, out, err);
        }
        return py::make_tuple(code, py::bytes(out.str()), py::bytes(err.str()));
      },
      py::arg("arguments"),
      "Runs the nibwell command with arguments (without the program name), as the program "
      "does, and returns (exit code, standard output bytes, standard error bytes).");
}
