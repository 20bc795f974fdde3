/*
 * Checks that only the leading bytes of a JPEG, PNG or GIF are taken as a picture for the pages.
 * Other formats, plain text and heads cut too short are refused.
 */
#include "util/PictureFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace talvena {
namespace {

// Each head is built with an explicit length, so the zero bytes inside it are kept and do not end
// the literal.
TEST(PictureFormat, OnlyJpegPngAndGifAreTakenForThePages) {
    const struct {
        std::string head;
        bool web;
    } cases[] = {
        {std::string("\xFF\xD8\xFF\xE0\x00\x10"
                     "JF",
                     8),
         true}, // JPEG (JFIF)
        {std::string("\xFF\xD8\xFF\xE1\x12\x34"
                     "Ex",
                     8),
         true},                                                // JPEG of a camera (EXIF)
        {std::string("\x89PNG\r\n\x1A\n", 8), true},           // PNG
        {std::string("GIF89a\x01\x00", 8), true},              // GIF
        {std::string("GIF87a\x01\x00", 8), true},              // GIF, older
        {std::string("II\x2A\x00\x08\x00\x00\x00", 8), false}, // TIFF, Intel
        {std::string("MM\x00\x2A\x00\x00\x00\x08", 8), false}, // TIFF, Motorola
        {std::string("\x00\x00\x00\x18"
                     "ftypheic",
                     12),
         false},                                            // HEIC of a phone
        {std::string("BM6\x00\x00\x00\x00\x00", 8), false}, // BMP
        {std::string("RIFF\x10\x00\x00\x00"
                     "WEBP",
                     12),
         false},                             // WebP
        {"non e' un'immagine", false},       // text named .jpg
        {std::string("\xFF\xD8", 2), false}, // cut short
        {"", false},
    };
    // Every case is cut to the length the check reads, so only the opening bytes decide. The
    // two-byte and empty cases stay shorter than that length.
    for (const auto& c : cases)
        EXPECT_EQ(IsWebPictureHead(c.head.substr(0, PictureHeadLength)), c.web) << c.head;
}

} // namespace
} // namespace talvena
