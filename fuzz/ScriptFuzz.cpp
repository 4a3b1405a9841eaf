// libFuzzer target: any text as a script. The parser either reads it or names the line that
// is wrong; it never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::script::Script script;
    eng::script::ScriptError error;
    if (!eng::script::parseScript(text, "fuzz.lapak", script, error) && error.line < 0) __builtin_trap();
    return 0;
}
