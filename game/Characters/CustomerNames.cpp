#include "game/Characters/CustomerNames.h"

#include <cstddef>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CustomerNames)

namespace {

// White space as names typed or pasted into the scene may carry it: the ASCII kind and the
// Unicode spaces (no-break, en/em, ideographic...). Code points are read from the UTF-8 text.
bool IsSpace(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point a UTF-8 sequence of `length` bytes starting at s[0] encodes (no checks beyond the lead).
char32_t Decode(std::string_view s, size_t length) {
    const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    if (length == 1) return byte(0);
    char32_t c = byte(0) & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) c = (c << 6) | (byte(i) & 0x3Fu);
    return c;
}

size_t LengthFromLead(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

std::string_view Trimmed(std::string_view s) {
    for (;;) {
        const size_t n = s.empty() ? 0 : LengthFromLead(static_cast<unsigned char>(s.front()));
        if (n == 0 || n > s.size() || !IsSpace(Decode(s, n))) break;
        s.remove_prefix(n);
    }
    for (;;) {
        // Back over continuation bytes to the lead of the last code point.
        size_t start = s.size();
        while (start > 0 && (static_cast<unsigned char>(s[start - 1]) & 0xC0) == 0x80 && s.size() - start < 3) --start;
        if (start == 0) break;
        --start;
        const size_t n = s.size() - start;
        if (LengthFromLead(static_cast<unsigned char>(s[start])) != n || !IsSpace(Decode(s.substr(start), n))) break;
        s.remove_suffix(n);
    }
    return s;
}

} // namespace

void CustomerNames::Describe(engine::FieldSet<CustomerNames>& f) { f.Field("namesText", &CustomerNames::namesText); }

void CustomerNames::Awake() {
    instance_ = this;
    namesArray.clear();
    size_t from = 0;
    for (;;) {
        const size_t comma = namesText.find(',', from);
        if (comma == std::string::npos) break;
        namesArray.push_back(namesText.substr(from, comma - from));
        from = comma + 1;
    }
    namesArray.push_back(namesText.substr(from));
}

std::string CustomerNames::GetRandomName() const {
    if (namesArray.empty()) return "Player";
    const int i = engine::Random::Range(0, static_cast<int>(namesArray.size()));
    return std::string(Trimmed(namesArray[static_cast<size_t>(i)]));
}
