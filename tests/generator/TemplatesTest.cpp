// The shipped style catalogue and style templates: the catalogue reads into a tree of
// categories and models, every model has its folder, and every template keeps to what the page
// writers recognise, so that the site generated from it carries no placeholder, no marker and
// no broken picture.
#include "generator/SiteExport.h"
#include "model/Site.h"
#include "model/StyleCatalogue.h"
#include "support/TestSupport.h"
#include "util/CodePage.h"
#include "util/HostFileSystem.h"
#include "util/Strings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace talvena::test {
namespace {

const fs::path kData = fs::path(TALVENA_SOURCE_DIR) / "data";

// ---------------------------------------------------------------------------------------------
// The catalogue, read as the wizard reads it

StyleCatalogue ShippedCatalogue() {
    return StyleCatalogue::Parse(DecodeAnsi(ReadFileBytes(kData / "ModelStyle.ini")),
                                 "ModelStyle.ini");
}

std::vector<std::string> ShippedModels() {
    const StyleCatalogue cat = ShippedCatalogue();
    std::vector<std::string> models;
    for (const int i : cat.Models())
        models.push_back(cat.FullPath(i));
    return models;
}

fs::path ModelFolder(const std::string& modelPath) {
    fs::path folder = kData / "Modelli";
    for (std::size_t start = 0;;) {
        const std::size_t end = modelPath.find('\\', start);
        folder /= modelPath.substr(start, end - start);
        if (end == std::string::npos) return folder;
        start = end + 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Text helpers

std::string TrimAll(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Indexes of the lines that hold the text (exact case).
std::vector<int> LinesWith(const std::vector<std::string>& lines, std::string_view text) {
    std::vector<int> found;
    for (int i = 0; i < int(lines.size()); ++i)
        if (lines[i].find(text) != std::string::npos) found.push_back(i);
    return found;
}

// What goes wrong in a file of windows-1252 text with CR LF line ends, or "" when nothing does.
std::string EncodingFault(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return "byte " + std::to_string(b) + " that windows-1252 does not define at " +
                   std::to_string(i);
        if (b == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return "a CR without LF at " + std::to_string(i);
        if (b == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return "an LF without CR at " + std::to_string(i);
    }
    if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n")
        return "no CR LF after the last line";
    // UTF-8 bytes read as windows-1252 show up as these letters before a second character.
    const std::string text = DecodeAnsi(bytes);
    if (text.find("\xC3\x83") != std::string::npos || text.find("\xC3\x82") != std::string::npos)
        return "UTF-8 text stored as windows-1252";
    return "";
}

// ---------------------------------------------------------------------------------------------
// Pictures

std::uint32_t Le32(const std::string& b, std::size_t at) {
    return std::uint32_t(static_cast<unsigned char>(b[at])) |
           std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 8 |
           std::uint32_t(static_cast<unsigned char>(b[at + 2])) << 16 |
           std::uint32_t(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t Le16(const std::string& b, std::size_t at) {
    return std::uint16_t(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                 << 8);
}

// What keeps the bytes from being an uncompressed 24-bit Windows bitmap of the preview area's
// size (349 x 269 pixels), or "" when they are one.
std::string PreviewFault(const std::string& b) {
    if (b.size() < 54 || b.compare(0, 2, "BM") != 0) return "not a BMP file";
    if (Le32(b, 2) != b.size()) return "the size in the header differs from the file's";
    if (Le32(b, 14) < 40) return "an old-style info header";
    const auto width = std::int32_t(Le32(b, 18)), height = std::int32_t(Le32(b, 22));
    if (width != 349 || (height != 269 && height != -269))
        return "size " + std::to_string(width) + " x " + std::to_string(height) +
               " instead of 349 x 269";
    if (Le16(b, 26) != 1 || Le16(b, 28) != 24 || Le32(b, 30) != 0)
        return "not an uncompressed 24-bit picture";
    const std::size_t stride = (349 * 3 + 3) / 4 * 4;
    if (Le32(b, 10) < 54 || Le32(b, 10) + stride * 269 > b.size())
        return "the pixels do not fit the file";
    return "";
}

bool IsWebPicture(const std::string& b) {
    return b.starts_with("GIF87a") || b.starts_with("GIF89a") || b.starts_with("\xFF\xD8\xFF") ||
           b.starts_with("\x89PNG\r\n\x1A\n");
}

// The names of the pictures that a template text refers to inside its "images" folder.
std::set<std::string> PicturesNamed(const std::string& text) {
    static const std::regex ref(R"(images[/\\]([^"'()\s>]+))", std::regex::icase);
    std::set<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), ref), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

// ---------------------------------------------------------------------------------------------
// The outline of a template page: its elements nested as the tags say, and the landmarks
// (main, navigation, banner...) around each text and comment. Placeholders and markers are
// texts and comments of the template, so the outline tells where the generated parts will
// stand.

struct OutlinePiece {
    std::string text; // a text between tags, trimmed, or what a comment holds
    bool comment = false;
    bool inBody = false;
    std::set<std::string> landmarks; // of the elements around it
};

struct OutlineElement {
    std::string name;                              // upper case
    std::map<std::string, std::string> attributes; // names in upper case
};

struct Outline {
    std::vector<OutlinePiece> pieces;
    std::vector<OutlineElement> elements; // every start tag, in order
    std::map<std::string, int> landmarks; // how many elements make each kind of landmark
    std::vector<std::string> styleSheets; // the text of each STYLE element
    std::string fault;                    // the first tag out of order, "" when none is
};

// The landmark that an element makes, by its role or its name, or "".
std::string LandmarkOf(const OutlineElement& e) {
    static const std::set<std::string> roles = {
        "banner", "navigation", "main", "contentinfo", "search", "region", "complementary", "form"};
    static const std::map<std::string, std::string> names = {{"MAIN", "main"},
                                                             {"NAV", "navigation"},
                                                             {"HEADER", "banner"},
                                                             {"FOOTER", "contentinfo"},
                                                             {"ASIDE", "complementary"}};
    if (const auto role = e.attributes.find("ROLE"); role != e.attributes.end())
        if (const std::string r = LCase(TrimAll(role->second)); roles.count(r)) return r;
    const auto named = names.find(e.name);
    return named == names.end() ? "" : named->second;
}

Outline ReadOutline(const std::string& html) {
    static const std::set<std::string> empty = {"AREA",  "BASE",  "BASEFONT", "BR",     "COL",
                                                "EMBED", "FRAME", "HR",       "IMG",    "INPUT",
                                                "LINK",  "META",  "PARAM",    "SOURCE", "WBR"};
    Outline out;
    struct Open {
        std::string name, landmark;
    };
    std::vector<Open> open;
    const auto piece = [&](std::string text, bool comment) {
        OutlinePiece p{std::move(text), comment, false, {}};
        for (const Open& o : open) {
            p.inBody = p.inBody || o.name == "BODY";
            if (!o.landmark.empty()) p.landmarks.insert(o.landmark);
        }
        out.pieces.push_back(std::move(p));
    };
    std::size_t i = 0;
    while (i < html.size()) {
        const std::size_t lt = html.find('<', i);
        const std::string text = html.substr(i, lt == std::string::npos ? lt : lt - i);
        if (!TrimAll(text).empty()) piece(TrimAll(text), false);
        if (lt == std::string::npos) break;
        if (html.compare(lt, 4, "<!--") == 0) {
            // The colour marker of a model page is no comment: the page writer takes it out up
            // to its ">".
            const bool marker = html.compare(lt, 18, "<!--DEFAULT_COLOR=") == 0;
            const std::size_t end = marker ? html.find('>', lt) : html.find("-->", lt + 4);
            if (end == std::string::npos) {
                out.fault = "a comment without its end";
                return out;
            }
            piece(html.substr(lt + 4, end - lt - 4), true);
            i = end + (marker ? 1 : 3);
            continue;
        }
        const bool closing = html.compare(lt, 2, "</") == 0;
        std::size_t p = lt + (closing ? 2 : 1);
        const std::size_t nameEnd = std::min(html.find_first_of(" \t\r\n/>", p), html.size());
        OutlineElement e{UCase(html.substr(p, nameEnd - p)), {}};
        for (p = nameEnd; p < html.size() && html[p] != '>';) {
            if (std::string_view(" \t\r\n/").find(html[p]) != std::string_view::npos) {
                ++p;
                continue;
            }
            const std::size_t nameStop = std::min(html.find_first_of(" \t\r\n=>", p), html.size());
            std::string& value = e.attributes[UCase(html.substr(p, nameStop - p))];
            p = nameStop;
            if (p >= html.size() || html[p] != '=') continue;
            ++p;
            if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
                const std::size_t close = html.find(html[p], p + 1);
                if (close == std::string::npos) break;
                value = html.substr(p + 1, close - p - 1);
                p = close + 1;
            } else {
                const std::size_t stop = std::min(html.find_first_of(" \t\r\n>", p), html.size());
                value = html.substr(p, stop - p);
                p = stop;
            }
        }
        if (p >= html.size()) {
            out.fault = "<" + e.name + " without its end";
            return out;
        }
        i = p + 1;
        if (e.name.starts_with("!")) continue; // the document type
        if (closing) {
            if (open.empty() || open.back().name != e.name) {
                out.fault = "</" + e.name + "> closes " +
                            (open.empty() ? std::string("nothing") : "<" + open.back().name + ">");
                return out;
            }
            open.pop_back();
            continue;
        }
        const std::string landmark = LandmarkOf(e);
        if (!landmark.empty()) ++out.landmarks[landmark];
        out.elements.push_back(e);
        if (e.name == "SCRIPT" || e.name == "STYLE") {
            // Their text is no markup ("i < n", "</DIV>" inside a string of the script).
            std::size_t end = html.find("</", i);
            while (end != std::string::npos && UCase(html.substr(end + 2, e.name.size())) != e.name)
                end = html.find("</", end + 2);
            if (end == std::string::npos) {
                out.fault = "<" + e.name + "> is never closed";
                return out;
            }
            if (e.name == "STYLE") out.styleSheets.push_back(html.substr(i, end - i));
            i = end;
            open.push_back({e.name, ""});
            continue;
        }
        if (!empty.count(e.name)) open.push_back({e.name, landmark});
    }
    if (!open.empty()) out.fault = "<" + open.back().name + "> is never closed";
    return out;
}

// The pieces that hold the text.
std::vector<OutlinePiece> PiecesWith(const Outline& outline, std::string_view text) {
    std::vector<OutlinePiece> found;
    for (const OutlinePiece& p : outline.pieces)
        if (p.text.find(text) != std::string::npos) found.push_back(p);
    return found;
}

// The texts of the body that stand in no landmark.
std::vector<std::string> TextsOutsideLandmarks(const Outline& outline) {
    std::vector<std::string> outside;
    for (const OutlinePiece& p : outline.pieces)
        if (!p.comment && p.inBody && p.landmarks.empty()) outside.push_back(p.text);
    return outside;
}

// ---------------------------------------------------------------------------------------------
// Colours and their contrast, as the accessibility guidelines count it

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// A colour written as #rgb, #rrggbb, rgb(), rgba(), white or black; nothing for any other text.
std::optional<Rgba> ParseColour(std::string_view text) {
    const std::string s = LCase(TrimAll(std::string(text)));
    static const std::regex hex(R"(#([0-9a-f]{3}|[0-9a-f]{6}))");
    static const std::regex rgb(
        R"(rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*([0-9.]+)\s*)?\))");
    std::smatch m;
    if (std::regex_match(s, m, hex)) {
        std::string digits = m[1];
        if (digits.size() == 3)
            digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
        const auto channel = [&](int k) {
            return double(std::stoi(digits.substr(k * 2, 2), nullptr, 16));
        };
        return Rgba{channel(0), channel(1), channel(2), 1};
    }
    if (std::regex_match(s, m, rgb))
        return Rgba{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                    m[4].matched ? std::stod(m[4]) : 1.0};
    if (s == "white") return Rgba{255, 255, 255, 1};
    if (s == "black") return Rgba{0, 0, 0, 1};
    return std::nullopt;
}

double Luminance(const Rgba& c) {
    const auto linear = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The contrast of a text colour (blended over the background when it is see-through) against
// an opaque background.
double ContrastRatio(Rgba text, const Rgba& background) {
    text = {text.a * text.r + (1 - text.a) * background.r,
            text.a * text.g + (1 - text.a) * background.g,
            text.a * text.b + (1 - text.a) * background.b, 1};
    const double l1 = Luminance(text), l2 = Luminance(background);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

std::string HexOf(const Rgba& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", int(c.r), int(c.g), int(c.b));
    return buf;
}

// The declarations of every selector of a style sheet, a later one over an earlier one.
using StyleSheet = std::map<std::string, std::map<std::string, std::string>>;

StyleSheet ReadStyleSheet(std::string css) {
    for (std::size_t c; (c = css.find("/*")) != std::string::npos;) {
        const std::size_t end = css.find("*/", c + 2);
        css.erase(c, end == std::string::npos ? end : end + 2 - c);
    }
    static const std::regex blanks(R"(\s+)");
    StyleSheet sheet;
    std::vector<std::string> headers;
    std::string pending;
    for (const char ch : css) {
        if (ch == '{') {
            headers.push_back(TrimAll(pending));
            pending.clear();
        } else if (ch == '}') {
            // Rules inside an at-rule (@media) count as well; the at-rule itself holds none.
            if (!headers.empty() && !headers.back().starts_with("@")) {
                std::map<std::string, std::string> declarations;
                std::stringstream body(pending);
                for (std::string d; std::getline(body, d, ';');) {
                    const auto colon = d.find(':');
                    if (colon == std::string::npos) continue;
                    std::string value = TrimAll(d.substr(colon + 1));
                    if (const auto bang = value.find("!important"); bang != std::string::npos)
                        value = TrimAll(value.substr(0, bang));
                    declarations[LCase(TrimAll(d.substr(0, colon)))] = value;
                }
                std::stringstream selectors(headers.back());
                for (std::string s; std::getline(selectors, s, ',');) {
                    s = std::regex_replace(TrimAll(s), blanks, " ");
                    for (const auto& [property, value] : declarations)
                        sheet[s][property] = value;
                }
            }
            if (!headers.empty()) headers.pop_back();
            pending.clear();
        } else {
            pending += ch;
        }
    }
    return sheet;
}

// The opaque colour that a background declaration paints, or nothing when it paints none, a
// see-through one, a gradient or a picture alone.
std::optional<Rgba> SolidBackground(const std::string& value) {
    if (value.find("gradient") != std::string::npos) return std::nullopt;
    static const std::regex colour(R"(#[0-9a-fA-F]{3,6}\b|rgba?\([^)]*\)|\bwhite\b|\bblack\b)");
    const std::string outsideUrls = std::regex_replace(value, std::regex(R"(url\([^)]*\))"), "");
    std::smatch m;
    if (!std::regex_search(outsideUrls, m, colour)) return std::nullopt;
    const auto c = ParseColour(m.str());
    if (!c || c->a < 1) return std::nullopt;
    return c;
}

struct ContrastFault {
    std::string where;
    double ratio = 0, needed = 0;
};

// Each text colour of a style sheet whose background the sheet also gives: in the same rule, or
// in the rule of the same element in another state (a.voce for a.voce.attiva), or in the rule
// of an element around it (.piede for .piede a). Text over a picture, a gradient or a
// see-through colour, and pairs that only the page's structure makes, are left to the eye.
std::vector<ContrastFault> ContrastFaults(const StyleSheet& sheet) {
    std::vector<ContrastFault> faults;
    for (const auto& [selector, own] : sheet) {
        // Generated content is decoration here (the separators of the footers).
        if (selector.find(":before") != std::string::npos ||
            selector.find(":after") != std::string::npos)
            continue;
        if (!own.count("color") && !own.count("background") && !own.count("background-color"))
            continue;
        std::vector<const std::map<std::string, std::string>*> chain = {&own};
        std::vector<std::string> around;
        for (const auto& [other, declarations] : sheet)
            if (other.size() < selector.size() && selector.starts_with(other) &&
                std::string_view(".:[# >+~").find(selector[other.size()]) != std::string_view::npos)
                around.push_back(other);
        std::sort(around.begin(), around.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        for (const auto& other : around)
            chain.push_back(&sheet.at(other));
        const auto nearest = [&](std::initializer_list<const char*> properties) {
            for (const auto* declarations : chain)
                for (const char* property : properties)
                    if (const auto it = declarations->find(property); it != declarations->end())
                        return std::optional<std::string>(it->second);
            return std::optional<std::string>();
        };
        const auto colourText = nearest({"color"});
        const auto backgroundText = nearest({"background-color", "background"});
        if (!colourText || !backgroundText) continue;
        const auto colour = ParseColour(*colourText);
        const auto background = SolidBackground(*backgroundText);
        if (!colour || !background) continue;
        const double size = std::atof(nearest({"font-size"}).value_or("16px").c_str());
        const std::string weight = nearest({"font-weight"}).value_or("normal");
        const bool bold = weight == "bold" || std::atoi(weight.c_str()) >= 700;
        const double needed = size >= 24 || (bold && size >= 18.66) ? 3.0 : 4.5;
        const double ratio = ContrastRatio(*colour, *background);
        if (ratio < needed)
            faults.push_back(
                {selector + " (" + *colourText + " on " + HexOf(*background) + ")", ratio, needed});
    }
    return faults;
}

// The faults of the colours that a template page gives its body (text, links, and the default
// colour of the page's texts) and of the pairs of its style sheet.
std::vector<ContrastFault> PageContrastFaults(const std::string& html) {
    std::vector<ContrastFault> faults;
    const Outline outline = ReadOutline(html);
    for (const OutlineElement& e : outline.elements) {
        if (e.name != "BODY" || !e.attributes.count("BGCOLOR")) continue;
        const auto background = ParseColour(e.attributes.at("BGCOLOR"));
        if (!background) continue;
        std::vector<std::pair<std::string, std::string>> colours;
        for (const char* attribute : {"TEXT", "LINK", "VLINK"})
            if (e.attributes.count(attribute))
                colours.emplace_back(std::string("BODY ") + attribute, e.attributes.at(attribute));
        for (const OutlinePiece& p : PiecesWith(outline, "DEFAULT_COLOR=\""))
            colours.emplace_back("DEFAULT_COLOR", p.text.substr(p.text.find('"') + 1, 7));
        for (const auto& [where, text] : colours)
            if (const auto colour = ParseColour(text))
                if (const double ratio = ContrastRatio(*colour, *background); ratio < 4.5)
                    faults.push_back(
                        {where + " (" + text + " on " + HexOf(*background) + ")", ratio, 4.5});
    }
    for (const std::string& css : outline.styleSheets)
        for (const ContrastFault& f : ContrastFaults(ReadStyleSheet(css)))
            faults.push_back(f);
    return faults;
}

std::string Describe(const std::vector<ContrastFault>& faults) {
    std::string text;
    for (const ContrastFault& f : faults) {
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.2f:1 (needs %.1f:1)", f.ratio, f.needed);
        text += "\n  " + f.where + ": " + ratio;
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// The readers that the accessibility checks stand on

TEST(TemplateChecks, OutlineTellsTheLandmarksAroundTextsAndMarkers) {
    Outline page = ReadOutline("<HTML><HEAD><TITLE>PAGE_TITLE</TITLE></HEAD>\r\n"
                               "<BODY BGCOLOR=\"#FFFFFF\"><STYLE>a > b { color: red }</STYLE>\r\n"
                               "<DIV ROLE=\"main\"><H1>PAGE_TITLE</H1>\r\n"
                               "<!--DEFAULT_COLOR=\"#123456\">\r\n<P>PAGE_CONTENT</P></DIV>\r\n"
                               "<NAV><!--PageTitle Start--><A HREF=x>y</A></NAV>\r\n"
                               "<DIV>fuori<IMG SRC=\"images/a.png\" ALT=\"\"><BR></DIV>\r\n"
                               "<SCRIPT>if (i < n) s = \"</DIV>\";</SCRIPT></BODY></HTML>\r\n");
    EXPECT_EQ(page.fault, "");
    EXPECT_EQ(page.landmarks["main"], 1);
    EXPECT_EQ(page.landmarks["navigation"], 1);
    ASSERT_EQ(PiecesWith(page, "PAGE_CONTENT").size(), 1u);
    EXPECT_EQ(PiecesWith(page, "PAGE_CONTENT")[0].landmarks, std::set<std::string>{"main"});
    ASSERT_EQ(PiecesWith(page, "PageTitle Start").size(), 1u);
    EXPECT_TRUE(PiecesWith(page, "PageTitle Start")[0].comment);
    EXPECT_EQ(PiecesWith(page, "PageTitle Start")[0].landmarks,
              std::set<std::string>{"navigation"});
    // The title in the head is no text of the body; the one outside both landmarks is.
    EXPECT_EQ(TextsOutsideLandmarks(page), std::vector<std::string>{"fuori"});
    EXPECT_EQ(page.styleSheets, std::vector<std::string>{"a > b { color: red }"});

    for (const char* broken :
         {"<BODY><DIV><SPAN></DIV></BODY>", "<BODY><DIV></BODY>", "<BODY><DIV CLASS=\"a\"</BODY>",
          "<BODY><!-- open</BODY>", "<BODY><SCRIPT>x</BODY>"}) {
        SCOPED_TRACE(broken);
        EXPECT_NE(ReadOutline(broken).fault, "");
    }
}

TEST(TemplateChecks, ContrastOfTheColoursThatAStyleSheetPairs) {
    EXPECT_NEAR(ContrastRatio(*ParseColour("#000"), *ParseColour("white")), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(*ParseColour("#767676"), *ParseColour("#FFFFFF")), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio(*ParseColour("rgba(0, 0, 0, .5)"), *ParseColour("#fff")), 3.98, 0.01);
    const struct {
        const char* css;
        std::vector<std::string> faulty; // the selectors, in the sheet's order
    } cases[] = {
        {"a { color: #777; background: #fff }", {"a"}},
        {"a { color: #767676; background-color: #fff }", {}},
        // Large text needs 3:1.
        {"h1 { font-size: 24px; color: #949494; background: #fff }", {}},
        {"b { font-size: 19px; font-weight: bold; color: #949494; background: #fff }", {}},
        {"b { font-size: 18px; font-weight: bold; color: #949494; background: #fff }", {"b"}},
        // Another state of the same element takes what it does not set from the element.
        {"a.voce { background: #3bceac; color: #2b1640 } "
         "a.voce:nth-of-type(2) { background: #ff5d8f } a.voce.attiva { color: #ff9f1c }",
         {"a.voce.attiva"}},
        // An element inside another stands on its background.
        {".x { background: #000 url(a.png) } .x b { color: #333 }", {".x b"}},
        // Over a picture, a gradient or a see-through colour the eye must judge.
        {".x { background: url(a.png) } .x b { color: #333 }", {}},
        {".x { background: linear-gradient(#000, #fff) } .x b { color: #333 }", {}},
        {".x { background: rgba(0,0,0,.5) } .x b { color: #333 }", {}},
        // Generated content is decoration; a comment is nothing.
        {".y:before { color: #eee; background: #fff } /* p { color: #eee; background: #fff } */",
         {}},
        {"@media (max-width: 400px) { p { color: #aaa; background: #fff } }", {"p"}},
        {"p, q { color: rgba(0,0,0,.3); background: #fff }", {"p", "q"}},
        {"p { color: #aaa !important; background: #fff }", {"p"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.css);
        std::vector<std::string> faulty;
        for (const ContrastFault& f : ContrastFaults(ReadStyleSheet(c.css)))
            faulty.push_back(f.where.substr(0, f.where.find(" (")));
        EXPECT_EQ(faulty, c.faulty);
    }

    // The page's own colours: those of its body and the default colour of its texts.
    const auto faults = PageContrastFaults(
        "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#999999\" VLINK=\"#000000\">"
        "<!--DEFAULT_COLOR=\"#AAAAAA\">PAGE_CONTENT</BODY>");
    ASSERT_EQ(faults.size(), 2u) << Describe(faults);
    EXPECT_THAT(faults[0].where, HasSubstr("BODY LINK"));
    EXPECT_THAT(faults[1].where, HasSubstr("DEFAULT_COLOR"));
}

// ---------------------------------------------------------------------------------------------
// The catalogue

TEST(StyleCatalogue, ReadsIntoCategoriesOfModels) {
    const StyleCatalogue cat = ShippedCatalogue();
    ASSERT_TRUE(cat.Ok()) << cat.Message();
    int categories = 0;
    for (const StyleNode& node : cat.Nodes()) {
        SCOPED_TRACE(node.Key);
        if (node.Parent < 0) ++categories;
        // A folder record without models would show as a model without a preview; a model
        // record with children would show as a folder.
        EXPECT_EQ(node.IsFolder(), node.Image == StyleImageFolder);
        EXPECT_EQ(node.Text, Trim(node.Text)) << "blanks around a folder name";
        EXPECT_EQ(node.Text.find_first_of("\\/:*?\"<>|"), std::string::npos) << "not a folder name";
        EXPECT_FALSE(node.Text.empty());
    }
    EXPECT_GE(categories, 4);
    EXPECT_GE(cat.Models().size(), 10u);
}

TEST(StyleCatalogue, EveryLineIsOneRecordOfWindows1252WithCrLf) {
    const std::string bytes = ReadFileBytes(kData / "ModelStyle.ini");
    ASSERT_EQ(EncodingFault(bytes), "");
    const auto lines = test::SplitCrLf(bytes);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "[ModelStyle]");
    // A comma or a quote would split or swallow a record without a word; every line counts.
    EXPECT_EQ(ShippedCatalogue().Nodes().size() + 1, lines.size());
    for (const auto& line : lines)
        EXPECT_EQ(line.find_first_of(",\""), std::string::npos) << line;
}

TEST(StyleCatalogue, EveryModelFolderOnDiskIsListed) {
    std::set<fs::path> listed;
    for (const auto& m : ShippedModels())
        listed.insert(ModelFolder(m));
    for (const auto& entry : fs::recursive_directory_iterator(kData / "Modelli"))
        if (entry.is_regular_file() && entry.path().filename() == "Index.html") {
            EXPECT_TRUE(listed.count(entry.path().parent_path()))
                << entry.path() << " is in no catalogue record";
        }
}

// ---------------------------------------------------------------------------------------------
// Every model

class StyleTemplate : public HostTest, public ::testing::WithParamInterface<std::string> {
protected:
    fs::path Folder() const { return ModelFolder(GetParam()); }
    std::string File(const std::string& name) const { return ReadFileBytes(Folder() / name); }
    std::vector<std::string> Lines(const std::string& name) const {
        return test::SplitCrLf(File(name));
    }
};

TEST_P(StyleTemplate, HasItsFilesPicturesAndPreview) {
    ASSERT_TRUE(fs::is_directory(Folder())) << Folder();
    for (const char* name : {"Index.html", "menu.htm", "Page001.htm"})
        EXPECT_TRUE(fs::is_regular_file(Folder() / name)) << name;
    ASSERT_TRUE(fs::is_directory(Folder() / "images"));
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(Folder() / "images")) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        EXPECT_TRUE(IsWebPicture(ReadFileBytes(entry.path())))
            << entry.path() << " is no GIF, JPEG or PNG";
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(PreviewFault(File("pPreview.bmp")), "");
}

TEST_P(StyleTemplate, TextsAreWindows1252WithCrLfAndUpperCaseHeadTags) {
    for (const char* name : {"Index.html", "menu.htm", "Page001.htm"}) {
        SCOPED_TRACE(name);
        const std::string bytes = File(name);
        EXPECT_EQ(EncodingFault(bytes), "");
        const auto lines = test::SplitCrLf(bytes);
        // Index and menu writers see only the exact upper-case tags: each stands on a line of
        // its own, once, and no other spelling hides elsewhere.
        std::vector<int> head, headEnd;
        for (int i = 0; i < int(lines.size()); ++i) {
            const std::string upper = UCase(lines[i]);
            if (upper.find("<HEAD>") != std::string::npos) head.push_back(i);
            if (upper.find("</HEAD>") != std::string::npos) headEnd.push_back(i);
        }
        ASSERT_EQ(head.size(), 1u);
        ASSERT_EQ(headEnd.size(), 1u);
        EXPECT_EQ(TrimAll(lines[head[0]]), "<HEAD>");
        EXPECT_EQ(TrimAll(lines[headEnd[0]]), "</HEAD>");
        EXPECT_LT(head[0], headEnd[0]);
    }
}

TEST_P(StyleTemplate, IndexHoldsTheMenuAndThePageFramesAndNoPlaceholder) {
    const std::string index = DecodeAnsi(File("Index.html"));
    static const std::regex menuFrame(R"(<FRAME\s[^>]*SRC="menu\.htm")", std::regex::icase);
    static const std::regex pageFrame(R"(<FRAME\s[^>]*SRC="page001\.htm"[^>]*NAME="main")",
                                      std::regex::icase);
    EXPECT_TRUE(std::regex_search(index, menuFrame));
    EXPECT_TRUE(std::regex_search(index, pageFrame));
    // The index writer fills in nothing: a placeholder there would reach the visitor as it is.
    for (const char* token :
         {"SITE_TITLE", "PAGE_TITLE", "PAGE_NUMBER", "PAGE_CONTENT", "AUTHOR_NAME", "AUTHOR_EMAIL"})
        EXPECT_THAT(index, Not(HasSubstr(token)));
}

TEST_P(StyleTemplate, MenuHasOneBlockOfLinksIntoThePageFrame) {
    const auto lines = Lines("menu.htm");
    const auto start = LinesWith(lines, "<!--PageTitle Start-->");
    const auto end = LinesWith(lines, "<!--PageTitle End-->");
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(end.size(), 1u);
    ASSERT_LT(start[0], end[0]);
    EXPECT_EQ(TrimAll(lines[start[0]]), "<!--PageTitle Start-->");
    EXPECT_EQ(TrimAll(lines[end[0]]), "<!--PageTitle End-->");

    std::string block, outside;
    for (int i = 0; i < int(lines.size()); ++i)
        (i > start[0] && i < end[0] ? block : outside) += DecodeAnsi(lines[i]) + "\n";
    static const std::regex link(R"(<A\s[^>]*HREF="PAGE_NUMBER"[^>]*TARGET="main")",
                                 std::regex::icase);
    EXPECT_TRUE(std::regex_search(block, link)) << block;
    EXPECT_THAT(block, HasSubstr("PAGE_TITLE"));
    // The block is written without the site's placeholders being filled, and the page
    // placeholders are filled only in the block.
    for (const char* token : {"SITE_TITLE", "AUTHOR_NAME", "AUTHOR_EMAIL"})
        EXPECT_THAT(block, Not(HasSubstr(token)));
    for (const char* token : {"PAGE_TITLE", "PAGE_NUMBER", "PAGE_CONTENT"})
        EXPECT_THAT(outside, Not(HasSubstr(token)));
    EXPECT_THAT(outside, HasSubstr("SITE_TITLE"));
}

TEST_P(StyleTemplate, PageSetsItsTextColourBeforeItsBody) {
    const auto lines = Lines("Page001.htm");
    const auto content = LinesWith(lines, "PAGE_CONTENT");
    const auto marker = LinesWith(lines, "<!--DEFAULT_COLOR=");
    ASSERT_EQ(content.size(), 1u);
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_LT(marker[0], content[0]);
    // Written exactly so, the writer takes the colour and removes the marker, leaving an empty
    // line; any other form would leave an unclosed comment in the page.
    static const std::regex wellFormed(R"(<!--DEFAULT_COLOR="#[0-9A-Fa-f]{6}">)");
    EXPECT_TRUE(std::regex_match(lines[marker[0]], wellFormed)) << lines[marker[0]];
    const std::string page = DecodeAnsi(File("Page001.htm"));
    EXPECT_THAT(page, HasSubstr("PAGE_TITLE"));
    for (const char* token : {"PAGE_NUMBER", "AUTHOR_NAME", "<!--PageTitle"})
        EXPECT_THAT(page, Not(HasSubstr(token)));
}

TEST_P(StyleTemplate, EveryPictureNamedIsInItsImagesFolderAndUsed) {
    std::set<std::string> named;
    for (const char* name : {"Index.html", "menu.htm", "Page001.htm"})
        for (const auto& picture : PicturesNamed(DecodeAnsi(File(name))))
            named.insert(picture);
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(Folder() / "images"))
        present.insert(PathToUtf8(entry.path().filename()));
    for (const auto& picture : named) {
        // The export copies the pictures under their names in lower case.
        EXPECT_EQ(picture, LCase(picture)) << "a reference that the lower-case copy does not match";
        EXPECT_TRUE(present.count(picture)) << "images/" << picture << " is missing";
    }
    for (const auto& picture : present)
        EXPECT_TRUE(named.count(picture)) << "images/" << picture << " is never used";
}

TEST_P(StyleTemplate, EveryFrameHasATitle) {
    const Outline index = ReadOutline(DecodeAnsi(File("Index.html")));
    ASSERT_EQ(index.fault, "");
    std::set<std::string> titles;
    int frames = 0;
    for (const OutlineElement& e : index.elements) {
        if (e.name != "FRAME") continue;
        ++frames;
        const auto title = e.attributes.find("TITLE");
        ASSERT_NE(title, e.attributes.end()) << "the frame of " << e.attributes.at("SRC");
        EXPECT_NE(TrimAll(title->second), "");
        // A screen reader tells the frames apart by their titles.
        EXPECT_TRUE(titles.insert(title->second).second) << "two frames titled " << title->second;
    }
    EXPECT_EQ(frames, 2);
}

TEST_P(StyleTemplate, MenuAndPageContentStandInTheirLandmarks) {
    const struct {
        const char* file;
        const char* marker; // where the generated part goes
        const char* landmark;
    } parts[] = {{"menu.htm", "PageTitle Start", "navigation"},
                 {"Page001.htm", "PAGE_CONTENT", "main"}};
    for (const auto& part : parts) {
        SCOPED_TRACE(part.file);
        Outline outline = ReadOutline(DecodeAnsi(File(part.file)));
        ASSERT_EQ(outline.fault, "");
        const auto marker = PiecesWith(outline, part.marker);
        ASSERT_EQ(marker.size(), 1u);
        EXPECT_TRUE(marker[0].landmarks.count(part.landmark));
        EXPECT_EQ(outline.landmarks[part.landmark], 1);
        // The site's name, the title and the author's lines belong to a landmark as well.
        EXPECT_EQ(TextsOutsideLandmarks(outline), std::vector<std::string>{});
    }
}

TEST_P(StyleTemplate, DeclaredTextColoursMeetTheContrastMinimum) {
    for (const char* name : {"menu.htm", "Page001.htm"}) {
        SCOPED_TRACE(name);
        const auto faults = PageContrastFaults(DecodeAnsi(File(name)));
        EXPECT_TRUE(faults.empty()) << Describe(faults);
    }
}

TEST_P(StyleTemplate, GeneratesASiteWithoutPlaceholdersOrMessages) {
    InstallProgramData();
    WriteHostFile("D:\\Foto\\Mare.JPG", ReadFileBytes(fs::path(TALVENA_SOURCE_DIR) / "tools" /
                                                      "preview-sample" / "tramonto.jpg"));
    classSite site;
    site.SetTitle("Il mio sito");
    site.SetAuthorName("Anna Rossi");
    site.SetAuthorEmail("anna@esempio.it");
    site.SetStylePath(GetParam());
    site.SetExportDir("C:\\Sito");
    site.SetTotalPages(3);
    for (const std::int16_t style : {3, 15, 14}) {
        classPage& page = site.Page.Add();
        page.SetTitle("Pagina " + std::to_string(style));
        page.SetStyle(style);
        page.ReadPropFromFile(); // the shipped structure: its picture slots get the photo
        for (int k = 1; k <= page.Object.Count(); ++k)
            if (page.Object.Item(k).ObjectType() == otImage)
                page.Object.Item(k).SetInfo("D:\\Foto\\Mare.JPG");
    }
    Export(site);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;

    const std::string menu = DecodeAnsi(ReadHostFile("C:\\Sito\\menu.htm"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_THAT(menu, HasSubstr("page00" + std::to_string(i) + ".htm\r\n\""));
    EXPECT_THAT(menu, HasSubstr("Il mio sito"));
    EXPECT_THAT(menu, HasSubstr("Pagina 15"));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const std::string page =
            DecodeAnsi(ReadHostFile("C:\\Sito\\page00" + std::to_string(i) + ".htm"));
        EXPECT_THAT(page, HasSubstr("<IMG SRC=\"images\\mare.jpg\""));
        for (const char* token :
             {"SITE_TITLE", "PAGE_TITLE", "PAGE_CONTENT", "AUTHOR_EMAIL", "DEFAULT_COLOR"})
            EXPECT_THAT(page, Not(HasSubstr(token)));
    }
    for (const char* token :
         {"SITE_TITLE", "AUTHOR_NAME", "AUTHOR_EMAIL", "PAGE_TITLE", "PAGE_NUMBER"})
        EXPECT_THAT(menu, Not(HasSubstr(token)));
    for (const auto& entry : fs::directory_iterator(Folder() / "images"))
        EXPECT_TRUE(
            fs::is_regular_file(driveC.path() / "Sito" / "images" / entry.path().filename()));
    EXPECT_TRUE(fs::is_regular_file(driveC.path() / "Sito" / "images" / "mare.jpg"));
}

INSTANTIATE_TEST_SUITE_P(Shipped, StyleTemplate, ::testing::ValuesIn(ShippedModels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '\\', '_');
                             return name;
                         });

} // namespace
} // namespace talvena::test
