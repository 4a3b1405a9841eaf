// The money text shown everywhere: an amount with "," thousands separators, no or one decimal,
// and " Rz". The device's number format decides whether a decimal is ever shown.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"

namespace lapak {

class UangConverter final : public eng::Component {
    ENG_COMPONENT(UangConverter)
public:
    static UangConverter* Instance;

    // 1234 -> "1,234 Rz", 12.5 -> "12.5 Rz", 12345678 -> "12,345,680.0 Rz".
    static std::string ConvertUang(float value);
    // Reads a money text back ("1,234 Rz", "(12.5)", "$3-"); empty with a reason in `error`
    // when the text is not an amount.
    static std::optional<float> ConvertUangToFloat(const std::string& text, std::string* error = nullptr);

    // The device number format: with a decimal comma the short form of an amount never holds
    // a ".", so amounts are shown without decimals.
    static void setDecimalComma(bool on);
    static bool decimalComma();

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
