#include "engine/storage/NrbfReader.h"

#include <limits>

namespace engine {

bool NrbfReader::Take(std::size_t count, const std::uint8_t** out) {
    if (!Ok()) return false;
    if (count > Remaining()) {
        Fail("cut short at byte " + std::to_string(bytes_.size()));
        return false;
    }
    *out = bytes_.data() + offset_;
    offset_ += count;
    return true;
}

void NrbfReader::Fail(std::string reason) {
    if (Ok()) error_ = std::move(reason);
}

std::uint8_t NrbfReader::ReadByte() {
    const std::uint8_t* p = nullptr;
    return Take(1, &p) ? p[0] : 0;
}

std::int32_t NrbfReader::ReadInt32() {
    const std::uint8_t* p = nullptr;
    if (!Take(4, &p)) return 0;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<std::int32_t>(v);
}

std::int64_t NrbfReader::ReadInt64() {
    const std::uint8_t* p = nullptr;
    if (!Take(8, &p)) return 0;
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<std::int64_t>(v);
}

std::string NrbfReader::ReadString() {
    const std::size_t start = offset_;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        if (i == 5) {
            Fail("string length at byte " + std::to_string(start) + " runs past five bytes");
            return {};
        }
        const std::uint8_t b = ReadByte();
        if (!Ok()) return {};
        length |= static_cast<std::uint64_t>(b & 0x7f) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        Fail("string length at byte " + std::to_string(start) + " is out of range");
        return {};
    }
    if (length > Remaining()) {
        Fail("string of " + std::to_string(length) + " bytes at byte " + std::to_string(start) + " runs past the end");
        return {};
    }
    const std::uint8_t* p = nullptr;
    Take(static_cast<std::size_t>(length), &p);
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
}

} // namespace engine
