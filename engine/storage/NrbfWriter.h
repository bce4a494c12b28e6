#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Appends the little-endian values and length-prefixed strings of an MS-NRBF stream.
class NrbfWriter {
public:
    void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    // The UTF-8 byte count as a 7-bit variable-length integer, then the bytes.
    void WriteString(std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace engine
