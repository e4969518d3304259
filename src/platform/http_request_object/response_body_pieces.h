// A response body gathered piece by piece. A growing buffer would hold up to three times the
// body while it moves to a larger one; pieces hold the body once, and joining them at the end
// frees each piece as soon as it is copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lornette::platform {

class ResponseBodyPieces {
  public:
    void append(std::string_view data);
    std::size_t size() const { return size_; }
    // The whole body; the pieces are gone afterwards.
    std::vector<std::uint8_t> join();

  private:
    static constexpr std::size_t pieceBytes = std::size_t{1} << 20;

    std::vector<std::vector<std::uint8_t>> pieces_;
    std::size_t size_ = 0;
};

}  // namespace lornette::platform
