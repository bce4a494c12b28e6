#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A name unique within one source file, for registration objects made by macros.
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_UNIQUE_NAME(prefix) ENGINE_CONCAT(prefix, __COUNTER__)

namespace engine {

// The names an enum's values go by in scene files. Scene files may also give the number.
class EnumNames {
public:
    using Entry = std::pair<std::string, int64_t>;

    template <class E>
    static EnumNames& For() {
        static EnumNames names;
        return names;
    }
    // Names for the values 0, 1, 2, ... in order.
    template <class E>
    static bool Register(std::string_view typeName, std::initializer_list<const char*> names) {
        std::vector<Entry> entries;
        int64_t value = 0;
        for (const char* n : names) entries.emplace_back(n, value++);
        For<E>().Set(typeName, std::move(entries));
        return true;
    }

    void Set(std::string_view typeName, std::vector<Entry> entries);
    const std::string& TypeName() const { return typeName_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    const int64_t* Find(std::string_view name) const;
    // "None, Food, Trash" for messages.
    std::string Joined() const;

private:
    std::string typeName_;
    std::vector<Entry> entries_;
};

} // namespace engine

// In the enum's .cpp: ENGINE_REGISTER_ENUM(StackType, "None", "Food", "Trash", "Package")
#define ENGINE_REGISTER_ENUM(E, ...)                                                                              \
    namespace {                                                                                                   \
    [[maybe_unused]] const bool ENGINE_UNIQUE_NAME(engineEnumRegistered_) = ::engine::EnumNames::Register<E>(#E, {__VA_ARGS__}); \
    }
