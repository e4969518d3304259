// What one request may cost, whatever its server does: the bytes of its response and the time
// from Send to the response's last byte. A request past either fails as a broken transfer does:
// Send reports a failure and the response reads give nothing (no body, status 0).
#pragma once

#include <cstddef>
#include <cstdint>

namespace lornette::platform {

// The most one response may bring, its header lines and body together: 32 MiB, room for a
// resolver page of 100,000 rows of 300 bytes. Past the bound nothing of the response is kept,
// so the memory a request holds stays bounded whatever the server sends.
inline constexpr std::size_t maximumResponseBytes = std::size_t{32} * 1024 * 1024;

// The time-outs bound each wait for data; a server that sends a byte now and then never passes
// them. This bounds the whole request, so a worker and its connection are freed in the end.
inline constexpr std::uint32_t wholeRequestMilliseconds = 60'000;

struct RequestBounds {
    std::size_t responseBytes = maximumResponseBytes;
    std::uint32_t wholeRequestMilliseconds = platform::wholeRequestMilliseconds;
};

}  // namespace lornette::platform
