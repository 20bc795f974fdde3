// The style catalogue reader: the free-format items of "ModelStyle.ini", the tree they make, and
// every failure with the message that ends the program.
#include "model/StyleCatalogue.h"
#include "support/FaultInjector.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace talvena {
namespace {

// The tree fully expanded, one node a line: its full path, a backslash behind a folder (a node
// with children), and its picture.
std::string Tree(const StyleCatalogue& cat) {
    std::string out;
    for (const int i : cat.TreeOrder()) {
        const StyleNode& node = cat.Nodes()[std::size_t(i)];
        out += cat.FullPath(i) + (node.IsFolder() ? "\\" : "") + " (" + std::to_string(node.Image) +
               ")\n";
    }
    return out;
}

struct TreeCase {
    const char* name;
    std::string text; // after the first line "[ModelStyle]"
    std::string tree;
    friend void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }
};

class StyleCatalogueTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(StyleCatalogueTree, ReadsAsTheWizardShowsIt) {
    const StyleCatalogue cat =
        StyleCatalogue::Parse("[ModelStyle]\r\n" + GetParam().text, "C:\\P\\ModelStyle.ini");
    ASSERT_TRUE(cat.Ok()) << cat.Message();
    EXPECT_EQ(Tree(cat), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Items, StyleCatalogueTree,
    ::testing::Values(
        TreeCase{"Nested", "A;Eventi;1\r\nAA;Nozze;1\r\nAAA;Rosa;2\r\nAB;Festa;2\r\n",
                 R"(Eventi\ (1)
Eventi\Nozze\ (1)
Eventi\Nozze\Rosa (3)
Eventi\Festa (3)
)"},
        // Siblings keep file order, and each folder is followed by its own nodes.
        TreeCase{"TreeOrderIsNotFileOrder", "A;Arte;1\r\nB;Mare;1\r\nAA;Blu;2\r\nBA;Onde;2\r\n",
                 "Arte\\ (1)\nArte\\Blu (3)\nMare\\ (1)\nMare\\Onde (3)\n"},
        // The item ends at the comma: the model record loses its kind and vanishes, the rest
        // " verde;2" has no kind either; a top-level folder keeps its text up to the comma.
        TreeCase{"CommaInsideAText",
                 "A;Arte;1\r\nAA;Blu, verde;2\r\nB;Mare, monti;1\r\nBA;Onde;2\r\n",
                 "Arte (1)\nMare\\ (1)\nMare\\Onde (3)\n"},
        TreeCase{"CommaSeparatesRecordsOnOneLine", "A;Arte;1,AA;Blu;2 ,  AB;Oro;2\r\n",
                 "Arte\\ (1)\nArte\\Blu (3)\nArte\\Oro (3)\n"},
        TreeCase{"BlankLinesAndALoneSemicolonAreSkipped",
                 "\r\nA;Arte;1\r\n\r\n;\r\n   \r\nAA;Blu;2\r\n", "Arte\\ (1)\nArte\\Blu (3)\n"},
        // A quoted item runs to the next quote, commas and line ends included; what follows the
        // closing quote up to the comma or line end is dropped.
        TreeCase{
            "QuotedItems",
            "\"A;Arte, moderna;1\"\r\n  \"AA;Blu;2\"B;Nero;1,AB;Oro;2\r\n\"AC;Due\r\nrighe;2\"\r\n",
            "Arte, moderna\\ (1)\nArte, moderna\\Blu (3)\nArte, moderna\\Oro (3)\n"
            "Arte, moderna\\Due\r\nrighe (3)\n"},
        // Kinds are rounded to the nearest whole number, halves to even: 2.6 is 3 and skipped.
        TreeCase{"KindsAreRounded",
                 "A;Arte;1\r\nAA;Blu;2.6\r\nAB;Oro;2.5\r\nAC;Nero;1.4\r\nAD;Rosso;2abc\r\nAE;Verde;"
                 "0.9\r\n"
                 "AF;Giallo;x2\r\nAG;Viola; 2\r\n",
                 "Arte\\ (1)\nArte\\Oro (3)\nArte\\Nero (1)\nArte\\Rosso (3)\nArte\\Verde (1)\n"
                 "Arte\\Viola (3)\n"},
        // A folder without models is offered as a model, at the top or below a folder.
        TreeCase{"FoldersWithoutModels", "A;Vuota;1\r\nB;Arte;1\r\nBA;Niente;1\r\n",
                 "Vuota (1)\nArte\\ (1)\nArte\\Niente (1)\n"},
        // One character is a top-level folder whatever the kind says; a model may hold nodes.
        TreeCase{"OneCharacterKeysAreTopLevelFolders",
                 "A;Arte;2\r\nB;Mare\r\nC;Monti;7\r\nCA;Alpi;2\r\nCAA;Cime;2\r\n",
                 "Arte (1)\nMare (1)\nMonti\\ (1)\nMonti\\Alpi\\ (3)\nMonti\\Alpi\\Cime (3)\n"},
        TreeCase{"KeysTrimmedTextsAsRead", "  A ; Arte ;1\r\n AA  ;Blu  ;2\r\n",
                 " Arte \\ (1)\n Arte \\Blu   (3)\n"},
        // A key counts characters, not bytes: "À" is one, "ÀB" hangs below it.
        TreeCase{"AccentedKeys", "\xC3\x80;Città;1\r\n\xC3\x80\xC3\x88;Però;2\r\n",
                 "Città\\ (1)\nCittà\\Però (3)\n"},
        TreeCase{"LineEndsOfEveryKind", "A;Arte;1\nAA;Blu;2\rAB;Oro;2\r\n\r\nAC;Nero;2",
                 "Arte\\ (1)\nArte\\Blu (3)\nArte\\Oro (3)\nArte\\Nero (3)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StyleCatalogueNodes, KeepKeyTextPictureParentAndChildrenInFileOrder) {
    const StyleCatalogue cat = StyleCatalogue::Parse(
        "[ModelStyle]\r\nA;Arte;1\r\nB;Mare;2\r\nAA;Blu;2\r\nAB;Toni;1\r\nABA;Oro;2\r\n", "x");
    ASSERT_TRUE(cat.Ok());
    const auto& n = cat.Nodes();
    ASSERT_EQ(n.size(), 5u);
    const std::vector<std::tuple<std::string, std::string, int, int, std::vector<int>>> expected = {
        {"A", "Arte", 1, -1, {2, 3}}, {"B", "Mare", 1, -1, {}}, {"AA", "Blu", 3, 0, {}},
        {"AB", "Toni", 1, 0, {4}},    {"ABA", "Oro", 3, 3, {}},
    };
    for (std::size_t i = 0; i < n.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::tie(n[i].Key, n[i].Text, n[i].Image, n[i].Parent, n[i].Children),
                  expected[i]);
    }
    EXPECT_EQ(cat.Models(), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(cat.FullPath(4), "Arte\\Toni\\Oro");
}

struct FailureCase {
    const char* name;
    std::string bytes;
    int number;
    std::string description;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class StyleCatalogueFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StyleCatalogueFailure, GivesTheNumberAndNoNodes) {
    const StyleCatalogue cat = StyleCatalogue::Parse(GetParam().bytes, "C:\\P\\ModelStyle.ini");
    EXPECT_FALSE(cat.Ok());
    EXPECT_EQ(cat.Error().Number, GetParam().number);
    EXPECT_EQ(cat.Error().Description, GetParam().description);
    EXPECT_TRUE(cat.Nodes().empty());
    EXPECT_TRUE(cat.Models().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, StyleCatalogueFailure,
    ::testing::Values(FailureCase{"Empty", "", 62, "Input oltre la fine del file"},
                      FailureCase{"WrongCase", "[modelstyle]\r\nA;Arte;1\r\n", 10000,
                                  "File di configurazione non corretto"},
                      FailureCase{"BlankFirstLine", "\r\n[ModelStyle]\r\nA;Arte;1\r\n", 10000,
                                  "File di configurazione non corretto"},
                      FailureCase{"TrailingBlank", "[ModelStyle] \r\nA;Arte;1\r\n", 10000,
                                  "File di configurazione non corretto"},
                      FailureCase{"HeaderOnly", "[ModelStyle]\r\n", 35600,
                                  "Indice fuori dai limiti"},
                      FailureCase{"OnlySkippedRecords", "[ModelStyle]\r\n\r\n;\r\nAB;Blu;3\r\n",
                                  35600, "Indice fuori dai limiti"},
                      FailureCase{"ParentMissing", "[ModelStyle]\r\nA;Arte;1\r\nBA;Orfano;2\r\n",
                                  35601, "Elemento non trovato"},
                      FailureCase{"ParentComesLater", "[ModelStyle]\r\nAA;Blu;2\r\nA;Arte;1\r\n",
                                  35601, "Elemento non trovato"},
                      FailureCase{"DuplicateTopLevel", "[ModelStyle]\r\nA;Arte;1\r\nA;Ancora;1\r\n",
                                  35602, "La chiave non è univoca nell'insieme"},
                      FailureCase{"DuplicateAfterTrimming",
                                  "[ModelStyle]\r\nA;Arte;1\r\nAA;Blu;2\r\n AA ;Oro;2\r\n", 35602,
                                  "La chiave non è univoca nell'insieme"},
                      FailureCase{"EmptyKeyOfAFolder", "[ModelStyle]\r\nA;Arte;1\r\n  ;Vuoto;1\r\n",
                                  5, "Chiamata di routine o argomento non validi"},
                      FailureCase{"KindBeyond16Bits",
                                  "[ModelStyle]\r\nA;Arte;1\r\nAA;Blu;32767.5\r\n", 6, "Overflow"},
                      FailureCase{"HugeKindOfASkippedLine",
                                  "[ModelStyle]\r\nA;Arte;1\r\n;;" + std::string(400, '9') + "\r\n",
                                  6, "Overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

class StyleCatalogueFile : public test::HostTest {};

TEST_F(StyleCatalogueFile, ReadsTheProgramFoldersCatalogueAsWindows1252) {
    WriteHostFile("C:\\Programma\\ModelStyle.ini",
                  "[ModelStyle]\r\nA;Citt\xE0;1\r\nAA;Per\xF2;2\r\n");
    const StyleCatalogue cat = StyleCatalogue::Load();
    ASSERT_TRUE(cat.Ok()) << cat.Message();
    EXPECT_EQ(cat.Path(), "C:\\Programma\\ModelStyle.ini");
    EXPECT_EQ(Tree(cat), "Città\\ (1)\nCittà\\Però (3)\n");
    EXPECT_EQ(cat.Message(), "");
    EXPECT_TRUE(ui.shown.empty()); // the caller decides how to tell the user
}

TEST_F(StyleCatalogueFile, EveryFailureEndsWithTheSameMessage) {
    EXPECT_EQ(StyleCatalogue::Load().Message(),
              "Errore durante la lettura del file C:\\Programma\\ModelStyle.ini\r"
              "Il programma non può essere avviato, reinstallare Talvena 1.0 .\r"
              "Errore 53 (Impossibile trovare il file).");

    std::filesystem::create_directories(Host("C:\\Programma\\ModelStyle.ini"));
    EXPECT_EQ(StyleCatalogue::Load().Error().Number, 75);
    std::filesystem::remove(Host("C:\\Programma\\ModelStyle.ini"));

    WriteHostFile("C:\\Programma\\ModelStyle.ini", "[Modelstyle]\r\nA;Arte;1\r\n");
    const StyleCatalogue wrong = StyleCatalogue::Load();
    EXPECT_EQ(wrong.Message(), "Errore durante la lettura del file C:\\Programma\\ModelStyle.ini\r"
                               "Il programma non può essere avviato, reinstallare Talvena 1.0 .\r"
                               "Errore 10000 (File di configurazione non corretto).");

    WriteHostFile("C:\\Programma\\ModelStyle.ini", "[ModelStyle]\r\nA;Arte;1\r\n");
    test::FaultInjector refuse([](DiskOperation operation, std::string_view) {
        return operation == DiskOperation::Read ? FileError::FromCode(ErrPermissionDenied)
                                                : FileError::None();
    });
    EXPECT_EQ(StyleCatalogue::Load().Error().Number, 70);
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace talvena
