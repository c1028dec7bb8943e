#include <nibwell/detail/render/signatures.h>

#include <nibwell/detail/text/trim.h>

namespace nibwell::detail {

namespace {

// Trims the white space at both ends of what was appended to `text` from `start` on.
void trimAppended(std::string& text, std::size_t start) {
  std::string_view appended = std::string_view(text).substr(start);
  std::string_view kept = trimmed(appended);
  std::size_t from = start + static_cast<std::size_t>(kept.data() - appended.data());
  text.erase(from + kept.size());
  text.erase(start, from - start);
}

}  // namespace

void appendSignature(std::string& text, const FunctionDoc& function) {
  if (function.stage == FunctionDoc::Stage::kNone) return;
  std::size_t start = text.size();
  text.append(function.type).append(" ");
  if (function.stage != FunctionDoc::Stage::kComplete) return;
  if (!function.className.empty()) text.append(function.className).append("::");
  text.append(function.name).append("(");
  for (const ParameterDoc& parameter : function.parameters) {
    if (&parameter != &function.parameters.front()) text += ", ";
    text.append(parameter.type).append(" ").append(parameter.name);
  }
  text += ')';
  if (function.isConst) text += " const";
  trimAppended(text, start);
}

void appendPySignature(std::string& text, const FunctionDoc& function) {
  if (function.stage != FunctionDoc::Stage::kComplete) return;
  std::size_t start = text.size();
  text.append(function.name).append("(");
  for (const ParameterDoc& parameter : function.parameters) {
    if (&parameter != &function.parameters.front()) text += ", ";
    text.append(parameter.name);
  }
  text += ')';
  if (!function.type.empty()) {
    text.append("->").append(function.pyType.empty() ? function.type : function.pyType);
  }
  trimAppended(text, start);
}

}  // namespace nibwell::detail
