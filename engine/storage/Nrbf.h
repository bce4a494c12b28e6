#pragma once
#include <cstdint>

namespace engine {

// Codes of the .NET binary serialisation format (MS-NRBF) that our streams use.
struct Nrbf {
    enum RecordType : std::uint8_t {
        SerializedStreamHeader = 0,
        ClassWithMembersAndTypes = 5,
        BinaryObjectString = 6,
        ObjectNull = 10,
        MessageEnd = 11,
        BinaryLibrary = 12,
    };
    enum BinaryType : std::uint8_t {
        Primitive = 0,
        String = 1,
    };
    enum PrimitiveType : std::uint8_t {
        Boolean = 1,
        Int32 = 8,
        Int64 = 9,
    };
};

} // namespace engine
