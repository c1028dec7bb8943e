// Micro-benchmarks of the hot paths of one comment's road: line cleaning and trimming, the
// element readers, the function reader, and rendering, up to a whole generated header.
#include <benchmark/benchmark.h>
#include <nibwell/nibwell.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nibwell/detail/command/type_tables.h>

namespace {

const nibwell::detail::TypeTables& builtInTables() {
  static const nibwell::detail::TypeTables tables = nibwell::detail::defaultTypeTables();
  return tables;
}

// Lines as they stand in a generated header: tag lines, continuation lines, a type line and the
// closing line, indented as in a class body.
const std::vector<std::string> kCommentLines = {
    "   * @brief Returns the value of each point in the grid.",
    "   * Later calls read the \"same\" buffer while it stays valid.",
    "   * @param factor the factor applied to every row",
    "   * @type{const std::string&}",
    "   * @return The number of rows, never negative.",
    "   * @note Nothing is copied when the range is empty.",
    "   */",
};

const std::vector<std::string> kPaddedLines = {
    "      * @brief Returns the value of each point.   ",
    "\t\t* Later calls read the same buffer.\r",
    "   columns are stored side by side  \t ",
    "no white space at either end",
};

std::size_t totalSize(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size();
  return size;
}

// Runs `edit` on a fresh copy of every line; the copy is part of the cost, as in the readers,
// which take their lines by value.
template <typename Edit>
void editLines(benchmark::State& state, const std::vector<std::string>& lines, Edit edit) {
  for (auto _ : state) {
    for (const std::string& source : lines) {
      std::string line = source;
      edit(line);
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalSize(lines)));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}

void BM_CleanDocStringLine(benchmark::State& state) {
  editLines(state, kCommentLines, cleanDocStringLine);
}
BENCHMARK(BM_CleanDocStringLine);

void BM_RemoveLeadingWhiteSpace(benchmark::State& state) {
  editLines(state, kPaddedLines, removeLeadingWhiteSpace);
}
BENCHMARK(BM_RemoveLeadingWhiteSpace);

void BM_RemoveTrailingWhiteSpace(benchmark::State& state) {
  editLines(state, kPaddedLines, removeTrailingWhiteSpace);
}
BENCHMARK(BM_RemoveTrailingWhiteSpace);

// The lines after a "@brief" tag line: three continuation lines, then the stopping line.
const char kDescriptionTagLine[] = "   * @brief Returns the value of each point in the grid.";
const char kDescriptionRest[] =
    "   * Later calls read the \"same\" buffer while it stays valid.\n"
    "   * The cost grows with the number of rows only.\n"
    "   * Nothing is copied when the range is empty.\n"
    "   * @param factor the factor applied to every row\n";

// The lines after a "@param" tag line: one continuation line, then the "@type" line.
const char kParameterTagLine[] = "   * @param factor the factor applied to every row";
const char kParameterRest[] =
    "   * and to every column of the grid.\n"
    "   * @type{double}\n"
    "   * @return The number of rows.\n";

// A method comment from the line after its "/*!" line through its declaration.
const char kFunctionComment[] =
    "   * @function{scaleArea} @type{double} @const\n"
    "   * @brief Returns the area scaled by one factor.\n"
    "   * Later calls read the \"same\" buffer while it stays valid.\n"
    "   * The cost grows with the number of rows only.\n"
    "   * @param factor the factor applied to every row\n"
    "   * and to every column of the grid.\n"
    "   * @type{double}\n"
    "   * @param label the name shown in the legend\n"
    "   * @type{const std::string&}\n"
    "   * @param origin the point the scaling keeps in place\n"
    "   * @type{const Point&}\n"
    "   * @return The scaled area, never negative.\n"
    "   * Zero when the grid is empty.\n"
    "   * @note Nothing is copied when the range is empty.\n"
    "   */\n"
    "  double scaleArea(double factor, const std::string& label, const Point& origin) const;\n";

// Reads one element per iteration from a stream over `rest`, rewound before each read. The
// string stream shows the reader's own cost; the file stream adds what a seek costs there,
// since every seek on a file stream throws its read buffer away.
template <typename Read>
void readFromStringStream(benchmark::State& state, const char* rest, Read read) {
  std::istringstream stream(rest);
  for (auto _ : state) {
    stream.clear();
    stream.seekg(0);
    read(&stream);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::strlen(rest)));
}

template <typename Read>
void readFromFileStream(benchmark::State& state, const char* rest, Read read) {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / "nibwell_micro_benchmarks_stream.txt";
  { std::ofstream(path, std::ios::binary) << rest; }
  {
    std::ifstream stream(path, std::ios::binary);
    for (auto _ : state) {
      stream.clear();
      stream.seekg(0);
      read(&stream);
    }
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::strlen(rest)));
}

void readDescription(std::istream* stream) {
  NibwellDescription description(stream, kDescriptionTagLine);
  benchmark::DoNotOptimize(description);
}

void readParameter(std::istream* stream) {
  NibwellParameter parameter(stream, kParameterTagLine, builtInTables().parameter);
  benchmark::DoNotOptimize(parameter);
}

void readFunction(std::istream* stream) {
  NibwellFunction function(stream, "Grid", ".", builtInTables().function,
                           builtInTables().parameter);
  benchmark::DoNotOptimize(function);
}

// Each reader from a string stream and, to show what the look-ahead's seeks cost there, from a
// file stream.
BENCHMARK_CAPTURE(readFromStringStream, NibwellDescription, kDescriptionRest, readDescription);
BENCHMARK_CAPTURE(readFromFileStream, NibwellDescription, kDescriptionRest, readDescription);
BENCHMARK_CAPTURE(readFromStringStream, NibwellParameter, kParameterRest, readParameter);
BENCHMARK_CAPTURE(readFromFileStream, NibwellParameter, kParameterRest, readParameter);
BENCHMARK_CAPTURE(readFromStringStream, NibwellFunction, kFunctionComment, readFunction);
BENCHMARK_CAPTURE(readFromFileStream, NibwellFunction, kFunctionComment, readFunction);

void BM_GenerateSwigDocString(benchmark::State& state) {
  std::istringstream stream(kFunctionComment);
  NibwellFunction function(&stream, "Grid", ".", builtInTables().function,
                           builtInTables().parameter);
  for (auto _ : state) {
    function.generateSwigDocString();
    benchmark::DoNotOptimize(function);
  }
}
BENCHMARK(BM_GenerateSwigDocString);

// The whole library path on the generated 1 MiB header: reading it into a set, then rendering.
std::string headerDirectory() {
  return std::filesystem::path(NIBWELL_BENCH_HEADER).parent_path().string();
}

int64_t headerSize() {
  return static_cast<int64_t>(std::filesystem::file_size(NIBWELL_BENCH_HEADER));
}

void BM_NibwellRead(benchmark::State& state) {
  for (auto _ : state) {
    Nibwell set(NIBWELL_BENCH_HEADER, headerDirectory(), &builtInTables().function,
                &builtInTables().parameter);
    benchmark::DoNotOptimize(set);
  }
  state.SetBytesProcessed(state.iterations() * headerSize());
}
BENCHMARK(BM_NibwellRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_NibwellSwigDocString(benchmark::State& state) {
  Nibwell set(NIBWELL_BENCH_HEADER, headerDirectory(), &builtInTables().function,
              &builtInTables().parameter);
  for (auto _ : state) {
    std::string text = set.swigDocString();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * headerSize());
}
BENCHMARK(BM_NibwellSwigDocString)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
