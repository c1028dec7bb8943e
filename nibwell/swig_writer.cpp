#include <nibwell/swig_writer.h>

#include <nibwell/detail/swig_directives.h>

namespace nibwell {

namespace {

constexpr std::size_t kChunkSize = std::size_t(1) << 20;

}  // namespace

void SwigInterfaceWriter::addFunction(FunctionDoc function) {
  if (chunks_.empty() || chunks_.back().size() > kChunkSize) {
    chunks_.emplace_back().reserve(kChunkSize + kChunkSize / 4);
  }
  std::string& chunk = chunks_.back();
  std::size_t offset = chunk.size();
  std::size_t signatureSize = detail::appendFunctionLiterals(chunk, function, style_);
  functions_.push_back({std::move(function.namespaceName), std::move(function.name),
                        chunks_.size() - 1, offset, chunk.size() - offset, signatureSize});
}

void SwigInterfaceWriter::addClass(ClassDoc record) {
  detail::appendClassText(classes_, record, style_);
}

std::string_view SwigInterfaceWriter::literalsOf(const Function& function) const {
  return std::string_view(chunks_[function.chunk]).substr(function.offset, function.size);
}

void SwigInterfaceWriter::writeTo(std::ostream& out) {
  auto targetOf = [](const Function& function) {
    return detail::Target{function.namespaceName, {}, function.name};
  };
  std::string text;
  std::vector<detail::VersionLiterals> versions;
  detail::forEachName(
      functions_.size(), [&](std::size_t i) { return targetOf(functions_[i]); },
      [&](const std::size_t* first, const std::size_t* end) {
        text.clear();
        if (end - first == 1) {
          const Function& function = functions_[*first];
          detail::appendSingleForm(text, targetOf(function), literalsOf(function));
        } else {
          versions.clear();
          for (const std::size_t* at = first; at != end; ++at) {
            const Function& function = functions_[*at];
            versions.push_back({literalsOf(function), function.signatureSize});
          }
          detail::appendOverloadDirective(text, targetOf(functions_[*first]), versions, style_);
        }
        out << text;
      });
  out << classes_;
  chunks_.clear();
  functions_.clear();
  classes_.clear();
}

}  // namespace nibwell
