// The storage of a text that most objects never hold, such as the rendered docstring of a
// record, which only a record's own render fills: a set holds many thousands of records, and an
// empty one costs a pointer here instead of a whole string. Copies are deep, as a string's are.
#ifndef NIBWELL_SPARSE_TEXT_H_
#define NIBWELL_SPARSE_TEXT_H_

#include <memory>
#include <string>

class SparseText {
 public:
  SparseText() = default;
  SparseText(const SparseText& other)
      : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
  SparseText(SparseText&& other) noexcept = default;

  SparseText& operator=(const SparseText& other) {
    if (this != &other) *this = SparseText(other);
    return *this;
  }
  SparseText& operator=(SparseText&& other) noexcept = default;

  const std::string& get() const {
    static const std::string empty;
    return text_ ? *text_ : empty;
  }

  // The text to change, made when there is none yet.
  std::string& own() {
    if (!text_) text_ = std::make_unique<std::string>();
    return *text_;
  }

  bool operator==(const SparseText& other) const { return get() == other.get(); }

 private:
  std::unique_ptr<std::string> text_;
};

#endif  // NIBWELL_SPARSE_TEXT_H_
