/*
 * Stores and loads restaurant records in the byte layout of the .NET binary formatter. WriteStream
 * and ParseStream are mirror images driven by the same member tables, so a change to the layout
 * must reach both. SaveData turns a record into bytes and replaces the file in one step; LoadData
 * reads, parses, and moves a file it cannot accept out of the way. The two share a set of held
 * paths: a file that could be neither read nor moved is entered there, and SaveData refuses that
 * path for the rest of the run.
 */
#include "game/Scripts/Core/SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Nrbf.h"
#include "engine/storage/NrbfReader.h"
#include "engine/storage/NrbfWriter.h"
#include "engine/storage/Storage.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <system_error>

namespace Marblequay::Velvetorchid {

using engine::Nrbf;

namespace {

// Ids that records in the stream use to refer to one another; they must differ between the object
// and its string.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kStringId = 3;

// The compiler-made field names of C# auto-properties. ParseStream compares them exactly and in
// this order, so renaming or moving one makes existing files count as damaged.
constexpr std::array<const char*, 12> kMemberNames = {
    "<RestaurantID>k__BackingField",   "<Money>k__BackingField",          "<EmployeeSpeed>k__BackingField",
    "<EmployeeCapacity>k__BackingField", "<EmployeeAmount>k__BackingField", "<PlayerSpeed>k__BackingField",
    "<PlayerCapacity>k__BackingField", "<Profit>k__BackingField",         "<UnlockCount>k__BackingField",
    "<PaidAmount>k__BackingField",     "<IsUnlocked>k__BackingField",     "<TutorialProgress>k__BackingField",
};

// Runs parallel to kMemberNames: the identifier is a string, the other eleven members are
// primitives.
constexpr std::array<std::uint8_t, 12> kMemberKinds = {
    Nrbf::String,    Nrbf::Primitive, Nrbf::Primitive, Nrbf::Primitive, Nrbf::Primitive, Nrbf::Primitive,
    Nrbf::Primitive, Nrbf::Primitive, Nrbf::Primitive, Nrbf::Primitive, Nrbf::Primitive, Nrbf::Primitive,
};

// One entry shorter than the names because a string member has no extra type byte. Entry i
// therefore describes member i + 1: the Boolean at index 9 belongs to IsUnlocked at index 10.
constexpr std::array<std::uint8_t, 11> kPrimitiveTypes = {
    Nrbf::Int64, Nrbf::Int32, Nrbf::Int32, Nrbf::Int32, Nrbf::Int32, Nrbf::Int32,
    Nrbf::Int32, Nrbf::Int32, Nrbf::Int32, Nrbf::Boolean, Nrbf::Int32,
};

std::string Path(const std::string& fileName) { return engine::Storage::PathFor(fileName + ".dat"); }

// Files this run found but could not read or move aside: they may be the player's good saves,
// so nothing writes over them until the game starts again.
std::set<std::string> g_held;

void Hold(const std::string& path, const std::string& problem) {
    // The key is the full path from Path, the same string SaveData looks up.
    g_held.insert(path);
    engine::Log::Error("Save file '" + path + "' " + problem +
                       "; it is left untouched and this restaurant's progress is not saved in this run");
}

// Text from the file goes into a log line: keep it short and printable.
std::string Printable(const std::string& text) {
    std::string out;
    // Bytes from 0x80 up fail one of the two tests whether char is signed or not, so they become
    // '?'.
    for (char c : text.substr(0, 64)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return text.size() > 64 ? out + "..." : out;
}

void ExpectByte(engine::NrbfReader& in, std::uint8_t expected, const char* what) {
    // The offset is taken before reading so that the message points at the start of the value.
    // Testing Ok first keeps the message of an earlier failure from being replaced.
    const std::size_t at = in.Offset();
    const std::uint8_t got = in.ReadByte();
    if (in.Ok() && got != expected)
        in.Fail(std::string(what) + " at byte " + std::to_string(at) + " is " + std::to_string(got) + ", not " +
                std::to_string(expected));
}

void ExpectInt32(engine::NrbfReader& in, std::int32_t expected, const char* what) {
    const std::size_t at = in.Offset();
    const std::int32_t got = in.ReadInt32();
    if (in.Ok() && got != expected)
        in.Fail(std::string(what) + " at byte " + std::to_string(at) + " is " + std::to_string(got) + ", not " +
                std::to_string(expected));
}

void ExpectString(engine::NrbfReader& in, const char* expected, const char* what) {
    const std::size_t at = in.Offset();
    const std::string got = in.ReadString();
    if (in.Ok() && got != expected)
        in.Fail(std::string(what) + " at byte " + std::to_string(at) + " is '" + Printable(got) + "', not '" +
                expected + "'");
}

} // namespace

std::vector<std::uint8_t> SaveSystem::WriteStream(const RestaurantData& data) {
    engine::NrbfWriter out;
    out.WriteByte(Nrbf::SerializedStreamHeader);
    out.WriteInt32(kRootId);
    out.WriteInt32(-1); // header id
    out.WriteInt32(1);  // major version
    out.WriteInt32(0);  // minor version

    out.WriteByte(Nrbf::BinaryLibrary);
    out.WriteInt32(kLibraryId);
    out.WriteString(kLibraryName);

    out.WriteByte(Nrbf::ClassWithMembersAndTypes);
    out.WriteInt32(kRootId);
    out.WriteString(kClassName);
    out.WriteInt32(static_cast<std::int32_t>(kMemberNames.size()));
    for (const char* name : kMemberNames) out.WriteString(name);
    for (std::uint8_t kind : kMemberKinds) out.WriteByte(kind);
    for (std::uint8_t type : kPrimitiveTypes) out.WriteByte(type);
    // Closes the class description by naming the library record written above. From here on only
    // values follow.
    out.WriteInt32(kLibraryId);

    out.WriteByte(Nrbf::BinaryObjectString);
    out.WriteInt32(kStringId);
    out.WriteString(data.RestaurantID);
    // The values carry no names or tags, so their position alone identifies them; the order must
    // match kMemberNames and the reads in ParseStream.
    out.WriteInt64(data.Money);
    out.WriteInt32(data.EmployeeSpeed);
    out.WriteInt32(data.EmployeeCapacity);
    out.WriteInt32(data.EmployeeAmount);
    out.WriteInt32(data.PlayerSpeed);
    out.WriteInt32(data.PlayerCapacity);
    out.WriteInt32(data.Profit);
    out.WriteInt32(data.UnlockCount);
    out.WriteInt32(data.PaidAmount);
    out.WriteByte(data.IsUnlocked ? 1 : 0);
    out.WriteInt32(data.TutorialProgress);

    out.WriteByte(Nrbf::MessageEnd);
    return out.Bytes();
}

// Reads straight through without stopping at the first mismatch; the single Ok test at the end
// decides whether the collected values are returned or dropped.
std::optional<RestaurantData> SaveSystem::ParseStream(std::span<const std::uint8_t> bytes, std::string* error) {
    engine::NrbfReader in(bytes);

    ExpectByte(in, Nrbf::SerializedStreamHeader, "record type");
    // The ids are taken from the file instead of being fixed to this writer's 1 and 2. They only
    // have to agree with the later references to them.
    const std::int32_t rootId = in.ReadInt32();
    in.ReadInt32(); // header id: nothing depends on it
    ExpectInt32(in, 1, "major version");
    ExpectInt32(in, 0, "minor version");

    ExpectByte(in, Nrbf::BinaryLibrary, "record type");
    const std::int32_t libraryId = in.ReadInt32();
    in.ReadString(); // any library name: the class name is what matters

    ExpectByte(in, Nrbf::ClassWithMembersAndTypes, "record type");
    ExpectInt32(in, rootId, "object id");
    ExpectString(in, kClassName, "class name");
    ExpectInt32(in, static_cast<std::int32_t>(kMemberNames.size()), "member count");
    for (const char* name : kMemberNames) ExpectString(in, name, "member name");
    for (std::uint8_t kind : kMemberKinds) ExpectByte(in, kind, "member kind");
    for (std::uint8_t type : kPrimitiveTypes) ExpectByte(in, type, "primitive type");
    ExpectInt32(in, libraryId, "library id");

    RestaurantData data("", 0);
    const std::size_t idAt = in.Offset();
    // A null record has no id or text after it, so the identifier keeps the empty string it was
    // built with.
    const std::uint8_t idRecord = in.ReadByte();
    if (idRecord == Nrbf::BinaryObjectString) {
        in.ReadInt32(); // object id
        data.RestaurantID = in.ReadString();
    } else if (in.Ok() && idRecord != Nrbf::ObjectNull) {
        in.Fail("record type at byte " + std::to_string(idAt) + " is " + std::to_string(idRecord) +
                ", not a string or null");
    }
    data.Money = in.ReadInt64();
    data.EmployeeSpeed = in.ReadInt32();
    data.EmployeeCapacity = in.ReadInt32();
    data.EmployeeAmount = in.ReadInt32();
    data.PlayerSpeed = in.ReadInt32();
    data.PlayerCapacity = in.ReadInt32();
    data.Profit = in.ReadInt32();
    data.UnlockCount = in.ReadInt32();
    data.PaidAmount = in.ReadInt32();
    const std::size_t flagAt = in.Offset();
    const std::uint8_t flag = in.ReadByte();
    // Only 0 and 1 are accepted; a 2 here suggests the reading position or the data is wrong.
    if (in.Ok() && flag > 1)
        in.Fail("boolean at byte " + std::to_string(flagAt) + " is " + std::to_string(flag));
    data.IsUnlocked = flag == 1;
    data.TutorialProgress = in.ReadInt32();
    // The end marker has to follow the last member directly, which catches a stream that is cut
    // short or shifted.
    ExpectByte(in, Nrbf::MessageEnd, "record type");

    if (!in.Ok()) {
        if (error) *error = in.Error();
        return std::nullopt;
    }
    return data;
}

bool SaveSystem::SaveData(const RestaurantData& data, const std::string& fileName) {
    const std::string path = Path(fileName);
    // Checked before any writing, because the file at this path may still be a good save.
    if (g_held.contains(path)) return false;
    std::string error;
    if (engine::AtomicFile::Write(path, WriteStream(data), &error)) return true;
    engine::Log::Error("Could not save '" + path + "': " + error);
    return false;
}

std::optional<RestaurantData> SaveSystem::LoadData(const std::string& fileName) {
    const std::string path = Path(fileName);
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    // Must come before the test of ec: a missing file can set an error code too, and a first visit
    // would then be held and never saved.
    if (type == std::filesystem::file_type::not_found) return std::nullopt;
    if (ec) {
        Hold(path, "cannot be inspected (" + ec.message() + ")");
        return std::nullopt;
    }

    std::string problem;
    bool tooLarge = false;
    auto bytes = engine::AtomicFile::Read(path, kMaxFileBytes, &problem, &tooLarge);
    // Failing to read says nothing about the content, so the file is held where it is. One that is
    // too large is known not to be a save and goes on to be moved aside like a damaged one.
    if (!bytes && !tooLarge) {
        Hold(path, "cannot be read (" + problem + ")");
        return std::nullopt;
    }
    if (bytes) {
        if (auto data = ParseStream(*bytes, &problem)) return data;
        problem = "damaged: " + problem;
    }

    // Whatever is wrong with it, it is the player's: keep it out of the way of the next save.
    std::string error;
    // After a successful move the path is not held, so the next save creates a new file there. The
    // error text can be filled even on success and is then added to the line.
    if (auto aside = engine::AtomicFile::KeepAside(path, &error)) {
        engine::Log::Error("Save file '" + path + "' cannot be loaded (" + problem + "); kept it as '" + *aside + "'" +
                           (error.empty() ? "" : " (" + error + ")"));
    } else {
        // With the file still in place, only the hold keeps the next save from replacing it.
        Hold(path, "cannot be loaded (" + problem + ") nor kept aside (" + error + ")");
    }
    return std::nullopt;
}

std::optional<std::string> SaveSystem::GetLatestSaveFileName() {
    struct Entry {
        std::string name;
        std::filesystem::file_time_type time;
    };
    std::vector<Entry> entries;
    // A file whose time cannot be read is left out instead of failing the search. The name is
    // moved only after its path has been used for the lookup.
    for (auto& name : engine::Storage::ListFiles(".dat"))
        if (auto time = engine::Storage::LastWriteTime(engine::Storage::PathFor(name)))
            entries.push_back({std::move(name), *time});
    if (entries.empty()) return std::nullopt;
    // max_element gives the first of equals, so ties keep the listing order.
    const auto newest = std::max_element(entries.begin(), entries.end(),
                                         [](const Entry& a, const Entry& b) { return a.time < b.time; });
    // Cuts the four characters of ".dat", which the listing asked for: "abc.dat" has 7 characters
    // and gives "abc", a name LoadData accepts.
    return newest->name.substr(0, newest->name.size() - 4);
}

} // namespace Marblequay::Velvetorchid
