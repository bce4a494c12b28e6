#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Reads the little-endian values and length-prefixed strings of an MS-NRBF stream from a byte
// span. Never reads or allocates past the span: the first read that does not fit fails, sets
// Error() and makes every later read fail too, so a parser may check once at the end.
class NrbfReader {
public:
    explicit NrbfReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    // A 1-5 byte 7-bit length, then that many bytes of UTF-8 (kept as they are).
    std::string ReadString();

    // Marks the stream bad with a reason of the caller's (the first failure wins).
    void Fail(std::string reason);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }

private:
    bool Take(std::size_t count, const std::uint8_t** out);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    std::string error_;
};

} // namespace engine
