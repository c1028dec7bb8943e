/*
 * Runs the nibwell command. CLI11 fills an Options from the arguments, and run turns the warning
 * switches into one Warnings, rejects option combinations that lack an output file, and checks
 * every header before any output is opened. A HeaderReader then reads the headers in order and
 * hands each record to Writers, which passes it on to the stub writer and the interface writer.
 * With --check both outputs are rendered into memory and compared with the files; otherwise they
 * go to OutputFiles, which are committed only once --werror has let the warnings pass.
 */
#include "command.h"

#include <nibwell/nibwell.h>
#include <CLI/CLI.hpp>
#include <filesystem>
#include <new>
#include <optional>
#include <sstream>

#include "command_error.h"
#include "input_file.h"
#include "output_file.h"
#include "output_paths.h"
#include "type_tables.h"
#include "warnings.h"

namespace {

// Filled by CLI11 while the arguments are parsed, except warnings, which no option sets; run
// builds it from warningValues, noWarnings and warningsAreErrors.
struct Options {
  std::vector<std::string> headers;
  std::string output;
  std::string examples;
  std::string types;
  bool noDefaultTypes = false;
  bool append = false;
  bool check = false;
  std::string stubs;
  std::uintmax_t exampleSizeLimit = nibwell::kDefaultExampleSizeLimit;
  std::vector<std::string> warningValues;
  bool noWarnings = false;
  bool warningsAreErrors = false;
  Warnings warnings;
};

// Binds every option to a field of `options`, which must therefore outlive the parse; since
// --check excludes --append, giving both is a parse error with exit code 2.
void defineOptions(CLI::App& app, Options& options) {
  app.add_option("HEADER", options.headers, "C++ headers to read, in this order")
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
               "Start from empty type tables instead of the built-in one");
  CLI::Option* append =
      app.add_flag("--append", options.append, "Append to FILE instead of replacing it");
  app.add_flag("--check", options.check,
               "Write nothing; exit 0 when FILE is up to date, 1 when it is missing or stale")
      ->excludes(append);
  app.add_option("--stubs", options.stubs,
                 "Also write the typed Python stub (.pyi) of the module SWIG builds")
      ->type_name("FILE");
  app.add_option("--max-example-size", options.exampleSizeLimit,
                 "Largest example file to read, in bytes (default: 1048576); a larger one "
                 "gives an empty Example section and a warning")
      ->type_name("BYTES");
  // With extra arguments refused, each -W takes only its own value, so a header named after it
  // stays a header.
  app.add_option("-W", options.warningValues,
                 "-Wno-NAME turns the warning NAME off (-WNAME on again); see the README")
      ->type_name("NAME")
      ->allow_extra_args(false);
  app.add_flag("-w", options.noWarnings, "Turn every warning off");
  app.add_flag("--werror", options.warningsAreErrors,
               "Treat warnings as errors: exit 1 and leave FILE as it was");
  app.set_version_flag("--version", std::string("nibwell ") + NIBWELL_VERSION);
}

TypeTables typeTables(const Options& options) {
  // --no-default-types starts from empty tables, and a -t file is then loaded into whichever
  // tables were chosen.
  TypeTables tables = options.noDefaultTypes ? TypeTables() : defaultTypeTables();
  if (!options.types.empty()) loadTypeTables(options.types, tables);
  return tables;
}

std::string exampleDirectory(const Options& options, const std::string& header) {
  // -e applies to every header; otherwise "include/a.h" gives "include", and a bare "a.h", whose
  // parent path is empty, gives ".".
  if (!options.examples.empty()) return options.examples;
  std::string directory = std::filesystem::path(header).parent_path().string();
  return directory.empty() ? "." : directory;
}

// Where the command writes: the interface file (nowhere when only a stub is asked for) and the
// stub.
struct Outputs {
  std::ostream* interface = nullptr;
  nibwell::StubWriter* stub = nullptr;
};

// Hands every record to the writers of the outputs asked for.
class Writers : public nibwell::RecordSink {
 public:
  explicit Writers(Outputs outputs) : outputs_(outputs) {}

  // The stub writer sees the record first, because the interface writer then takes it by move and
  // may leave it emptied.
  void addFunction(nibwell::FunctionDoc function) override {
    if (outputs_.stub) outputs_.stub->addFunction(function);
    if (outputs_.interface) interface_.addFunction(std::move(function));
  }
  void addClass(nibwell::ClassDoc record) override {
    if (outputs_.stub) outputs_.stub->addClass(record);
    if (outputs_.interface) interface_.addClass(std::move(record));
  }

  // The header read last is complete: its directives can be written.
  void headerDone() {
    if (outputs_.interface) interface_.writeTo(*outputs_.interface);
  }

 private:
  Outputs outputs_;
  nibwell::SwigInterfaceWriter interface_;
};

// Reads every header in turn, printing its warnings as they are found, then writes its
// directives; a record is rendered as soon as it is read, and no warning is kept once printed.
// An example file is read once, however many tags name it. Returns the number of warnings printed.
int readHeaders(const Options& options, const TypeTables& tables, Outputs outputs,
                std::ostream& err) {
  WarningPrinter printer(options.warnings, err);
  NibwellDiagnosticHandler onDiagnostic;
  // With every warning off the handler stays empty, so the reader is given no callback at all.
  if (options.warnings.anyEnabled()) {
    onDiagnostic = [&printer](const NibwellDiagnostic& diagnostic) { printer.print(diagnostic); };
  }
  nibwell::HeaderReader reader(tables.function, tables.parameter, options.exampleSizeLimit);
  Writers writers(outputs);
  for (const std::string& header : options.headers) {
    try {
      reader.readFile(header, exampleDirectory(options, header), writers, onDiagnostic);
    } catch (const std::system_error& error) {
      throw CommandError(header + ": cannot be read: " + error.code().message());
    }
    // This header's warnings are printed before its directives are written.
    printer.flush();
    writers.headerDone();
  }
  return printer.flush();
}

bool writesInterfaceFile(const Options& options) {
  // Neither "-" nor an empty -o names a file: both mean standard output, or no interface at all
  // when only --stubs is given.
  return !options.output.empty() && options.output != "-";
}

// With --werror, warnings fail the command before anything is written.
bool failedByWarnings(const Options& options, int warnings, std::ostream& err) {
  // Under --check nothing would be written, so the "left as it was" notes are added only when
  // outputs would be.
  if (warnings == 0 || !options.warnings.areErrors()) return false;
  err << "nibwell: error: " << warnings << (warnings == 1 ? " warning" : " warnings")
      << " treated as errors (--werror)";
  if (!options.check) {
    if (writesInterfaceFile(options)) err << "; " << options.output << " is left as it was";
    if (!options.stubs.empty()) err << "; " << options.stubs << " is left as it was";
  }
  err << "\n";
  return true;
}

// Returns whether the file holds exactly `text`, saying what is wrong when it does not.
bool isUpToDate(const std::string& path, const std::string& text, std::ostream& err) {
  // A missing file reads as nullopt; an existing one must match the rendered text byte for byte.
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
  nibwell::StubWriter stub;
  // An interface bound for standard output has no file to compare, so only a -o FILE and a --stubs
  // FILE are checked.
  Outputs outputs{writesInterfaceFile(options) ? &interface : nullptr,
                  options.stubs.empty() ? nullptr : &stub};
  if (failedByWarnings(options, readHeaders(options, tables, outputs, err), err)) return 1;
  bool upToDate = !outputs.interface || isUpToDate(options.output, interface.str(), err);
  // isUpToDate comes before && so the stub is still checked, and its message printed, when the
  // interface was already stale.
  if (outputs.stub) upToDate = isUpToDate(options.stubs, stub.text(), err) && upToDate;
  return upToDate ? 0 : 1;
}

int writeOutputs(const Options& options, const TypeTables& tables, std::ostream& out,
                 std::ostream& err) {
  // Opened before any header is read; until commit the text goes to a hidden file beside the
  // target or after the old end, and the optional's destructor takes it back on an exception or on
  // the return 1 of --werror.
  std::optional<OutputFile> interfaceFile;
  if (writesInterfaceFile(options)) {
    interfaceFile.emplace(options.output,
                          options.append ? OutputFile::Mode::append : OutputFile::Mode::replace);
  }
  // Standard output cannot be taken back: with --werror the text waits for the warnings.
  std::ostringstream held;
  // "nibwell a.h" writes to standard output, while "nibwell a.h --stubs m.pyi" writes no interface
  // at all.
  bool toStandardOutput =
      options.output == "-" || (options.output.empty() && options.stubs.empty());
  // Without --werror the text goes straight to `out` and `held` stays empty, so copying held below
  // adds nothing.
  std::ostream* interface = interfaceFile                  ? &interfaceFile->stream()
                            : !toStandardOutput            ? nullptr
                            : options.warnings.areErrors() ? &held
                                                           : &out;
  nibwell::StubWriter stub;
  Outputs outputs{interface, options.stubs.empty() ? nullptr : &stub};
  if (failedByWarnings(options, readHeaders(options, tables, outputs, err), err)) return 1;
  if (outputs.stub) {
    // The stub is committed before the interface, so a failed stub commit unwinds interfaceFile
    // and leaves both files as they were.
    OutputFile stubFile(options.stubs, OutputFile::Mode::replace);
    stubFile.stream() << stub.text();
    stubFile.commit();
  }
  if (interfaceFile) interfaceFile->commit();
  if (toStandardOutput) {
    out << held.str();
    // The flush makes a write error on standard output surface here as a CommandError.
    if (!out.flush()) throw CommandError("standard output: cannot write");
  }
  return 0;
}

std::vector<std::string> inputFiles(const Options& options) {
  std::vector<std::string> inputs = options.headers;
  if (!options.types.empty()) inputs.push_back(options.types);
  return inputs;
}

std::vector<std::string> outputFiles(const Options& options) {
  std::vector<std::string> outputs;
  if (writesInterfaceFile(options)) outputs.push_back(options.output);
  if (!options.stubs.empty()) outputs.push_back(options.stubs);
  return outputs;
}

int run(Options& options, std::ostream& out, std::ostream& err) {
  // The order lets later switches win: -w turns off even warnings that a -WNAME turned on, and
  // --werror is applied last.
  options.warnings.apply(options.warningValues);
  if (options.noWarnings) options.warnings.disableAll();
  if (options.warningsAreErrors) options.warnings.makeErrors();
  bool toFile = writesInterfaceFile(options);
  // Standard output cannot be appended to or compared, so --append needs -o FILE, and --check
  // needs -o FILE or --stubs FILE.
  if (!toFile && options.append) throw CommandError("--append needs an output file (-o FILE)");
  if (!toFile && options.check && options.stubs.empty()) {
    throw CommandError("--check needs an output file (-o FILE or --stubs FILE)");
  }
  // Every input is checked before an output is opened, so a bad one leaves no trace.
  for (const std::string& header : options.headers) checkInputFile(header);
  TypeTables tables = typeTables(options);
  // --check opens no output, so on that path the output paths are never weighed against the
  // inputs.
  if (options.check) return checkOutputs(options, tables, err);
  checkOutputPaths(outputFiles(options), inputFiles(options));
  return writeOutputs(options, tables, out, err);
}

}  // namespace

int runNibwellCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
  CLI::App app("Turns the documentation comments of C++ headers into SWIG docstring directives.",
               "nibwell");
  Options options;
  defineOptions(app, options);
  try {
    // CLI11 reads an argument vector from its back, so the arguments are handed over in reverse
    // order.
    app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help, out, err);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version, out, err);
  } catch (const CLI::ParseError& error) {
    err << "nibwell: error: " << error.what() << "\nRun with --help for more information.\n";
    return 2;
  }
  try {
    // Only CommandError and bad_alloc become exit code 2 here; any other exception leaves this
    // function.
    return run(options, out, err);
  } catch (const CommandError& error) {
    err << "nibwell: error: " << error.what() << "\n";
    return 2;
  } catch (const std::bad_alloc&) {
    // The outputs were unwound as they were: nothing half-written is left.
    err << "nibwell: error: out of memory\n";
    return 2;
  }
}
