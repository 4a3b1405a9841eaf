/*
 * Turns a float amount into money text and reads such text back. Formatting rounds the value to
 * seven significant digits, decides from those digits whether a decimal is shown, then scales them
 * with integer arithmetic and groups the thousands. Parsing removes the unit, then goes once from
 * left to right through a leading part, the number and a trailing part. The decimal-comma switch
 * is a single flag shared by the whole program; it changes the formatting here but not the
 * parsing.
 */
#include "game/core/UangConverter.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/Inspect.h"

namespace lapak {

UangConverter* UangConverter::Instance = nullptr;

namespace {

bool gDecimalComma = false;

// An amount rounded to 7 significant digits: m * 10^(e - 6) with m in 1,000,000..9,999,999
// (m = 0 for zero). Halves go away from zero.
struct Seven {
    std::int64_t m = 0;
    int e = 0;
};

// Takes the digits from the printed scientific form instead of computing them. 12345678 prints as
// 1.2345678...e+07: the first seven digits give 1234567, the eighth is 8, so m becomes 1234568
// with e = 7.
Seven roundToSeven(float magnitude) {
    Seven r;
    if (magnitude == 0.0f) return r;
    // 120 digits hold every float exactly, so the eighth digit is the true one.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.120e", static_cast<double>(magnitude));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
    r.e = *p == 'e' ? std::atoi(p + 1) : 0;
    r.m = std::strtoll(digits.substr(0, 7).c_str(), nullptr, 10);
    if (digits.size() > 7 && digits[7] >= '5') ++r.m;
    // Rounding up can carry into an eighth digit. 0.01 is stored as about 0.00999999978, whose
    // digits round to 10000000, so it becomes m = 1000000 with e = -2 instead of -3.
    if (r.m == 10000000) {
        r.m = 1000000;
        ++r.e;
    }
    return r;
}

// Whether the platform's short float text ("%.7G" style: fixed for exponents -4..6, scientific
// otherwise, trailing zeros dropped) would hold a decimal point.
bool shortFormHasPoint(const Seven& s) {
    // Zero has to leave here, because the loop below would divide it by ten for ever.
    if (s.m == 0) return false;
    std::int64_t m = s.m;
    int significant = 7;
    while (m % 10 == 0) {
        m /= 10;
        --significant;
    }
    // Scientific form has a point as soon as there is a second significant digit. That is why the
    // whole number 12345678 (1.234568E+07) is shown with ".0", while 10000000 (1E+07) is not.
    if (s.e >= 7 || s.e < -4) return significant > 1;
    // Digits left after the point: 12.5 has three significant digits and e = 1, which leaves one;
    // 1234 has four and e = 3, which leaves none.
    return significant - 1 - s.e > 0;
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come, this one included, are a multiple of
        // three: in "12345" that is only at i = 2.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

void UangConverter::setDecimalComma(bool on) { gDecimalComma = on; }
bool UangConverter::decimalComma() { return gDecimalComma; }

std::string UangConverter::ConvertUang(float value) {
    if (std::isnan(value)) return "NaN Rz";
    if (std::isinf(value)) return value > 0 ? "\xE2\x88\x9E Rz" : "-\xE2\x88\x9E Rz";

    const bool negative = std::signbit(value);
    const Seven s = roundToSeven(std::fabs(value));
    const int decimals = (!gDecimalComma && shortFormHasPoint(s)) ? 1 : 0;

    // The seven digits scaled to whole units of the last decimal shown, halves away from zero.
    std::string units;
    // The last digit of m is worth 10^(e - 6), and the shift moves it to the last place shown. For
    // 12.5, m = 1250000, e = 1 and one decimal give -4, so m is divided by 10000 to make 125
    // tenths.
    const int shift = s.e - 6 + decimals;
    if (shift >= 0) {
        units = std::to_string(s.m) + std::string(static_cast<std::size_t>(shift), '0');
    } else if (-shift > 7) {
        // Here the divisor would be at least 10^8 while m is below 10^7, so the result is under a
        // tenth of a unit and rounds to nothing.
        units = "0";
    } else {
        std::int64_t div = 1;
        for (int i = 0; i < -shift; ++i) div *= 10;
        std::int64_t q = s.m / div;
        if ((s.m % div) * 2 >= div) ++q;
        units = std::to_string(q);
    }
    // Keeps a digit in front of the point: 0.05 rounds to one tenth, "1", which is padded to "01"
    // and shown as "0.1 Rz".
    if (decimals > 0 && units.size() < 2) units.insert(0, 2 - units.size(), '0');

    const std::string whole = units.substr(0, units.size() - static_cast<std::size_t>(decimals));
    std::string text = groupThousands(whole);
    if (decimals > 0) text += "." + units.substr(units.size() - 1);
    // An amount that rounds away to nothing loses its minus, so -0.01 reads "0.0 Rz".
    const bool zero = units.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + text + " Rz";
}

// Writes to `error` only on failure, and accepts a null pointer there.
std::optional<float> UangConverter::ConvertUangToFloat(const std::string& input, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<float> {
        if (error) *error = "cannot read \"" + input + "\" as money: " + why;
        return std::nullopt;
    };
    std::string s = input;
    // The unit is only recognised with its space: "5Rz" keeps its letters and fails later on the
    // 'R'.
    for (std::size_t at; (at = s.find(" Rz")) != std::string::npos;) s.erase(at, 3);
    s = trimmed(s);

    bool negative = false, signSeen = false, parenOpen = false, dollarSeen = false;
    std::size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    // Leading part: white space, one sign or an opening parenthesis, one "$", in any order.
    for (; i < s.size(); ++i) {
        // A repeated sign or "$" ends this part, and since the number cannot start with it either,
        // "--5" fails with "no digits".
        const char c = s[i];
        if (isSpace(c)) continue;
        if ((c == '+' || c == '-') && !signSeen && !parenOpen) {
            signSeen = true;
            negative = c == '-';
        } else if (c == '(' && !signSeen && !parenOpen) {
            parenOpen = true;
            negative = true;
        } else if (c == '$' && !dollarSeen) {
            dollarSeen = true;
        } else {
            break;
        }
    }

    std::string number;
    bool anyDigit = false, point = false;
    // Commas are dropped anywhere between the first digit and the point without checking the
    // grouping, so "1,2,3" reads as 123. After the point a comma ends the number and is rejected
    // below.
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number += c;
            anyDigit = true;
        } else if (c == ',' && anyDigit && !point) {
            // thousands separator
        } else if (c == '.' && !point) {
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    if (!anyDigit) return fail("no digits");

    // The trailing part accepts only what the leading part has not used up: "5-" is -5, but "-5-"
    // fails because its sign is already spent.
    bool parenClosed = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (isSpace(c)) continue;
        if ((c == '+' || c == '-') && !signSeen && !parenOpen) {
            signSeen = true;
            negative = c == '-';
        } else if (c == ')' && parenOpen && !parenClosed) {
            parenClosed = true;
        } else if (c == '$' && !dollarSeen) {
            dollarSeen = true;
        } else {
            return fail(std::string("unexpected '") + c + "'");
        }
    }
    if (parenOpen && !parenClosed) return fail("missing ')'");

    const double v = std::strtod(number.c_str(), nullptr);
    // Tested while still a double, since converting a value outside the range of float is
    // undefined.
    if (!std::isfinite(v) || v > FLT_MAX) return fail("too large");
    const float f = static_cast<float>(v);
    return negative ? -f : f;
}

void UangConverter::onCreate() { eng::claimSingle(Instance, this); }
void UangConverter::onDestroy() { eng::releaseSingle(Instance, this); }

void UangConverter::describe(eng::Fields& f) {
    f.op("ConvertUang", &UangConverter::ConvertUang);
    // A text that is no amount is an argument error, with the converter's reason.
    f.op("ConvertUangToFloat", "s", [](const eng::Args& a) {
        std::string error;
        const auto v = ConvertUangToFloat(a.text(0), &error);
        if (!v) throw eng::ArgError(error);
        return eng::formatNumber(*v);
    });
    // Scripts switch the device number format: true for a decimal comma.
    f.op("SetDecimalComma", &setDecimalComma);
}

}  // namespace lapak
