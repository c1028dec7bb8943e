// The data that code declares, as names of the module SWIG builds: the variables and members a
// statement declares, the enumerators of an enum's body and the constant a macro defines. For the
// stub, which lists them; read by the follower of undocumented declarations. Not installed.
#ifndef NIBWELL_DETAIL_DECLARED_DATA_H_
#define NIBWELL_DETAIL_DECLARED_DATA_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nibwell/documentation.h>

namespace nibwell::detail {

// One name a statement declares, with the C++ type it has.
struct DeclaredDatum {
  std::string_view name;
  std::string type;  // empty for an array, which the module shows as an opaque pointer
  bool isStatic = false;
  bool isReadOnly = false;      // const or constexpr
  bool hasInitializer = false;  // "= value" or "{value}"
};

// Calls `onDatum` for each name that a statement (without its ";") declares as data: "float x, y",
// "static const int kMax = 3", "extern const Vec zero", "b2Vec2 vertices[8]". Returns false, and
// calls nothing, for any other statement: functions, aliases, friends, forward declarations.
bool readDeclaredData(std::string_view statement,
                      const std::function<void(const DeclaredDatum&)>& onDatum);

// Appends the names of the enumerators of an enum's body ("A, B = 2, C") to `attributes`, each
// after `prefix` ("Mode_" for the scoped "enum class Mode", as SWIG names them).
void addEnumerators(std::string_view body, std::string_view prefix,
                    std::vector<ClassCode::Attribute>& attributes);

// The name of the enum a head declares when it is scoped ("enum class Mode : int" names Mode); the
// empty text for an unscoped enum, whose enumerators keep their own names.
std::string_view scopedEnumName(std::string_view head);

// The Python type of the constant that a macro's definition (the line after "#define") makes in
// the module: "int", "float" or "str"; the empty text where SWIG makes none (a function-like or
// empty macro, a cast, a name that `known` does not hold). `known` holds the macros read before,
// with their types.
std::string macroConstantType(std::string_view definition,
                              const std::map<std::string, std::string, std::less<>>& known,
                              std::string_view& name);

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_DECLARED_DATA_H_
