/*
 * Checks the byte writer and reader against literal byte lists, so that a mistake made alike on
 * both sides cannot cancel out in a round trip. The writer tests compare the collected buffer with
 * the expected bytes, and the string test then feeds that buffer to a reader. The reader tests
 * also take bad input and look at the returned value together with the error text.
 */
#include "engine/storage/NrbfReader.h"
#include "engine/storage/NrbfWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(NrbfWriterTest, WritesLittleEndianValues) {
    engine::NrbfWriter out;
    out.WriteInt32(-2);
    // 5,000,000,000 is 0x12A05F200: the low byte 0x00 comes first and the fifth byte is 0x01, so a
    // writer that dropped the upper 32 bits would be noticed.
    out.WriteInt64(5'000'000'000);
    out.WriteByte(7);
    EXPECT_EQ(out.Bytes(), (Bytes{0xfe, 0xff, 0xff, 0xff, 0x00, 0xf2, 0x05, 0x2a, 0x01, 0, 0, 0, 7}));
}

TEST(NrbfWriterTest, StringLengthIsSevenBitsPerByteLowestFirst) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // 300 splits into its low seven bits, 0x2c, which become 0xac with the continuation bit, and
    // 300 >> 7 = 2. 127 is the last length that fits one byte, and 16384 the first that needs
    // three.
    const Case cases[] = {
        {0, {0x00}}, {127, {0x7f}}, {128, {0x80, 0x01}}, {300, {0xac, 0x02}}, {16384, {0x80, 0x80, 0x01}},
    };
    for (const auto& c : cases) {
        engine::NrbfWriter out;
        out.WriteString(std::string(c.length, 'a'));
        const Bytes& bytes = out.Bytes();
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix) << c.length;

        engine::NrbfReader in(bytes);
        EXPECT_EQ(in.ReadString(), std::string(c.length, 'a'));
        EXPECT_TRUE(in.Ok()) << in.Error();
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(NrbfReaderTest, ReadsLittleEndianValues) {
    // The eighth byte of the 64-bit value is 0x80, which sets the sign bit, hence INT64_MIN plus
    // the lower part.
    const Bytes bytes{0xfe, 0xff, 0xff, 0xff, 0x00, 0xf2, 0x05, 0x2a, 0x01, 0, 0, 0x80, 7};
    engine::NrbfReader in(bytes);
    EXPECT_EQ(in.ReadInt32(), -2);
    EXPECT_EQ(in.ReadInt64(), INT64_MIN + 5'000'000'000);
    EXPECT_EQ(in.ReadByte(), 7);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Offset(), bytes.size());
}

TEST(NrbfReaderTest, ReadPastTheEndFailsAndEveryLaterReadFailsToo) {
    const Bytes bytes{1, 2, 3, 4, 5, 6};
    engine::NrbfReader in(bytes);
    EXPECT_EQ(in.ReadInt32(), 0x04030201);
    // Two bytes are left where four are needed: the offset stays at 4, while the error names byte
    // 6, where the data ends.
    EXPECT_EQ(in.ReadInt32(), 0);
    EXPECT_EQ(in.Error(), "cut short at byte 6");
    EXPECT_EQ(in.ReadByte(), 0);
    EXPECT_EQ(in.Offset(), 4u);
    in.Fail("later reason");
    EXPECT_EQ(in.Error(), "cut short at byte 6");
}

TEST(NrbfReaderTest, BadStringLengthsFailWithoutReadingOn) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    // 0x08 as fifth byte gives 8 << 28 = 2^31, one more than an int32 holds. With 0x07 and full
    // lower bytes the length is in range, so that case fails later, on the missing text.
    const Case cases[] = {
        {"largest five-byte length", {0xff, 0xff, 0xff, 0xff, 0x0f, 'a'}, "string length at byte 0 is out of range"},
        {"just past int32", {0x80, 0x80, 0x80, 0x80, 0x08}, "string length at byte 0 is out of range"},
        {"six length bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, "string length at byte 0 runs past five bytes"},
        {"length cut short", {0x80}, "cut short at byte 1"},
        {"longer than what is left", {0x05, 'a', 'b', 'c', 'd'}, "string of 5 bytes at byte 0 runs past the end"},
        {"int32 max", {0xff, 0xff, 0xff, 0xff, 0x07}, "string of 2147483647 bytes at byte 0 runs past the end"},
    };
    for (const auto& c : cases) {
        engine::NrbfReader in(c.bytes);
        EXPECT_EQ(in.ReadString(), "") << c.name;
        EXPECT_EQ(in.Error(), c.error) << c.name;
    }
}

} // namespace
