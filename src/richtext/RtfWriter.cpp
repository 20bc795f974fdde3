/*
 * Turns a document into RTF in one pass: the constructor gathers the fonts and colours in use, and
 * Run writes the header, the font and colour tables, then each paragraph as \pard, its alignment,
 * its runs and \par with CRLF. The members m_font, m_bold, m_italic, m_halfPoints and m_color
 * track the format a reader has in effect, so SwitchTo writes only words that change it. m_delimit
 * tracks whether a bare control word ends the output. Run moves the output out, so each Writer
 * serves one call.
 */
#include "richtext/RtfWriter.h"

#include "util/CodePage.h"
#include "util/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace talvena {
namespace {

constexpr int kReaderDefaultHalfPoints = 24; // what a reader assumes before any \fs

// \fs counts half points: a size that quantizes to 12 gives 24, the reader default, so no \fs is
// written for it.
int HalfPoints(double points) {
    return static_cast<int>(std::lround(QuantizeFontSize(points) * 2));
}
// Drops the top byte, so colours that differ only there share one table entry and compare equal in
// SwitchTo.
std::int32_t Rgb(std::int32_t color) {
    return color & 0x00FFFFFF;
}

class Writer {
public:
    explicit Writer(const RichDocument& doc) : m_doc(doc) { CollectTables(); }

    std::string Run() {
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
        WriteFontTable();
        WriteColorTable();
        for (const auto& paragraph : m_doc.paragraphs) {
            Word("pard");
            if (paragraph.alignment == rtfRight) Word("qr");
            if (paragraph.alignment == rtfCenter) Word("qc");
            paragraph.ForEachRun([&](std::u32string_view text, const RichFormat& format) {
                SwitchTo(format);
                for (char32_t c : text)
                    Char(c);
            });
            // An empty paragraph has no run to set its format, so its end format is switched to
            // before \par.
            if (paragraph.runs.empty()) SwitchTo(paragraph.endFormat);
            Word("par");
            Raw(CrLf);
        }
        m_out += '}';
        return std::move(m_out);
    }

private:
    // Fonts keep first-use order, and a font's place is its \fN number; black is left out because
    // \cf0 means the default colour. An empty document still gets one font, so \f0 named by \deff0
    // exists.
    void CollectTables() {
        auto addFont = [&](const std::string& font) {
            if (std::find(m_fonts.begin(), m_fonts.end(), font) == m_fonts.end())
                m_fonts.push_back(font);
        };
        auto addColor = [&](std::int32_t color) {
            color = Rgb(color);
            if (color != 0 && std::find(m_colors.begin(), m_colors.end(), color) == m_colors.end())
                m_colors.push_back(color);
        };
        for (const auto& paragraph : m_doc.paragraphs) {
            for (const auto& run : paragraph.runs) {
                addFont(run.format.font);
                addColor(run.format.color);
            }
            if (paragraph.runs.empty()) {
                addFont(paragraph.endFormat.font);
                addColor(paragraph.endFormat.color);
            }
        }
        if (m_fonts.empty()) m_fonts.push_back(RichFormat{}.font);
    }

    void WriteFontTable() {
        Raw("{\\fonttbl");
        for (std::size_t i = 0; i < m_fonts.size(); ++i) {
            Raw("{");
            Word("f" + std::to_string(i));
            Word("fnil");
            Word("fcharset0");
            for (char32_t c : ToUtf32(m_fonts[i])) {
                // A semicolon ends a font entry, so one inside a name is escaped.
                if (c == U';')
                    Raw("\\'3b");
                else
                    Char(c);
            }
            Raw(";}");
        }
        Raw("}");
        Raw(CrLf);
        // Once the tables are out, the tracked state is reset to what a reader assumes, so the
        // first SwitchTo writes only real differences.
        m_bold = false;
        m_italic = false;
        m_halfPoints = kReaderDefaultHalfPoints;
        m_color = 0;
        m_font = 0;
    }

    void WriteColorTable() {
        if (m_colors.empty()) return;
        // The bare ";" is entry 0, the default colour, so table entries start at 1, matching the
        // +1 in SwitchTo.
        Raw("{\\colortbl ;");
        for (std::int32_t color : m_colors) {
            // The low byte is red, the next green, the third blue.
            Word("red" + std::to_string(color & 0xFF));
            Word("green" + std::to_string((color >> 8) & 0xFF));
            Word("blue" + std::to_string((color >> 16) & 0xFF));
            Raw(";");
        }
        Raw("}");
        Raw(CrLf);
    }

    void SwitchTo(const RichFormat& f) {
        const int font =
            static_cast<int>(std::find(m_fonts.begin(), m_fonts.end(), f.font) - m_fonts.begin());
        if (font != m_font) Word("f" + std::to_string(font));
        if (f.bold != m_bold) Word(f.bold ? "b" : "b0");
        if (f.italic != m_italic) Word(f.italic ? "i" : "i0");
        const int halfPoints = HalfPoints(f.size);
        if (halfPoints != m_halfPoints) Word("fs" + std::to_string(halfPoints));
        const std::int32_t color = Rgb(f.color);
        if (color != m_color) {
            // With m_colors {0x0000FF, 0x00FF00}, colour 0x00FF00 is found at 1 and written \cf2;
            // black is always \cf0.
            const auto index = color == 0 ? 0
                                          : std::find(m_colors.begin(), m_colors.end(), color) -
                                                m_colors.begin() + 1;
            Word("cf" + std::to_string(index));
        }
        m_font = font;
        m_bold = f.bold;
        m_italic = f.italic;
        m_halfPoints = halfPoints;
        m_color = color;
    }

    // A letter or digit right after a word would join it, so m_delimit makes Char put a blank
    // first.
    void Word(const std::string& word) {
        m_out += '\\';
        m_out += word;
        m_delimit = true;
    }

    // Output that ends any control word by itself and is never read as text.
    void Raw(const char* text) {
        m_out += text;
        m_delimit = false;
    }

    void Char(char32_t c) {
        if (c == U'\t') {
            Word("tab");
            return;
        }
        // Escaped as control symbols, which end themselves, so no blank is needed after them.
        if (c == U'\\' || c == U'{' || c == U'}') {
            m_out += '\\';
            m_out += char(c);
            m_delimit = false;
            return;
        }
        if (c >= 0x20 && c < 0x7F) {
            if (m_delimit) m_out += ' ';
            m_out += char(c);
            m_delimit = false;
            return;
        }
        std::string utf8;
        AppendUtf8(utf8, c);
        std::string ansi;
        // Only a character that becomes exactly one windows-1252 byte goes out as \'hh.
        if (AnsiHolds(c) && EncodeAnsi(utf8, ansi) && ansi.size() == 1) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(ansi[0]));
            Raw(hex);
            return;
        }
        if (c > 0xFFFF) {
            const char32_t v = c - 0x10000;
            Unicode(0xD800 + (v >> 10));
            Unicode(0xDC00 + (v & 0x3FF));
        } else {
            Unicode(c);
        }
    }

    // \uN with N as a signed 16-bit number, and a question mark for readers that cannot show
    // it, written as \'3f as word processors do: some readers lose a blank after a bare one.
    void Unicode(char32_t unit) {
        const int n = unit > 0x7FFF ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
        m_out += "\\u" + std::to_string(n) + "\\'3f";
        m_delimit = false;
    }

    const RichDocument& m_doc;
    std::vector<std::string> m_fonts;
    std::vector<std::int32_t> m_colors;
    std::string m_out;
    // True while the output ends in a control word that a following letter or digit could run
    // into.
    bool m_delimit = false;

    bool m_bold = false;
    bool m_italic = false;
    int m_halfPoints = kReaderDefaultHalfPoints;
    std::int32_t m_color = 0;
    int m_font = 0;
};

} // namespace

// A fresh Writer for each call, since Run moves its output out.
std::string WriteRtf(const RichDocument& document) {
    return Writer(document).Run();
}

} // namespace talvena
