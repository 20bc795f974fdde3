// The fifteen shipped structures: their objects agree with the rows the page layout gives each
// structure number, their rectangles lie on the large picture, and the pictures show a text
// slot or a picture slot where the definition puts one.
#include "model/Page.h"
#include "model/PageStructure.h"
#include "support/TestSupport.h"
#include "util/Strings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace talvena {
namespace {

// Objects per row, top to bottom, for each structure number.
const std::map<int, std::vector<int>> kRows = {
    {1, {1}},        {2, {1}},        {3, {2}},     {4, {2}},       {5, {2, 2}},
    {6, {2, 2}},     {7, {2, 2}},     {8, {2, 2}},  {9, {2, 2, 2}}, {10, {2, 2, 2}},
    {11, {2, 2, 2}}, {12, {2, 2, 2}}, {13, {1, 1}}, {14, {1, 1}},   {15, {3, 3}}};

// Holds a whole BMP file as bytes, with the width and height that ReadBitmap takes from its
// header.
struct Bitmap {
    int width = 0, height = 0;
    std::string bytes;
    // Red, green and blue of a pixel of a 24-bit bottom-up bitmap.
    std::array<int, 3> Pixel(int x, int y) const {
        // Each row is padded to a multiple of 4 bytes: a width of 5 is 15 bytes of colour, and (15
        // + 3) / 4 * 4 = 16.
        const int stride = (width * 3 + 3) / 4 * 4;
        // The pixels begin right after the 54-byte header, and rows are stored bottom first. With
        // a height of 10, y = 0 reads stored row 9.
        const std::size_t at = 54 + std::size_t((height - 1 - y) * stride + x * 3);
        // Bytes are stored blue, green, red; they are returned reversed, as red, green, blue.
        return {static_cast<unsigned char>(bytes[at + 2]),
                static_cast<unsigned char>(bytes[at + 1]), static_cast<unsigned char>(bytes[at])};
    }
};

// Reads a little-endian 32-bit value: the bytes 0x10 0x00 0x00 0x00 give 16.
int U32(const std::string& b, std::size_t at) {
    return int(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
               static_cast<unsigned char>(b[at + 2]) << 16 |
               static_cast<unsigned char>(b[at + 3]) << 24);
}

class StructureDataTest : public test::HostTest, public ::testing::WithParamInterface<int> {
protected:
    // The program data must be installed before each test so that ReadPropFromFile and ReadBitmap
    // find the structure files on the host.
    void SetUp() override {
        HostTest::SetUp();
        InstallProgramData();
    }
    // Reads a file from the structures folder and checks that it is an uncompressed 24-bit BMP.
    // The file size must equal 54 plus the padded rows times the height. A file shorter than the
    // header is returned with zero width and height after a failed expectation, so no header
    // offset is read past its end.
    Bitmap ReadBitmap(const std::string& name) {
        Bitmap bmp;
        bmp.bytes = ReadHostFile("C:\\Programma\\Strutture\\" + name);
        EXPECT_GE(bmp.bytes.size(), 54u) << name;
        if (bmp.bytes.size() < 54) return bmp;
        EXPECT_EQ(bmp.bytes.substr(0, 2), "BM") << name;
        EXPECT_EQ(bmp.bytes[28], 24) << name << ": 24 bits per pixel";
        EXPECT_EQ(U32(bmp.bytes, 30), 0) << name << ": uncompressed";
        bmp.width = U32(bmp.bytes, 18);
        bmp.height = U32(bmp.bytes, 22);
        EXPECT_EQ(bmp.bytes.size(), 54u + std::size_t((bmp.width * 3 + 3) / 4 * 4 * bmp.height))
            << name;
        return bmp;
    }
};

// SetStyle picks the structure number, and ReadPropFromFile then loads that structure's objects
// and their rectangles.
TEST_P(StructureDataTest, ObjectsFormTheRowsOfTheLayoutAndLieOnThePicture) {
    const int n = GetParam();
    classPage page;
    page.SetStyle(static_cast<std::int16_t>(n));
    page.ReadPropFromFile();
    // kRows.at throws for a number missing from the table, so only numbers 1 to 15 can run.
    const std::vector<int>& rows = kRows.at(n);
    int total = 0;
    for (int r : rows)
        total += r;
    // The object count is the sum of the row sizes: structure 9, {2, 2, 2}, needs 6.
    ASSERT_EQ(page.TotalObjects(), total);
    ASSERT_EQ(page.Object.Count(), total);

    // k runs through all objects from 1 and is advanced by the inner loop. The first object of
    // each row sets the top and height every other object in that row must match.
    int k = 1;
    int previousBottom = StructurePictureTop;
    for (int cells : rows) {
        const classObject& first = page.Object.Item(k);
        // Rows may touch (greater or equal) but never overlap, and the first row starts at or
        // below the picture's top.
        EXPECT_GE(first.ShpTop, previousBottom)
            << "row of object " << k << " lies below the one above";
        int previousRight = StructurePictureLeft;
        for (int c = 0; c < cells; ++c, ++k) {
            const classObject& o = page.Object.Item(k);
            EXPECT_EQ(o.ShpTop, first.ShpTop) << "object " << k;
            EXPECT_EQ(o.ShpHeight, first.ShpHeight) << "object " << k;
            EXPECT_GE(o.ShpLeft, previousRight)
                << "object " << k << " lies right of the one before";
            EXPECT_GT(o.ShpWidth, 0);
            EXPECT_GT(o.ShpHeight, 0);
            previousRight = o.ShpLeft + o.ShpWidth;
        }
        // The right edge of the last object in a row stays inside the picture rectangle.
        EXPECT_LE(previousRight, StructurePictureLeft + StructurePictureWidth);
        previousBottom = first.ShpTop + first.ShpHeight;
    }
    EXPECT_LE(previousBottom, StructurePictureTop + StructurePictureHeight);
}

TEST_P(StructureDataTest, PicturesShowEachSlotOfItsKind) {
    const int n = GetParam();
    classPage page;
    page.SetStyle(static_cast<std::int16_t>(n));
    page.ReadPropFromFile();
    const Bitmap large = ReadBitmap("PageStyle" + ZeroPad(n, 2) + ".bmp");
    // The large picture's pixel size is the picture rectangle in twips divided by TwipsPerPixel.
    ASSERT_EQ(large.width, StructurePictureWidth / TwipsPerPixel);
    ASSERT_EQ(large.height, StructurePictureHeight / TwipsPerPixel);
    for (const auto& o : page.Object) {
        // Converts the slot from twips, relative to the picture's origin, into pixels; integer
        // division truncates.
        const int x0 = (o->ShpLeft - StructurePictureLeft) / TwipsPerPixel;
        const int y0 = (o->ShpTop - StructurePictureTop) / TwipsPerPixel;
        const int x1 = x0 + o->ShpWidth / TwipsPerPixel, y1 = y0 + o->ShpHeight / TwipsPerPixel;
        // Inside the slot's frame: white paper for a text, light blue sky for a picture.
        const std::array<int, 3> fill =
            o->ObjectType() == otText ? std::array{255, 255, 255} : std::array{214, 232, 248};
        // The points checked lie two pixels inside the corners, to clear the frame. x1 is one past
        // the last pixel, so x1 - 3 is two pixels in from the right edge.
        EXPECT_EQ(large.Pixel(x0 + 2, y0 + 2), fill)
            << "top left of the slot at " << x0 << "," << y0;
        EXPECT_EQ(large.Pixel(x1 - 3, y1 - 3), fill)
            << "bottom right of the slot at " << x0 << "," << y0;
        // Just outside it, the sheet.
        EXPECT_NE(large.Pixel(x0 - 1, y0 - 1), fill);
        // (x1, y1) is the first pixel diagonally past the bottom right corner, and (x0 - 1, y0 -
        // 1) the last one before the top left corner.
        EXPECT_NE(large.Pixel(x1, y1), fill);
    }
    const Bitmap thumbnail = ReadBitmap("pPageStyle" + ZeroPad(n, 2) + ".bmp");
    // The thumbnail is 1590 by 1260 twips, converted to pixels the same way as the large picture.
    EXPECT_EQ(thumbnail.width, 1590 / TwipsPerPixel);
    EXPECT_EQ(thumbnail.height, 1260 / TwipsPerPixel);
}

// Runs one instance for each structure from 1 to PageStructureCount, named PageStyle01,
// PageStyle02 and so on.
INSTANTIATE_TEST_SUITE_P(Structures, StructureDataTest, ::testing::Range(1, PageStructureCount + 1),
                         [](const auto& info) { return "PageStyle" + ZeroPad(info.param, 2); });

class StructureSetTest : public test::HostTest {};

// Structures that share their rows differ in the kinds of their objects.
TEST_F(StructureSetTest, StructuresWithTheSameRowsDifferInKinds) {
    InstallProgramData();
    // Each key pairs a structure's rows with its string of object kinds. insert returns false when
    // a pair repeats.
    std::set<std::pair<std::vector<int>, std::string>> seen;
    for (int n = 1; n <= PageStructureCount; ++n) {
        classPage page;
        page.SetStyle(static_cast<std::int16_t>(n));
        page.ReadPropFromFile();
        std::string kinds;
        for (const auto& o : page.Object)
            kinds += o->ObjectType() == otText ? 'T' : 'P';
        EXPECT_TRUE(seen.insert({kRows.at(n), kinds}).second)
            << "structure " << n << " repeats " << kinds;
    }
}

} // namespace
} // namespace talvena
