/*
 * Builds the C++ to Python type tables from three sources: the built-in table, the documented
 * class names, and the entries of a JSON types file that nlohmann parses. Parse errors and shape
 * errors become CommandErrors that name the file. The position is given as a line and column
 * counted the way editors count them, and the library's own position text is dropped. Entries from
 * a types file replace entries with the same C++ type, while class entries only fill gaps.
 */
#include <nibwell/detail/command/type_tables.h>

#include <nlohmann/json.hpp>

#include <nibwell/detail/command/command_error.h>
#include <nibwell/detail/command/input_file.h>

namespace nibwell::detail {

namespace {

// Line and column (both from 1) of a byte offset, as editors count them.
std::string lineAndColumn(const std::string& text, std::size_t offset) {
  // The offset is clamped so that one past the end reports the end. Example: in "ab\ncd", offset 4
  // comes after one feed with lineStart 3, which gives "2:2".
  offset = std::min(offset, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
}

// nlohmann's messages read "[json.exception.parse_error.101] parse error at line 1, column 2:
// syntax error ..." or "[json.exception.out_of_range.406] number overflow ...": keep the reason
// only, the position is given in our own form.
std::string errorReason(const nlohmann::json::exception& error) {
  std::string message = error.what();
  std::string::size_type tagEnd = message.find("] ");
  if (tagEnd != std::string::npos) message.erase(0, tagEnd + 2);
  std::string::size_type reason = message.find(": ");
  // Only parse errors lose the text before their first ": ". Other kinds keep everything after the
  // tag.
  if (message.rfind("parse error", 0) == 0 && reason != std::string::npos) {
    message.erase(0, reason + 2);
  }
  return message;
}

// A key as JSON writes it, so that a message stays on one line whatever the key holds.
std::string quoted(const std::string& key) {
  // The replace handler substitutes bytes that are not valid UTF-8 instead of throwing while
  // dumping. Dumping also escapes line feeds in the key.
  return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void addTable(const nlohmann::json& table, const std::string& key, const std::string& fileName,
              std::map<std::string, std::string>& target) {
  if (!table.is_object()) {
    throw CommandError(fileName + ": \"" + key + "\" must be an object of C++ type to Python type");
  }
  for (const auto& [cppType, pyType] : table.items()) {
    if (!pyType.is_string()) {
      throw CommandError(fileName + ": \"" + key + "\": the value of " + quoted(cppType) +
                         " is not a string");
    }
    // Assignment rather than emplace, so a later key or file replaces an earlier entry for the
    // same C++ type.
    target[cppType] = pyType.get<std::string>();
  }
}

}  // namespace

TypeTables defaultTypeTables() {
  std::map<std::string, std::string> table = {
      {"void", "None"},
      {"bool", "bool"},
      {"float", "float"},
      {"double", "float"},
      {"long double", "float"},
      {"char", "str"},
      {"const char*", "str"},
      {"const char *", "str"},
      {"std::string", "str"},
      {"const std::string&", "str"},
      {"const std::string &", "str"},
      {"std::string_view", "str"},
  };
  // Every integer spelling maps to int. Map keys compare text exactly, so forms with and without
  // std:: are each listed.
  for (const char* integer : {"short",          "unsigned short", "int",
                              "unsigned",       "unsigned int",   "long",
                              "unsigned long",  "long long",      "unsigned long long",
                              "size_t",         "std::size_t",    "ptrdiff_t",
                              "std::ptrdiff_t", "int8_t",         "int16_t",
                              "int32_t",        "int64_t",        "uint8_t",
                              "uint16_t",       "uint32_t",       "uint64_t",
                              "std::int8_t",    "std::int16_t",   "std::int32_t",
                              "std::int64_t",   "std::uint8_t",   "std::uint16_t",
                              "std::uint32_t",  "std::uint64_t"}) {
    table[integer] = "int";
  }
  // The same table serves both function and parameter types, and no class is declared yet.
  return {table, table, {}};
}

void addClassTypes(DocumentedClasses classes, TypeTables& tables) {
  for (const std::string& name : classes.names) {
    // Nine spellings per class, with and without a blank before & or *. Only the spellings found
    // in usedTypes are added, and emplace keeps any entry already there.
    for (const std::string& cppType :
         {name, "const " + name + "&", name + "&", name + "*", "const " + name + "*",
          "const " + name + " &", name + " &", name + " *", "const " + name + " *"}) {
      if (!classes.usedTypes.count(cppType)) continue;
      tables.function.emplace(cppType, name);
      tables.parameter.emplace(cppType, name);
    }
  }
  // classes is taken by value, so its declared names can be moved out of it.
  tables.declaredClasses = std::move(classes.declaredNames);
}

void addTypeTables(const std::string& text, const std::string& fileName, TypeTables& tables) {
  // The JSON reader takes a NUL byte for the end of the text and would ignore what follows.
  std::string::size_type nul = text.find('\0');
  if (nul != std::string::npos) {
    throw CommandError(fileName + ":" + lineAndColumn(text, nul) + ": not valid JSON: a NUL byte");
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    // byte is turned into the offset that lineAndColumn takes; a byte of 0 stays 0 instead of
    // wrapping around below zero.
    throw CommandError(fileName + ":" + lineAndColumn(text, error.byte == 0 ? 0 : error.byte - 1) +
                       ": not valid JSON: " + errorReason(error));
  } catch (const nlohmann::json::exception& error) {
    // Text that parses but cannot be held, such as a number too large for a double.
    throw CommandError(fileName + ": not valid JSON: " + errorReason(error));
  }
  // A document that is not an object, such as an array or a number, is refused before any key is
  // read; an empty object adds nothing.
  if (!document.is_object()) {
    throw CommandError(fileName + ": expected an object with \"function\" and \"parameter\"");
  }
  // Keys other than the two are errors, not ignored. Each key that is present merges its table in
  // document order.
  for (const auto& [key, table] : document.items()) {
    if (key == "function") {
      addTable(table, key, fileName, tables.function);
    } else if (key == "parameter") {
      addTable(table, key, fileName, tables.parameter);
    } else {
      throw CommandError(fileName + ": unknown key " + quoted(key) +
                         " (expected \"function\" and \"parameter\")");
    }
  }
}

void loadTypeTables(const std::string& path, TypeTables& tables) {
  addTypeTables(readInputFile(path), path, tables);
}

}  // namespace nibwell::detail
