#include <nibwell/command.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>

#include <CLI/CLI.hpp>

#include <nibwell/detail/command/command_error.h>
#include <nibwell/detail/command/command_output.h>
#include <nibwell/detail/command/documented_classes.h>
#include <nibwell/detail/command/header_inputs.h>
#include <nibwell/detail/command/input_file.h>
#include <nibwell/detail/command/output_paths.h>
#include <nibwell/detail/command/result_parameters.h>
#include <nibwell/detail/command/type_tables.h>
#include <nibwell/detail/command/warnings.h>
#include <nibwell/detail/os/os_error.h>
#include <nibwell/detail/os/signal_cleanup.h>
#include <nibwell/detail/os/terminal.h>
#include <nibwell/detail/read/header_reading.h>
#include <nibwell/nibwell.h>

namespace nibwell::detail {

namespace {

struct Options {
  std::vector<std::string> headers;
  std::string output;
  std::string examples;
  std::string types;
  bool noDefaultTypes = false;
  bool append = false;
  bool check = false;
  std::string stubs;
  std::string style = "default";
  std::string comments = "nibwell";
  ResultParameters results;
  std::uintmax_t exampleSizeLimit = nibwell::kDefaultExampleSizeLimit;
  std::vector<std::string> warningValues;
  bool noWarnings = false;
  bool warningsAreErrors = false;
  Warnings warnings;
  std::string colour = "auto";
  std::string diagnosticsFormat = "text";
  // What the header arguments stand for, once they are checked.
  std::vector<HeaderInput> headerInputs;
};

void defineOptions(CLI::App& app, Options& options) {
  app.add_option("HEADER", options.headers,
                 "C++ headers to read, in this order; - is standard input, and a directory "
                 "stands for its headers (*.h, *.hh, *.hpp, *.hxx, at any depth, in sorted "
                 "order)")
      ->required()
      ->type_name("");
  app.add_option("-o,--output", options.output,
                 "Interface file to write; - writes to standard output, as does no -o without "
                 "--stubs")
      ->type_name("FILE");
  app.add_option("-e,--examples", options.examples,
                 "Directory of the example files (default: each header's directory)")
      ->type_name("DIR");
  app.add_option("-t,--types", options.types,
                 "JSON file of type tables: {\"function\": {...}, \"parameter\": {...}}")
      ->type_name("FILE");
  app.add_flag("--no-default-types", options.noDefaultTypes,
               "Start from empty type tables instead of the built-in one, which also maps "
               "the classes documented in the run to themselves");
  CLI::Option* append =
      app.add_flag("--append", options.append, "Append to FILE instead of replacing it");
  app.add_flag("--check", options.check,
               "Write nothing; exit 0 when FILE is up to date, 1 when it is missing or stale")
      ->excludes(append);
  app.add_option("--stubs", options.stubs,
                 "Also write the typed Python stub (.pyi) of the module SWIG builds; - writes it "
                 "to standard output")
      ->type_name("FILE");
  app.add_option("--style", options.style,
                 "Docstring layout: default, or sphinx for an API reference built with Sphinx's "
                 "autodoc and napoleon")
      ->type_name("STYLE")
      ->check(CLI::IsMember({"default", "sphinx"}));
  app.add_option("--comments", options.comments,
                 "Comments to read: nibwell (the /*! comments with @function or @class, the "
                 "default), doxygen (Doxygen comments before each declaration), or both")
      ->type_name("DIALECT")
      ->check(CLI::IsMember({"nibwell", "doxygen", "both"}));
  app.add_option("--output-type", options.results.types,
                 "Parameters of this C++ type come back in the Python result rather than being "
                 "passed, as a SWIG OUTPUT typemap makes them (%apply double& OUTPUT); repeatable")
      ->type_name("TYPE")
      ->allow_extra_args(false);
  app.add_flag("--out-params", options.results.outParameters,
               "Parameters documented with @param[out] come back in the Python result, as "
               "--output-type makes them");
  app.add_option("--max-example-size", options.exampleSizeLimit,
                 "Largest example file to read, in bytes (default: 1048576); a larger one "
                 "gives an empty Example section and a warning")
      ->type_name("BYTES");
  app.add_option("-W", options.warningValues,
                 "Turn a warning on or off, or make it an error: see the warning switches "
                 "below")
      ->type_name("NAME")
      ->allow_extra_args(false);
  app.add_flag("-w", options.noWarnings, "Turn every warning off");
  app.add_flag("--werror", options.warningsAreErrors,
               "Treat warnings as errors: exit 1 and leave FILE as it was");
  app.add_option("--color", options.colour,
                 "Colour the warnings as compilers do: auto (when standard error is a terminal, "
                 "NO_COLOR is unset or empty and TERM is not dumb), always or never")
      ->type_name("WHEN")
      ->check(CLI::IsMember({"auto", "always", "never"}));
  app.add_option("--diagnostics-format", options.diagnosticsFormat,
                 "How warnings are printed: text (each with its source line, a caret under the "
                 "place, and notes), json, or sarif (a SARIF 2.1.0 log): then one document alone "
                 "on standard error, for CI, code scanning and editors")
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"text", "json", "sarif"}));
  app.footer(warningsHelp());
  app.set_version_flag("--version", std::string("nibwell ") + NIBWELL_VERSION);
}

TypeTables typeTables(const Options& options) {
  TypeTables tables;
  if (!options.noDefaultTypes) {
    tables = defaultTypeTables();
    addClassTypes(
        documentedClasses(options.headerInputs, *nibwell::commentDialectNamed(options.comments)),
        tables);
  }
  if (!options.types.empty()) loadTypeTables(options.types, tables);
  return tables;
}

std::string exampleDirectory(const Options& options, const std::string& header) {
  if (!options.examples.empty()) return options.examples;
  std::string directory = std::filesystem::path(header).parent_path().string();
  return directory.empty() ? "." : directory;
}

// The option's value was checked when it was parsed.
nibwell::DocStringStyle docStringStyle(const Options& options) {
  return *nibwell::docStringStyleNamed(options.style);
}

// Where the command writes: the interface file (nowhere when only a stub is asked for) and the
// stub.
struct Outputs {
  std::ostream* interface = nullptr;
  nibwell::StubWriter* stub = nullptr;
};

// Hands every record to the writers of the outputs asked for, its result parameters marked.
class Writers : public nibwell::RecordSink {
 public:
  Writers(Outputs outputs, const Options& options, const TypeTables& tables)
      : outputs_(outputs),
        interface_(docStringStyle(options)),
        results_(options.results),
        parameterTypes_(tables.parameter) {}

  void addFunction(nibwell::FunctionDoc function) override {
    markResults(function);
    if (outputs_.stub) outputs_.stub->add(function);
    if (outputs_.interface) interface_.addFunction(std::move(function));
  }
  void addClass(nibwell::ClassDoc record) override {
    markResults(record);
    if (outputs_.stub) outputs_.stub->add(record);
    if (outputs_.interface) interface_.addClass(std::move(record));
  }
  // Only the stub lists what no comment documents.
  bool takesUndocumented() const override { return outputs_.stub; }
  void addUndocumented(nibwell::FunctionDoc function) override {
    markResults(function);
    outputs_.stub->addUndocumented(std::move(function));
  }
  void addClassCode(nibwell::ClassCode code) override {
    outputs_.stub->addClassCode(std::move(code));
  }
  void addModuleAttribute(nibwell::ClassCode::Attribute attribute) override {
    outputs_.stub->addModuleAttribute(std::move(attribute));
  }

  // The header read last is complete: its directives can be written.
  void headerDone() {
    if (outputs_.interface) interface_.writeTo(*outputs_.interface);
  }

 private:
  template <typename Record>
  void markResults(Record& record) const {
    if (results_.any()) markResultParameters(record, results_, parameterTypes_);
  }

  Outputs outputs_;
  nibwell::SwigInterfaceWriter interface_;
  const ResultParameters& results_;
  const std::map<std::string, std::string>& parameterTypes_;
};

// Reads every header in turn, printing its warnings as they are found, then writes its
// directives; a record is rendered as soon as it is read, and no warning is kept once printed.
// An example file is read once, however many tags name it. Returns the number of warnings that are
// errors.
// The format asked for; the option's value was checked when it was parsed.
DiagnosticsFormat diagnosticsFormat(const Options& options) {
  if (options.diagnosticsFormat == "json") return DiagnosticsFormat::kJson;
  if (options.diagnosticsFormat == "sarif") return DiagnosticsFormat::kSarif;
  return DiagnosticsFormat::kText;
}

// Whether warnings are coloured: always, never, or (auto) when they go to a terminal and the
// environment asks for no plain text (NO_COLOR set and not empty, or a dumb terminal). Only the
// program's own standard error can be known to be a terminal.
bool colourWarnings(const Options& options, const std::ostream& err) {
  if (options.colour != "auto") return options.colour == "always";
  const char* noColour = std::getenv("NO_COLOR");
  const char* terminal = std::getenv("TERM");
  return &err == &std::cerr && isTerminal(STDERR_FILENO) && !(noColour && *noColour) &&
         !(terminal && std::string_view(terminal) == "dumb");
}

int readHeaders(const Options& options, const TypeTables& tables, Outputs outputs,
                std::ostream& err) {
  WarningPrinter printer(options.warnings, err, diagnosticsFormat(options),
                         colourWarnings(options, err));
  NibwellDiagnosticHandler onDiagnostic;
  if (options.warnings.anyEnabled()) {
    onDiagnostic = [&printer](const NibwellDiagnostic& diagnostic) { printer.print(diagnostic); };
  }
  HeaderReading reading(tables.function, tables.parameter, options.exampleSizeLimit,
                        *nibwell::commentDialectNamed(options.comments), tables.declaredClasses);
  Writers writers(outputs, options, tables);
  for (const HeaderInput& header : options.headerInputs) {
    std::string examples = exampleDirectory(options, header.path);
    printer.startHeader(header.bytes());
    reading.read(header.bytes(), header.file.get(), header.name, examples, writers, onDiagnostic);
    if (header.file) header.file->release();
    printer.flush();
    writers.headerDone();
  }
  return printer.finish();
}

bool writesInterfaceFile(const Options& options) {
  return !options.output.empty() && options.output != "-";
}

bool writesStubFile(const Options& options) {
  return !options.stubs.empty() && options.stubs != "-";
}

bool writesInterfaceToStandardOutput(const Options& options) {
  return options.output == "-" || (options.output.empty() && options.stubs.empty());
}

// Warnings that are errors (--werror, -Werror=NAME) fail the command before anything is written.
bool failedByWarnings(const Options& options, int errors, std::ostream& err) {
  if (errors == 0) return false;
  // A document is all that standard error holds: its results are errors, and the exit code says
  // the rest.
  if (diagnosticsFormat(options) != DiagnosticsFormat::kText) return true;
  err << "nibwell: error: " << errors << (errors == 1 ? " warning" : " warnings")
      << " treated as errors (" << options.warnings.errorSwitches() << ")";
  if (!options.check) {
    if (writesInterfaceFile(options)) err << "; " << options.output << " is left as it was";
    if (writesStubFile(options)) err << "; " << options.stubs << " is left as it was";
  }
  err << "\n";
  return true;
}

// Returns whether the file holds exactly `text`, saying what is wrong when it does not.
bool isUpToDate(const std::string& path, const std::string& text, std::ostream& err) {
  std::optional<std::string> current = readExistingOutputFile(path);
  if (!current) {
    err << "nibwell: " << path << " is missing\n";
    return false;
  }
  if (*current != text) {
    err << "nibwell: " << path << " is stale: run nibwell without --check\n";
    return false;
  }
  return true;
}

int checkOutputs(const Options& options, const TypeTables& tables, std::ostream& err) {
  std::ostringstream interface;
  nibwell::StubWriter stub(docStringStyle(options));
  Outputs outputs{writesInterfaceFile(options) ? &interface : nullptr,
                  writesStubFile(options) ? &stub : nullptr};
  if (failedByWarnings(options, readHeaders(options, tables, outputs, err), err)) return 1;
  bool upToDate = !outputs.interface || isUpToDate(options.output, interface.str(), err);
  if (outputs.stub) upToDate = isUpToDate(options.stubs, stub.text(), err) && upToDate;
  return upToDate ? 0 : 1;
}

int writeOutputs(const Options& options, const TypeTables& tables, std::ostream& out,
                 std::ostream& err) {
  std::optional<CommandOutput> interfaceFile;
  if (writesInterfaceFile(options)) {
    interfaceFile.emplace(options.output, options.append ? CommandOutput::Mode::append
                                                         : CommandOutput::Mode::replace);
  }
  // Standard output, a descriptor or a device cannot be taken back: when warnings can be
  // errors, the text waits for them.
  std::ostringstream held;
  bool holds = options.warnings.anyErrors();
  bool toStandardOutput = writesInterfaceToStandardOutput(options);
  std::ostream* interface = nullptr;
  if (interfaceFile) {
    interface = holds && interfaceFile->writesDirectly() ? &held : &interfaceFile->stream();
  } else if (toStandardOutput) {
    interface = holds ? &held : &out;
  }
  nibwell::StubWriter stub(docStringStyle(options));
  Outputs outputs{interface, options.stubs.empty() ? nullptr : &stub};
  if (failedByWarnings(options, readHeaders(options, tables, outputs, err), err)) return 1;
  // Every write is finished before the first output is made final, so that a failing one
  // (a full disk, a closed standard output) leaves every file as it was.
  std::optional<CommandOutput> stubFile;
  if (writesStubFile(options)) {
    stubFile.emplace(options.stubs, CommandOutput::Mode::replace);
    stub.writeTo(stubFile->stream());
    stubFile->finish();
  }
  if (interfaceFile) {
    interfaceFile->stream() << held.str();
    interfaceFile->finish();
  }
  if (toStandardOutput) out << held.str();
  if (options.stubs == "-") stub.writeTo(out);
  if ((toStandardOutput || options.stubs == "-") && !out.flush()) {
    throw OsError(OsError::Operation::write, "standard output", 0);
  }
  if (stubFile) stubFile->commit();
  if (interfaceFile) interfaceFile->commit();
  return 0;
}

// The files read, by the names that lead to them: standard input by /dev/stdin, so that an output
// that is the file standard input comes from is refused as any other input is.
std::vector<std::string> inputFiles(const Options& options) {
  std::vector<std::string> inputs;
  for (const HeaderInput& header : options.headerInputs) {
    inputs.push_back(header.path == "-" ? "/dev/stdin" : header.path);
  }
  if (!options.types.empty()) inputs.push_back(options.types);
  return inputs;
}

std::vector<std::string> outputFiles(const Options& options) {
  std::vector<std::string> outputs;
  if (writesInterfaceFile(options)) outputs.push_back(options.output);
  if (writesStubFile(options)) outputs.push_back(options.stubs);
  return outputs;
}

int run(Options& options, std::ostream& out, std::ostream& err) {
  options.warnings.apply(options.warningValues);
  if (options.noWarnings) options.warnings.disableAll();
  if (options.warningsAreErrors) options.warnings.makeErrors();
  bool toFile = writesInterfaceFile(options);
  if (!toFile && options.append) throw CommandError("--append needs an output file (-o FILE)");
  if (!toFile && options.check && !writesStubFile(options)) {
    throw CommandError("--check needs an output file (-o FILE or --stubs FILE)");
  }
  if (options.output == "-" && options.stubs == "-") {
    throw CommandError("-o - and --stubs - cannot both write to standard output");
  }
  if (!options.examples.empty()) checkInputDirectory(options.examples);
  // Every input is checked, and standard input and pipes read, before an output is opened, so a
  // bad one leaves no trace.
  options.headerInputs = headerInputs(options.headers);
  TypeTables tables = typeTables(options);
  if (options.check) return checkOutputs(options, tables, err);
  checkOutputPaths(outputFiles(options), inputFiles(options));
  return writeOutputs(options, tables, out, err);
}

}  // namespace

}  // namespace nibwell::detail

namespace nibwell {

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  CLI::App app("Turns the documentation comments of C++ headers into SWIG docstring directives.",
               "nibwell");
  detail::Options options;
  detail::defineOptions(app, options);
  try {
    app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help, out, err);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version, out, err);
  } catch (const CLI::ParseError& error) {
    err << "nibwell: error: " << error.what() << "\nRun with --help for more information.\n";
    return 2;
  }
  std::string message;
  try {
    return detail::run(options, out, err);
  } catch (const detail::CommandError& error) {
    message = error.what();
  } catch (const detail::OsError& error) {
    message = detail::messageOf(error);
  } catch (const std::bad_alloc&) {
    // The outputs were unwound as they were: nothing half-written is left.
    message = "out of memory";
  }
  err << "nibwell: error: " << message << "\n";
  return 2;
}

void removeFilesOnSignal() { detail::removeRegisteredFiles(); }

}  // namespace nibwell
