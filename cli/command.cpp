#include "command.h"

#include <nibwell/nibwell.h>
#include <CLI/CLI.hpp>
#include <filesystem>
#include <sstream>

#include "command_error.h"
#include "input_file.h"
#include "output_file.h"
#include "type_tables.h"
#include "warnings.h"

namespace {

struct Options {
  std::vector<std::string> headers;
  std::string output = "-";
  std::string examples;
  std::string types;
  bool noDefaultTypes = false;
  bool append = false;
  bool check = false;
  std::vector<std::string> warningValues;
  bool noWarnings = false;
  bool warningsAreErrors = false;
  Warnings warnings;
};

void defineOptions(CLI::App& app, Options& options) {
  app.add_option("HEADER", options.headers, "C++ headers to read, in this order")
      ->required()
      ->type_name("");
  app.add_option("-o,--output", options.output,
                 "Interface file to write; - (the default) writes to standard output")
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
  TypeTables tables = options.noDefaultTypes ? TypeTables() : defaultTypeTables();
  if (!options.types.empty()) loadTypeTables(options.types, tables);
  return tables;
}

std::string exampleDirectory(const Options& options, const std::string& header) {
  if (!options.examples.empty()) return options.examples;
  std::string directory = std::filesystem::path(header).parent_path().string();
  return directory.empty() ? "." : directory;
}

// Writes the directives of every header to `out`, header after header, and prints each header's
// warnings after it; only one header's set is held in memory at a time. Returns the number of
// warnings printed.
int writeInterface(const Options& options, const TypeTables& tables, std::ostream& out,
                   std::ostream& err) {
  bool report = options.warnings.anyEnabled();
  int warnings = 0;
  for (const std::string& header : options.headers) {
    std::vector<NibwellDiagnostic> diagnostics;
    Nibwell(header, exampleDirectory(options, header), &tables.function, &tables.parameter,
            report ? &diagnostics : nullptr)
        .writeSwigDocString(out);
    warnings += options.warnings.print(diagnostics, err);
  }
  return warnings;
}

// With --werror, warnings fail the command before anything is written.
bool failedByWarnings(const Options& options, int warnings, std::ostream& err) {
  if (warnings == 0 || !options.warnings.areErrors()) return false;
  err << "nibwell: error: " << warnings << (warnings == 1 ? " warning" : " warnings")
      << " treated as errors (--werror)"
      << (options.output == "-" || options.check ? ""
                                                 : "; " + options.output + " is left as it was")
      << "\n";
  return true;
}

int checkOutput(const Options& options, const TypeTables& tables, std::ostream& err) {
  std::ostringstream text;
  int warnings = writeInterface(options, tables, text, err);
  if (failedByWarnings(options, warnings, err)) return 1;
  std::optional<std::string> current = readExistingOutputFile(options.output);
  if (!current) {
    err << "nibwell: " << options.output << " is missing\n";
    return 1;
  }
  if (*current != text.str()) {
    err << "nibwell: " << options.output << " is stale: run nibwell without --check\n";
    return 1;
  }
  return 0;
}

// Standard output cannot be taken back: with --werror the text waits until the warnings are known.
int writeStandardOutput(const Options& options, const TypeTables& tables, std::ostream& out,
                        std::ostream& err) {
  std::ostringstream held;
  bool hold = options.warnings.areErrors();
  int warnings = writeInterface(options, tables, hold ? held : out, err);
  if (failedByWarnings(options, warnings, err)) return 1;
  if (hold) out << held.str();
  if (!out.flush()) throw CommandError("standard output: cannot write");
  return 0;
}

int run(Options& options, std::ostream& out, std::ostream& err) {
  options.warnings.apply(options.warningValues);
  if (options.noWarnings) options.warnings.disableAll();
  if (options.warningsAreErrors) options.warnings.makeErrors();
  bool toStandardOutput = options.output == "-";
  if (toStandardOutput && (options.check || options.append)) {
    throw CommandError(std::string(options.check ? "--check" : "--append") +
                       " needs an output file (-o FILE)");
  }
  // Every input is checked before the output is opened, so a bad one leaves no trace.
  for (const std::string& header : options.headers) checkInputFile(header);
  TypeTables tables = typeTables(options);
  if (options.check) return checkOutput(options, tables, err);
  if (toStandardOutput) return writeStandardOutput(options, tables, out, err);
  OutputFile output(options.output,
                    options.append ? OutputFile::Mode::append : OutputFile::Mode::replace);
  int warnings = writeInterface(options, tables, output.stream(), err);
  if (failedByWarnings(options, warnings, err)) return 1;
  output.commit();
  return 0;
}

}  // namespace

int runNibwellCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
  CLI::App app("Turns the documentation comments of C++ headers into SWIG docstring directives.",
               "nibwell");
  Options options;
  defineOptions(app, options);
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
  try {
    return run(options, out, err);
  } catch (const CommandError& error) {
    err << "nibwell: error: " << error.what() << "\n";
    return 2;
  }
}
