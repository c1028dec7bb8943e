// The two type tables of the command: the built-in C++ to Python table and the JSON types file.
// Not installed.
#ifndef NIBWELL_DETAIL_TYPE_TABLES_H_
#define NIBWELL_DETAIL_TYPE_TABLES_H_

#include <map>
#include <set>
#include <string>

#include <nibwell/detail/command/documented_classes.h>

namespace nibwell::detail {

struct TypeTables {
  std::map<std::string, std::string> function;
  std::map<std::string, std::string> parameter;
  // The classes that Doxygen comments document: the Python types of the forms of their names that
  // neither table has.
  std::set<std::string, std::less<>> declaredClasses;
};

// The built-in table, the same for function and parameter types.
TypeTables defaultTypeTables();

// Adds every class that a nibwell comment documents as the Python type of its name, for the class
// and for the references and pointers to it ("const T&", "T&", "T*", "const T*", also with a
// blank before the "&" or "*"), to both tables; only the forms that
// "@type{" tags use, since a header can document thousands of classes and every entry makes each
// look-up slower. Entries already there stay. The classes that Doxygen comments document, whose
// forms no tag tells, are the tables' declared classes.
void addClassTypes(DocumentedClasses classes, TypeTables& tables);

// Adds the entries of a types file's text, {"function": {...}, "parameter": {...}} with either
// key optional, to `tables`, replacing entries of the same C++ type. Throws CommandError naming
// `fileName` when the text is not JSON (with line and column) or not of that shape.
void addTypeTables(const std::string& text, const std::string& fileName, TypeTables& tables);

// Reads the types file at `path` and adds its entries as addTypeTables() does. Throws as
// readInputFile() does when the file cannot be read.
void loadTypeTables(const std::string& path, TypeTables& tables);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_TYPE_TABLES_H_
