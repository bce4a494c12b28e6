#include "game/Scripts/Core/NumberText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Marblequay::Velvetorchid {

std::string NumberText::UpToTwoDecimals(float value) {
    // A float shows seven significant digits; the two decimals are taken from those, not from
    // the binary value (1.005f is 1.00499..., yet shows as 1.01).
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.6e", static_cast<double>(value));
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (const char* p = scientific; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const char* e = std::strchr(scientific, 'e');
    if (!e || digits.empty()) return "0"; // not a finite number
    const int exponent = std::atoi(e + 1);

    // The number as whole digits and decimals, from digits[0] * 10^exponent.
    std::string whole, decimals;
    if (exponent >= 0) {
        const size_t wholeCount = static_cast<size_t>(exponent) + 1;
        if (digits.size() < wholeCount) digits.append(wholeCount - digits.size(), '0');
        whole = digits.substr(0, wholeCount);
        decimals = digits.substr(wholeCount);
    } else {
        whole = "0";
        decimals = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    decimals.resize(3, '0');

    // Hundredths, rounded at the third decimal with halves up.
    std::string hundredths = whole + decimals.substr(0, 2);
    if (decimals[2] >= '5') {
        size_t i = hundredths.size();
        while (i > 0 && hundredths[i - 1] == '9') hundredths[--i] = '0';
        if (i == 0)
            hundredths.insert(hundredths.begin(), '1');
        else
            ++hundredths[i - 1];
    }

    std::string text = hundredths.substr(0, hundredths.size() - 2);
    const size_t firstNonZero = text.find_first_not_of('0');
    text = firstNonZero == std::string::npos ? "0" : text.substr(firstNonZero);
    std::string fraction = hundredths.substr(hundredths.size() - 2);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += '.' + fraction;
    // What rounds to zero shows no sign.
    if (negative && text != "0") text.insert(text.begin(), '-');
    return text;
}

} // namespace Marblequay::Velvetorchid
