/*
 * Renders each added record into text chunks as soon as it arrives, keeping per function only its
 * namespace, name and where its literals lie. writeTo emits the function directives through
 * appendNameDirectives, streaming them out piece by piece, then the class texts, then starts over
 * with an empty Texts.
 */
#include <nibwell/swig_writer.h>

#include <string>
#include <vector>

#include <nibwell/detail/render/swig_directives.h>
#include <nibwell/detail/render/text_chunks.h>

namespace nibwell {

// What waits for writeTo(): the rendered texts, and for each function what groups it with the
// others of its name.
struct SwigInterfaceWriter::Texts {
  struct Function {
    std::string namespaceName;
    std::string name;
    detail::TextPlace place;
    std::size_t size;
    std::size_t signatureSize;
  };

  std::string_view literalsOf(const Function& function) const {
    return detail::textAt(functionTexts, function.place, function.size);
  }

  std::vector<std::string> functionTexts;
  std::vector<Function> functions;
  std::vector<std::string> classes;
};

SwigInterfaceWriter::SwigInterfaceWriter(DocStringStyle style)
    : style_(style), texts_(std::make_unique<Texts>()) {}
SwigInterfaceWriter::~SwigInterfaceWriter() = default;
SwigInterfaceWriter::SwigInterfaceWriter(SwigInterfaceWriter&&) noexcept = default;
SwigInterfaceWriter& SwigInterfaceWriter::operator=(SwigInterfaceWriter&&) noexcept = default;

void SwigInterfaceWriter::addFunction(FunctionDoc function) {
  detail::TextPlace place;
  std::string& chunk = detail::nextChunk(texts_->functionTexts, &place);
  std::size_t signatureSize = detail::appendFunctionLiterals(chunk, function, style_);
  // The size is what appendFunctionLiterals appended past place.offset; the name and namespace are
  // moved out only after rendering has read them.
  texts_->functions.push_back({std::move(function.namespaceName), std::move(function.name), place,
                               chunk.size() - place.offset, signatureSize});
}

void SwigInterfaceWriter::addClass(ClassDoc record) {
  detail::appendClassText(detail::nextChunk(texts_->classes), record, style_);
}

void SwigInterfaceWriter::writeTo(std::ostream& out) {
  using Function = Texts::Function;
  const std::vector<Function>& functions = texts_->functions;
  std::string text;
  detail::appendNameDirectives(
      text, functions.size(),
      [&](std::size_t i) {
        return detail::Target{functions[i].namespaceName, {}, functions[i].name};
      },
      [&](std::size_t i) {
        return detail::VersionLiterals{texts_->literalsOf(functions[i]),
                                       functions[i].signatureSize};
      },
      style_,
      [&] {
        // Each flush sends what was built since the previous one and clears it, so text holds only
        // that part.
        out << text;
        text.clear();
      });
  detail::writeChunks(texts_->classes, out);
  // A fresh Texts forgets every record, so the next call writes only what is added after this one.
  texts_ = std::make_unique<Texts>();
}

}  // namespace nibwell
