// The element lists that records hand out, made from their plain data. Not installed.
#ifndef NIBWELL_DETAIL_ELEMENT_LISTS_H_
#define NIBWELL_DETAIL_ELEMENT_LISTS_H_

#include <vector>

#include <nibwell/documentation.h>
#include <nibwell/nibwell_example.h>

namespace nibwell::detail {

template <typename Element, typename Data>
std::vector<Element> elementsOf(const std::vector<Data>& list) {
  return std::vector<Element>(list.begin(), list.end());
}

inline std::vector<NibwellExample> examplesOf(const std::vector<ExampleText>& texts,
                                              const char* language) {
  std::vector<NibwellExample> examples;
  examples.reserve(texts.size());
  for (const ExampleText& text : texts) examples.emplace_back(text, language);
  return examples;
}

// The records of `docs`, each with copies of the tables it was read with.
template <typename Record, typename Doc, typename Table>
std::vector<Record> recordsOf(const std::vector<Doc>& docs, const Table& functionTypes,
                              const Table& parameterTypes) {
  std::vector<Record> records;
  records.reserve(docs.size());
  for (const Doc& doc : docs) records.emplace_back(doc, functionTypes, parameterTypes);
  return records;
}

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_ELEMENT_LISTS_H_
