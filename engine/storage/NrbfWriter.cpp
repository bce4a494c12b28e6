/*
 * Packs integers and strings into a growing byte vector, taking each integer apart with shifts so
 * the result does not depend on the host's byte order.
 */
#include "engine/storage/NrbfWriter.h"

namespace engine {

void NrbfWriter::WriteInt32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void NrbfWriter::WriteInt64(std::int64_t value) {
    const auto v = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void NrbfWriter::WriteString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // The lowest 7 bits go first, with bit 7 set while more follow: length 300 gives 0xAC, 0x02.
    while (length >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

} // namespace engine
