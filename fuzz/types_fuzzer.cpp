// Arbitrary bytes as the text of a types file. The loader either adds the tables or throws the
// command's own error naming the file; any other exception, a crash or an out-of-bounds read is
// a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nibwell/detail/command/command_error.h>
#include <nibwell/detail/command/type_tables.h>

#include "fuzz_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  nibwell::detail::TypeTables tables;
  tables.function["int"] = "int";
  try {
    nibwell::detail::addTypeTables(text, "fuzz.json", tables);
  } catch (const nibwell::detail::CommandError& error) {
    std::string message = error.what();
    fuzz::check(message.rfind("fuzz.json", 0) == 0, "the message names the types file");
  }
  return 0;
}
