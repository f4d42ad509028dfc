#pragma once
// Bytes of every value, the same for the same seed: garbage for files that must not crash the
// viewer. Eight bytes a draw, as the tests ask for tens of megabytes.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

inline std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::string bytes(size, '\0');
    for (std::size_t at = 0; at < size; at += 8) {
        const std::uint64_t r = random();
        std::memcpy(&bytes[at], &r, std::min<std::size_t>(8, size - at));
    }
    return bytes;
}
