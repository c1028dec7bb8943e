#include <nibwell/detail/text/spelling.h>

#include <algorithm>

namespace nibwell::detail {

namespace {

// How far apart two words of these lengths may be for one to be a misspelling of the other: a
// third of the longer, at least one, rounded up where the lengths differ by more than one.
std::size_t distanceCutoff(std::size_t aLength, std::size_t bLength) {
  std::size_t longer = std::max(aLength, bLength);
  std::size_t shorter = std::min(aLength, bLength);
  if (longer <= 1) return 0;
  if (longer - shorter <= 1) return std::max<std::size_t>(longer / 3, 1);
  return (longer + 2) / 3;
}

}  // namespace

std::size_t editDistance(std::string_view a, std::string_view b) {
  // Three rows of the table: the one two back is needed for a swap.
  std::vector<std::size_t> twoBack(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        current[j] = std::min(current[j], twoBack[j - 2] + 1);
    }
    std::swap(twoBack, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::string_view nearestSpelling(std::string_view word,
                                 const std::vector<std::string_view>& candidates) {
  std::string_view nearest;
  std::size_t best = 0;
  for (std::string_view candidate : candidates) {
    std::size_t distance = editDistance(word, candidate);
    if (distance == 0 || distance > distanceCutoff(word.size(), candidate.size())) continue;
    if (nearest.empty() || distance < best) {
      nearest = candidate;
      best = distance;
    }
  }
  return nearest;
}

}  // namespace nibwell::detail
