#include "platform/http_request_object/response_body_pieces.h"

#include <algorithm>

namespace lornette::platform {

void ResponseBodyPieces::append(std::string_view data) {
    while (!data.empty()) {
        if (pieces_.empty() || pieces_.back().size() == pieceBytes) {
            pieces_.emplace_back().reserve(pieceBytes);
        }
        std::vector<std::uint8_t>& piece = pieces_.back();
        const std::size_t taken = std::min(data.size(), pieceBytes - piece.size());
        piece.insert(piece.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(taken));
        data.remove_prefix(taken);
        size_ += taken;
    }
}

std::vector<std::uint8_t> ResponseBodyPieces::join() {
    std::vector<std::uint8_t> body;
    body.reserve(size_);
    for (std::vector<std::uint8_t>& piece : pieces_) {
        body.insert(body.end(), piece.begin(), piece.end());
        piece = std::vector<std::uint8_t>();
    }
    pieces_.clear();
    size_ = 0;
    return body;
}

}  // namespace lornette::platform
