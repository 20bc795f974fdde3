/*
 * Checks the conversions between UTF-8 and the single-byte Windows code page: round trips of all
 * 256 bytes, letters outside Latin-1, refusal of characters the page lacks, HTML numeric escapes
 * and letter case of accented letters.
 */
#include "util/CodePage.h"

#include <gtest/gtest.h>

namespace talvena {
namespace {

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    std::string back;
    ASSERT_TRUE(EncodeAnsi(DecodeAnsi(all), back));
    EXPECT_EQ(back, all);
}

TEST(CodePage, EncodesTheWindowsLetters) {
    std::string out;
    ASSERT_TRUE(EncodeAnsi("€ città “Ÿ”", out));
    EXPECT_EQ(out, "\x80 citt\xE0 \x93\x9F\x94");
    EXPECT_EQ(DecodeAnsi("\x80\xE8"), "€è");
}

TEST(CodePage, RefusesWhatItCannotHold) {
    std::string out;
    EXPECT_FALSE(EncodeAnsi("Ωmega", out));
    EXPECT_EQ(FirstNonAnsi("abc Ω ☃"), U'Ω');
    EXPECT_EQ(FirstNonAnsi("perché"), 0u);
    // Characters outside the code page become decimal references, one per code point: Ω is 937 and
    // the emoji 128512.
    EXPECT_EQ(EncodeAnsiHtml("a Ω b 😀"), "a &#937; b &#128512;");
    // Long stretches of ASCII around the others, at every place in a word of eight bytes.
    for (std::size_t at = 0; at < 9; ++at) {
        const std::string ascii = "0123456789abcdef";
        EXPECT_EQ(EncodeAnsiHtml(ascii.substr(0, at) + "Ωè" + ascii),
                  ascii.substr(0, at) + "&#937;\xE8" + ascii);
    }
}

TEST(CodePage, InvalidUtf8IsTakenAsBytes) {
    std::string out;
    // The lone byte E9 is no valid UTF-8 sequence, so it passes through unchanged instead of
    // making the encoding fail.
    ASSERT_TRUE(EncodeAnsi(std::string("caf\xE9"), out));
    EXPECT_EQ(out, "caf\xE9");
}

TEST(CodePage, LetterCaseOfAccentedLetters) {
    EXPECT_EQ(LCase("CITTÀ.JPG"), "città.jpg");
    EXPECT_EQ(UCase("città.jpg"), "CITTÀ.JPG");
    EXPECT_EQ(LCase("ŒŠŽŸ ×"), "œšžÿ ×");
    EXPECT_EQ(UCase("ß÷"), "ß÷");
    EXPECT_EQ(CharCount("città"), 5u);
}

} // namespace
} // namespace talvena
