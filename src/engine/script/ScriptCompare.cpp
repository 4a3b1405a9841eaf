/*
 * Decides whether a value read as text satisfies an expect operator. Equality tries two numbers
 * first, then two number lists, then exact text; the ordering operators take numbers alone. Both
 * share one tolerance, so two values that count as equal are not also less or greater.
 */
#include "engine/script/ScriptCompare.h"

#include <cmath>
#include <optional>
#include <vector>

namespace eng::script {

namespace {

// "(1, 2, 3)" or "[1, 2]" into its numbers; nullopt when it is not such a list.
std::optional<std::vector<double>> numberList(const std::string& text) {
    if (text.size() < 2) return std::nullopt;
    const char open = text.front(), close = text.back();
    if (!((open == '(' && close == ')') || (open == '[' && close == ']'))) return std::nullopt;
    std::vector<double> out;
    std::string inner = text.substr(1, text.size() - 2);
    std::size_t i = 0;
    // The test is <= so that what follows a last comma is still read: "1," yields "1" and then an
    // empty piece, which goes to parseNumber() too.
    while (i <= inner.size()) {
        std::size_t comma = inner.find(',', i);
        if (comma == std::string::npos) comma = inner.size();
        double d;
        if (!parseNumber(inner.substr(i, comma - i), d)) return std::nullopt;
        out.push_back(d);
        i = comma + 1;
    }
    return out;
}

bool sameNumber(double a, double b) { return std::fabs(a - b) <= kNumberTolerance; }

bool equalValues(const std::string& found, const std::string& expected) {
    double a, b;
    if (parseNumber(found, a) && parseNumber(expected, b)) return sameNumber(a, b);
    auto la = numberList(found), lb = numberList(expected);
    if (la && lb) {
        if (la->size() != lb->size()) return false;
        for (std::size_t i = 0; i < la->size(); ++i)
            if (!sameNumber((*la)[i], (*lb)[i])) return false;
        return true;
    }
    // Booleans, "none" and text: fields print true/false and none in one spelling.
    return found == expected;
}

}  // namespace

bool compareValues(const std::string& found, CompareOp op, const std::string& expected) {
    switch (op) {
        case CompareOp::Eq: return equalValues(found, expected);
        case CompareOp::Ne: return !equalValues(found, expected);
        case CompareOp::Contains: return found.find(expected) != std::string::npos;
        default: break;
    }
    double a, b;
    // Text has no order here: if either side is not a number, the expectation does not hold.
    if (!parseNumber(found, a) || !parseNumber(expected, b)) return false;
    switch (op) {
        // Near-equal numbers fall on the equal side: 0.99995 against 1 differs by 0.00005, so Lt
        // is false and Le is true.
        case CompareOp::Lt: return a < b && !sameNumber(a, b);
        case CompareOp::Le: return a < b || sameNumber(a, b);
        case CompareOp::Gt: return a > b && !sameNumber(a, b);
        case CompareOp::Ge: return a > b || sameNumber(a, b);
        default: return false;
    }
}

}  // namespace eng::script
