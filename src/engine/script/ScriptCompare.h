// The expect operators of the script driver. Both sides arrive as text: numbers compare as
// numbers to 1e-4 (lists of numbers such as "(1, 2, 3)" element by element), true and false
// as booleans, "none" matches an empty reference, anything else as text.
#pragma once

#include <string>

#include "engine/script/ScriptParser.h"

namespace eng::script {

// Allowed difference between two numbers that still count as equal.
constexpr double kNumberTolerance = 1e-4;

bool compareValues(const std::string& found, CompareOp op, const std::string& expected);

}  // namespace eng::script
