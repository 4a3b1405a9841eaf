/*
 * Folds case byte by byte with toupper; the cast to unsigned char matters because a negative char,
 * as in non-ASCII text, may be undefined behaviour there.
 */
#include "engine/TextCase.h"

#include <cctype>

namespace eng {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string upperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace eng
