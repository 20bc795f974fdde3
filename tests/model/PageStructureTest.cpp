// ReadPropFromFile: a page takes its objects from a structure definition file, keeping the
// content of its former objects by kind.
#include "model/PageStructure.h"
#include "model/Page.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace talvena {
namespace {

// One object the page should hold after a read, compared position by position: its kind and the
// text stored in Info.
struct Expected {
    std::int32_t type;
    std::string info;
};

// Each test starts with a new, empty classPage, so objects added with Give before a read are the
// page's former objects.
class PageStructureTest : public test::HostTest {
protected:
    // Writes the definition of structure 7 and points the page at it.
    void Define(const std::string& ini) {
        // The 07 in the file name matches the style set on the next line, and ReadPropFromFile is
        // expected to read this file for that style.
        WriteHostFile("C:\\Programma\\Strutture\\PageStyle07.ini", ini);
        page.SetStyle(7);
    }
    // Appends a former object with this kind and content, for a later read to carry over or drop.
    void Give(std::int32_t type, const std::string& info) {
        classObject& object = page.Object.Add();
        object.SetObjectType(type);
        object.SetInfo(info);
    }
    void ExpectObjects(const std::vector<Expected>& expected) {
        // Both the stored TotalObjects and the real number of objects are checked, since the two
        // can disagree.
        EXPECT_EQ(page.TotalObjects(), static_cast<std::int16_t>(expected.size()));
        // ASSERT rather than EXPECT, so the loop below never asks for an item past the end; Item
        // is 1-based, hence i + 1.
        ASSERT_EQ(page.Object.Count(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(page.Object.Item(int(i) + 1).ObjectType(), expected[i].type)
                << "object " << i + 1;
            EXPECT_EQ(page.Object.Item(int(i) + 1).Info(), expected[i].info) << "object " << i + 1;
        }
    }
    // k is 1-based like Item; the four sides are compared one by one so a failure names the side
    // that differs.
    void ExpectRectangle(int k, int left, int top, int width, int height) {
        const classObject& o = page.Object.Item(k);
        EXPECT_EQ(o.ShpLeft, left) << "object " << k;
        EXPECT_EQ(o.ShpTop, top) << "object " << k;
        EXPECT_EQ(o.ShpWidth, width) << "object " << k;
        EXPECT_EQ(o.ShpHeight, height) << "object " << k;
    }

    classPage page;
};

// Two Text slots then two Image slots, with CRLF line ends, used by the carry-over test and the
// re-read test.
const char* kTextTextImageImage = "[PageStyle]\r\nTotalObjects=4\r\n"
                                  "[Object01]\r\nType=Text\r\nShpPosition=75,60,100,200\r\n"
                                  "[Object02]\r\nType=Text\r\nShpPosition=300,60,100,200\r\n"
                                  "[Object03]\r\nType=Image\r\nShpPosition=75,400,100,200\r\n"
                                  "[Object04]\r\nType=Image\r\nShpPosition=300,400,100,200\r\n";

TEST_F(PageStructureTest, AMissingFileGivesOneTextObjectInTheCorner) {
    // No file is written for style 9, so the read falls back to a single Text object in the
    // default square 0,0,15,15.
    page.SetStyle(9);
    page.ReadPropFromFile();
    ExpectObjects({{otText, ""}});
    ExpectRectangle(1, 0, 0, 15, 15);
}

TEST_F(PageStructureTest, MissingSectionsAndKeysTakeTheirDefaults) {
    // Section and key names in lower and upper case are still found. Object02 has no Type and
    // becomes Text, Object03 has no section and gets Text in the default square, and bare LF line
    // ends are accepted.
    Define("[pagestyle]\ntotalobjects=3\n[OBJECT01]\nTYPE=Image\nshpposition=10,20,30,40\n"
           "[Object02]\nShpPosition=1,2,3,4\n");
    page.ReadPropFromFile();
    ExpectObjects({{otImage, ""}, {otText, ""}, {otText, ""}});
    ExpectRectangle(1, 10, 20, 30, 40);
    ExpectRectangle(2, 1, 2, 3, 4);
    ExpectRectangle(3, 0, 0, 15, 15);

    // Without a PageStyle section the count falls back to one object, and that object's Type is
    // still read from Object01.
    Define("[Object01]\nType=Image\n");
    page.ReadPropFromFile();
    ExpectObjects({{otImage, ""}});
}

TEST_F(PageStructureTest, OnlyTextInItsExactCaseMakesATextObject) {
    // Unlike the names in the previous test, the Type value is compared with its case: text, TEXT,
    // Testo and an empty value all give Image. " Text " gives Text, so blanks around the value are
    // trimmed first.
    Define("[PageStyle]\nTotalObjects=5\n[Object01]\nType=text\n[Object02]\nType=TEXT\n"
           "[Object03]\nType=Testo\n[Object04]\nType= Text \n[Object05]\nType=\n");
    page.ReadPropFromFile();
    ExpectObjects({{otImage, ""}, {otImage, ""}, {otImage, ""}, {otText, ""}, {otImage, ""}});
}

TEST_F(PageStructureTest, ContentIsCarriedOverByKindInFormerOrder) {
    // Former objects: Image A, Image B, Text X. In the new Text, Text, Image, Image layout, X
    // fills the first Text slot, the second Text slot stays empty, and A and B fill the Image
    // slots in their former order.
    Give(otImage, "A");
    Give(otImage, "B");
    Give(otText, "X");
    Define(kTextTextImageImage);
    page.ReadPropFromFile();
    ExpectObjects({{otText, "X"}, {otText, ""}, {otImage, "A"}, {otImage, "B"}});
}

TEST_F(PageStructureTest, ContentWithoutASlotOfItsKindIsDropped) {
    // The one-Image structure has no Text slot, so X is lost while A takes the Image slot.
    Give(otText, "X");
    Give(otImage, "A");
    Define("[PageStyle]\nTotalObjects=1\n[Object01]\nType=Image\n");
    page.ReadPropFromFile();
    ExpectObjects({{otImage, "A"}});
}

TEST_F(PageStructureTest, AStructureWithoutObjectsEmptiesThePage) {
    Give(otText, "X");
    // A count of zero wins over the Object01 section that is present, so the page ends up with no
    // objects and X is dropped.
    Define("[PageStyle]\nTotalObjects=0\n[Object01]\nType=Text\n");
    page.ReadPropFromFile();
    ExpectObjects({});
}

TEST_F(PageStructureTest, ReadingTheSameStructureAgainKeepsContentAndRefreshesPositions) {
    Define(kTextTextImageImage);
    page.ReadPropFromFile();
    int k = 0;
    // Each object gets its own content and a moved left edge, so the second read can be seen to
    // keep the first and restore the second.
    for (auto& object : page.Object) {
        object->SetInfo("contenuto " + std::to_string(++k));
        object->ShpLeft = 1;
    }
    // The address of the first object is kept to check, at the end, that the second read builds
    // new objects.
    const classObject* former = &page.Object.Item(1);
    page.ReadPropFromFile();
    ExpectObjects({{otText, "contenuto 1"},
                   {otText, "contenuto 2"},
                   {otImage, "contenuto 3"},
                   {otImage, "contenuto 4"}});
    ExpectRectangle(1, 75, 60, 100, 200);
    ExpectRectangle(4, 300, 400, 100, 200);
    EXPECT_NE(&page.Object.Item(1), former); // fresh instances every time
}

// Text put after TotalObjects= and the object count the page should then hold.
struct CountCase {
    const char* name;
    const char* value;
    int objects;
};

// ctest lists the case by its name, not by the bytes of the struct.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class ObjectCountTest : public PageStructureTest,
                        public ::testing::WithParamInterface<CountCase> {};

TEST_P(ObjectCountTest, TotalObjectsIsReadAsANumberWithinBounds) {
    // A former object is given so that a count of zero must also empty a page that was not empty.
    Give(otText, "X");
    Define(std::string("[PageStyle]\nTotalObjects=") + GetParam().value + "\n");
    page.ReadPropFromFile();
    EXPECT_EQ(page.TotalObjects(), GetParam().objects);
    EXPECT_EQ(page.Object.Count(), GetParam().objects);
}

// Text before a leading number is skipped and words after it are ignored. Halves round to even, so
// 2.5 gives 2 and 3.5 gives 4. Text that is not a number, or no text at all, gives 0. Negatives
// stop at 0 and anything above 99 stops at 99, even past the 16-bit range.
INSTANTIATE_TEST_SUITE_P(
    Values, ObjectCountTest,
    ::testing::Values(CountCase{"Number", "2", 2}, CountCase{"NumberThenWords", " 3 oggetti", 3},
                      CountCase{"HalfToEvenBelow", "2.5", 2},
                      CountCase{"HalfToEvenAbove", "3.5", 4}, CountCase{"Word", "due", 0},
                      CountCase{"Empty", "", 0}, CountCase{"Negative", "-3", 0},
                      CountCase{"Largest", "99", 99}, CountCase{"AboveLargest", "100", 99},
                      CountCase{"Beyond16Bits", "40000", 99},
                      CountCase{"NegativeBeyond16Bits", "-40000", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The value is a std::string because the last case below is built at run time.
struct PositionCase {
    const char* name;
    std::string value;
    std::array<int, 4> rect;
};

// ctest lists the case by its name, not by the bytes of the struct.
void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class ShpPositionTest : public PageStructureTest,
                        public ::testing::WithParamInterface<PositionCase> {};

// A damaged position gives the damaged object the default square; the others keep theirs.
TEST_P(ShpPositionTest, IsReadAsFourWholeNumbers) {
    // Object02 keeps a valid position as a control, showing that a damaged Object01 does not
    // affect its neighbour.
    Define("[PageStyle]\nTotalObjects=2\n[Object01]\nShpPosition=" + GetParam().value +
           "\n[Object02]\nShpPosition=5,6,7,8\n");
    page.ReadPropFromFile();
    const auto& r = GetParam().rect;
    ExpectRectangle(1, r[0], r[1], r[2], r[3]);
    ExpectRectangle(2, 5, 6, 7, 8);
}

// Blanks around numbers, explicit signs and the full 16-bit range are accepted, and a fifth number
// is ignored. Too few numbers, an empty item, a letter, a fraction or a number past 16 bits
// rejects the whole position. In the last case "10,20,30," takes 9 characters, so the cut at 254
// keeps 245 zeros and drops the 7.
INSTANTIATE_TEST_SUITE_P(
    Values, ShpPositionTest,
    ::testing::Values(PositionCase{"FourNumbers", "1,2,3,4", {1, 2, 3, 4}},
                      PositionCase{"Blanks", " 1 , 2,3 ,4", {1, 2, 3, 4}},
                      PositionCase{"SignsAndLimits", "-5,+2,32767,-32768", {-5, 2, 32767, -32768}},
                      PositionCase{"FifthNumber", "1,2,3,4,99", {1, 2, 3, 4}},
                      PositionCase{"ThreeNumbers", "1,2,3", {0, 0, 15, 15}},
                      PositionCase{"EmptyNumber", "1,2,,4", {0, 0, 15, 15}},
                      PositionCase{"Letter", "1,2,x,4", {0, 0, 15, 15}},
                      PositionCase{"Fraction", "1.5,2,3,4", {0, 0, 15, 15}},
                      PositionCase{"Above16Bits", "1,2,3,32768", {0, 0, 15, 15}},
                      PositionCase{"Below16Bits", "1,2,3,-32769", {0, 0, 15, 15}},
                      PositionCase{"Huge", "1,2,3,99999999999999999999", {0, 0, 15, 15}},
                      PositionCase{"Empty", "", {0, 0, 15, 15}},
                      // Only 254 characters of a value count: the fourth number is cut to zeros.
                      PositionCase{"CutAt254Characters",
                                   "10,20,30," + std::string(250, '0') + "7",
                                   {10, 20, 30, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace talvena
