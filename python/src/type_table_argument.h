// The type tables as they cross to and from Python: the table a record owns, handed out as the
// TypeTable mapping, and the table arguments that readers copy from any mapping of str to str.
#ifndef NIBWELL_PYTHON_TYPE_TABLE_ARGUMENT_H_
#define NIBWELL_PYTHON_TYPE_TABLE_ARGUMENT_H_

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <map>
#include <string>

#include "text.h"

using TypeTable = std::map<std::string, std::string>;

// Tables stay C++ maps held by their owner, so that an accessor can hand out the owner's own
// table rather than a converted copy.
PYBIND11_MAKE_OPAQUE(TypeTable)

// A type table argument: any mapping of str to str, or None for an empty (or, for Nibwell, a
// null) table.
struct TableArgument {
  TypeTable table;
  bool given = false;
};

namespace pybind11 {
namespace detail {

template <>
struct type_caster<TableArgument> {
  PYBIND11_TYPE_CASTER(TableArgument, const_name("Mapping[str, str] | None"));

  bool load(handle source, bool) {
    if (source.is_none()) return true;
    if (isinstance<TypeTable>(source)) {
      value = {source.cast<const TypeTable&>(), true};
      return true;
    }
    if (!PyMapping_Check(source.ptr()) || !hasattr(source, "keys")) return false;
    for (handle key : source.attr("keys")()) {
      object entry = source[key];
      if (!PyUnicode_Check(key.ptr()) || !PyUnicode_Check(entry.ptr())) {
        throw type_error("a type table maps str to str");
      }
      value.table[encodeText(key)] = encodeText(entry);
    }
    value.given = true;
    return true;
  }

  static handle cast(const TableArgument&, return_value_policy, handle) = delete;
};

}  // namespace detail
}  // namespace pybind11

#endif  // NIBWELL_PYTHON_TYPE_TABLE_ARGUMENT_H_
