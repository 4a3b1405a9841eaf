/*
 * Checks the conversion between amounts and money text in both directions. ConvertUang groups
 * thousands and shows at most one decimal, working from the seven digits a float is written with;
 * ConvertUangToFloat reads such text back, along with several other currency notations, and gives
 * a reason when it cannot. The decimal comma setting is static and shared by all converters, so
 * each test that turns it on has to turn it off again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Inspect.h"
#include "game/core/UangConverter.h"

namespace lapak::test {
namespace {

// The destructor resets the setting even when a failed assertion leaves the test early.
struct DecimalComma {
    explicit DecimalComma(bool on) { UangConverter::setDecimalComma(on); }
    ~DecimalComma() { UangConverter::setDecimalComma(false); }
};

TEST(UangConverter, MoneyTextOnADecimalPointDevice) {
    // A decimal appears when the value written at seven digits contains a point. 12345678 becomes
    // 1.234568E+07, which has one, so the text ends in .0; 10000000 becomes 1E+07 and stays whole.
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1234, "1,234 Rz"},
        {12.5f, "12.5 Rz"},
        {0.5f, "0.5 Rz"},
        {2.25f, "2.3 Rz"},  // halves away from zero
        {2.35f, "2.4 Rz"},  // 2.3499999 is 2.350000 at seven digits, then a half
        {0.04f, "0.0 Rz"},
        {0.05f, "0.1 Rz"},
        {0, "0 Rz"},
        {999, "999 Rz"},
        {1000, "1,000 Rz"},
        {1234567, "1,234,567 Rz"},
        {1234567.5f, "1,234,568 Rz"},  // seven digits leave no decimal to show
        {9999999.5f, "10,000,000 Rz"},
        {10000000, "10,000,000 Rz"},
        {12345678, "12,345,680.0 Rz"},
        {123456.25f, "123,456.3 Rz"},
        {0.00001f, "0 Rz"},  // 1E-05 holds no point
        {-1234, "-1,234 Rz"},
        {-0.0f, "0 Rz"},
    };
    // 9999999.5f is 10000000 before the converter sees it, because floats above 8388608 hold whole
    // numbers only.
    for (const Case& c : cases) EXPECT_EQ(UangConverter::ConvertUang(c.value), c.text) << c.value;
}

TEST(UangConverter, DecimalCommaDeviceNeverShowsDecimals) {
    DecimalComma comma(true);
    // With the comma on, the amount is rounded to a whole number: 12.5 gives 13 and 2.25 gives 2.
    struct Case {
        float value;
        const char* text;
    } cases[] = {{12.5f, "13 Rz"}, {2.25f, "2 Rz"}, {0.5f, "1 Rz"}, {0.04f, "0 Rz"}, {12345678, "12,345,680 Rz"},
                 {1234, "1,234 Rz"}};
    for (const Case& c : cases) EXPECT_EQ(UangConverter::ConvertUang(c.value), c.text) << c.value;
}

TEST(UangConverter, NotANumberStillGivesText) {
    EXPECT_EQ(UangConverter::ConvertUang(std::numeric_limits<float>::quiet_NaN()), "NaN Rz");
    EXPECT_EQ(UangConverter::ConvertUang(std::numeric_limits<float>::infinity()), "\xE2\x88\x9E Rz");
    // The full text has 39 digits, so only its first group is compared.
    EXPECT_EQ(UangConverter::ConvertUang(3e38f).substr(0, 4), "300,");
}

TEST(UangConverter, ReadsBackWhatTheCurrencyFormatAccepts) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {{"1,234 Rz", 1234},  {"12.5 Rz", 12.5f},     {"0 Rz", 0},          {"+10 Rz", 10},
                 {"-0.5 Rz", -0.5f},  {"(12.5) Rz", -12.5f},  {"$1,234.50", 1234.5f}, {"  7  ", 7},
                 {"5-", -5},          {"$-3", -3},            {"-$3", -3},          {".5", 0.5f},
                 {"12,345,680.0 Rz", 12345680}};
    // Parentheses or a minus on either side make the amount negative, and the minus may stand
    // before or after the dollar sign.
    for (const Case& c : cases) {
        std::string error;
        const auto v = UangConverter::ConvertUangToFloat(c.text, &error);
        ASSERT_TRUE(v.has_value()) << c.text << ": " << error;
        EXPECT_FLOAT_EQ(*v, c.value) << c.text;
    }
    for (float amount : {0.0f, 1234.0f, 12.5f, 999999.0f, 12345678.0f}) {
        const auto back = UangConverter::ConvertUangToFloat(UangConverter::ConvertUang(amount));
        ASSERT_TRUE(back.has_value());
        // 12345678 is shown as 12,345,680 and comes back 2 off, within the relative part of about
        // 12. The fixed 0.05 covers the rounding to one decimal.
        EXPECT_NEAR(*back, amount, std::fabs(amount) * 1e-6f + 0.05f);
    }
}

TEST(UangConverter, ReportsTextItCannotRead) {
    // A second sign, a lone bracket, an exponent, text after the currency or a value too large for
    // a float: each is refused as a whole, with no partial number returned.
    for (const char* bad : {"", " Rz", "abc", "1.2.3", "(5", "5)", "--5", "-5-", "(-5)", "1e5", "12 Rz 3", ",5",
                            "$$5", "1,234 Rp", "99999999999999999999999999999999999999999"}) {
        std::string error;
        EXPECT_FALSE(UangConverter::ConvertUangToFloat(bad, &error).has_value()) << bad;
        EXPECT_NE(error.find("as money"), std::string::npos) << bad;
    }
}

TEST(UangConverter, ScriptOperationsGiveTextOrAClearError) {
    UangConverter conv;
    auto convert = eng::findOp(conv, "ConvertUang");
    ASSERT_TRUE(convert);
    EXPECT_EQ(convert->fn(eng::Args({"12345678"})), "12,345,680.0 Rz");

    auto back = eng::findOp(conv, "ConvertUangToFloat");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fn(eng::Args({"1,234 Rz"})), "1234");
    // Caught by hand and not with EXPECT_THROW, because the message has to quote the text that
    // failed.
    try {
        back->fn(eng::Args({"lima ribu"}));
        ADD_FAILURE() << "no error";
    } catch (const eng::ArgError& e) {
        EXPECT_NE(std::string(e.what()).find("lima ribu"), std::string::npos);
    }

    auto comma = eng::findOp(conv, "SetDecimalComma");
    ASSERT_TRUE(comma);
    comma->fn(eng::Args({"true"}));
    EXPECT_EQ(UangConverter::ConvertUang(12.5f), "13 Rz");
    // The operation changes the shared setting, so it is put back for the tests that follow.
    comma->fn(eng::Args({"false"}));
    EXPECT_EQ(UangConverter::ConvertUang(12.5f), "12.5 Rz");
}

}  // namespace
}  // namespace lapak::test
