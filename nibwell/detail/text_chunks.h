// Rendered text kept until it can be written: in chunks that never move, so that growing it
// costs no copying of what is already there.
#ifndef NIBWELL_DETAIL_TEXT_CHUNKS_H_
#define NIBWELL_DETAIL_TEXT_CHUNKS_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace nibwell::detail {

class TextChunks {
 public:
  // Where a text that is about to be appended stands: its chunk and its offset in it.
  struct Place {
    std::size_t chunk;
    std::size_t offset;
  };

  // The chunk to append the next text to, whole, and where that text will begin. A text never
  // spans two chunks; a chunk holds a little over kChunkSize.
  std::string& next(Place* place = nullptr) {
    if (chunks_.empty() || chunks_.back().size() > kChunkSize) {
      chunks_.emplace_back().reserve(kChunkSize + kChunkSize / 4);
    }
    if (place) *place = {chunks_.size() - 1, chunks_.back().size()};
    return chunks_.back();
  }

  std::string_view text(Place place, std::size_t size) const {
    return std::string_view(chunks_[place.chunk]).substr(place.offset, size);
  }

  void writeTo(std::ostream& out) const {
    for (const std::string& chunk : chunks_) out << chunk;
  }

  void clear() { chunks_.clear(); }

 private:
  static constexpr std::size_t kChunkSize = std::size_t(1) << 20;

  std::vector<std::string> chunks_;
};

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_TEXT_CHUNKS_H_
