// Rendered text kept until it can be written: in chunks that never move, so that growing it
// costs no copying of what is already there (a buffer that grew by copying would also touch
// twice the memory it holds). The chunks are a plain list of strings, which the writers' public
// headers can hold. Not installed.
#ifndef NIBWELL_DETAIL_TEXT_CHUNKS_H_
#define NIBWELL_DETAIL_TEXT_CHUNKS_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace nibwell::detail {

// Where a kept text begins: its chunk and its offset in it.
struct TextPlace {
  std::size_t chunk = 0;
  std::size_t offset = 0;
};

// The chunk to append the next text to, whole, and where that text will begin. A text never
// spans two chunks; a chunk holds a little over a mebibyte.
inline std::string& nextChunk(std::vector<std::string>& chunks, TextPlace* place = nullptr) {
  constexpr std::size_t kChunkSize = std::size_t(1) << 20;
  if (chunks.empty() || chunks.back().size() > kChunkSize) {
    chunks.emplace_back().reserve(kChunkSize + kChunkSize / 4);
  }
  if (place) *place = {chunks.size() - 1, chunks.back().size()};
  return chunks.back();
}

inline std::string_view textAt(const std::vector<std::string>& chunks, TextPlace place,
                               std::size_t size) {
  return std::string_view(chunks[place.chunk]).substr(place.offset, size);
}

inline void writeChunks(const std::vector<std::string>& chunks, std::ostream& out) {
  for (const std::string& chunk : chunks) out << chunk;
}

}  // namespace nibwell::detail

#endif  // NIBWELL_DETAIL_TEXT_CHUNKS_H_
