// Draws the pictures of the page structures from their definition files, so that every slot of
// a picture lies exactly on the rectangle that its definition gives: the large picture
// "PageStyleNN.bmp" that the object editor shows (one pixel per 15 twips) and the thumbnail
// "pPageStyleNN.bmp" of the structure chooser. Text slots are white with grey lines, picture
// slots light blue with a small landscape.
//
//   talvena-draw-structures FOLDER     (the folder "Strutture", read and written in place)
#include "model/Page.h"
#include "model/PageStructure.h"
#include "util/CodePage.h"
#include "util/IniFile.h"
#include "util/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace talvena;

namespace {

constexpr int kLargeWidth = StructurePictureWidth / TwipsPerPixel;   // 315
constexpr int kLargeHeight = StructurePictureHeight / TwipsPerPixel; // 246
// The chooser stretches every thumbnail to 1590 x 1260 twips.
constexpr int kThumbWidth = 1590 / TwipsPerPixel;  // 106
constexpr int kThumbHeight = 1260 / TwipsPerPixel; // 84

struct Color {
    double r, g, b;
};
constexpr Color Rgb(int r, int g, int b) {
    return {double(r), double(g), double(b)};
}

constexpr Color kSheet = Rgb(243, 244, 246);
constexpr Color kSheetEdge = Rgb(154, 163, 173);
constexpr Color kHeading = Rgb(91, 103, 112);
constexpr Color kTextFill = Rgb(255, 255, 255);
constexpr Color kTextEdge = Rgb(184, 190, 198);
constexpr Color kTextLine = Rgb(169, 176, 184);
constexpr Color kPictureFill = Rgb(214, 232, 248);
constexpr Color kPictureEdge = Rgb(134, 174, 214);
constexpr Color kSun = Rgb(242, 179, 61);
constexpr Color kMountain = Rgb(79, 138, 91);
constexpr Color kHill = Rgb(119, 174, 110);

// A picture drawn at four times its size in each direction and averaged down, so slanted
// edges and circles come out smooth.
class Canvas {
public:
    static constexpr int S = 4;

    Canvas(int width, int height, Color background)
        : m_w(width), m_h(height),
          m_px(std::size_t(width * S) * std::size_t(height * S), background) {}

    int Width() const { return m_w; }
    int Height() const { return m_h; }

    // Coordinates in pixels of the final picture; a sample counts when its centre is inside.
    void FillRect(double x0, double y0, double x1, double y1, Color c) {
        Each(
            x0, y0, x1, y1, [&](double, double) { return true; }, c);
    }
    void FillCircle(double cx, double cy, double r, Color c) {
        Each(
            cx - r, cy - r, cx + r, cy + r,
            [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
            c);
    }
    void FillTriangle(double ax, double ay, double bx, double by, double cx, double cy, Color c) {
        auto edge = [](double x0, double y0, double x1, double y1, double x, double y) {
            return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
        };
        Each(
            std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}),
            std::max({ay, by, cy}),
            [&](double x, double y) {
                const double e0 = edge(ax, ay, bx, by, x, y), e1 = edge(bx, by, cx, cy, x, y),
                             e2 = edge(cx, cy, ax, ay, x, y);
                return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
            },
            c);
    }
    // A frame one pixel wide just inside the rectangle.
    void Frame(double x0, double y0, double x1, double y1, Color c) {
        FillRect(x0, y0, x1, y0 + 1, c);
        FillRect(x0, y1 - 1, x1, y1, c);
        FillRect(x0, y0, x0 + 1, y1, c);
        FillRect(x1 - 1, y0, x1, y1, c);
    }

    // The picture as 24-bit BMP bytes (bottom-up rows of blue, green, red).
    std::string Bmp() const {
        const int stride = (m_w * 3 + 3) / 4 * 4;
        const std::uint32_t imageSize = std::uint32_t(stride * m_h);
        std::string out;
        auto u16 = [&](unsigned v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); };
        auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
        out += "BM";
        u32(14 + 40 + imageSize);
        u32(0);
        u32(14 + 40);
        u32(40);
        u32(std::uint32_t(m_w));
        u32(std::uint32_t(m_h));
        u16(1);
        u16(24);
        u32(0); // no compression
        u32(imageSize);
        u32(3780); // 96 pixels per inch
        u32(3780);
        u32(0);
        u32(0);
        for (int y = m_h - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < m_w; ++x) {
                double r = 0, g = 0, b = 0;
                for (int sy = 0; sy < S; ++sy)
                    for (int sx = 0; sx < S; ++sx) {
                        const Color& c = m_px[Index(x * S + sx, y * S + sy)];
                        r += c.r, g += c.g, b += c.b;
                    }
                auto byte = [](double v) {
                    return char(std::lround(std::clamp(v / (S * S), 0.0, 255.0)));
                };
                row += byte(b), row += byte(g), row += byte(r);
            }
            row.resize(std::size_t(stride), '\0');
            out += row;
        }
        return out;
    }

private:
    std::size_t Index(int sx, int sy) const {
        return std::size_t(sy) * std::size_t(m_w * S) + std::size_t(sx);
    }

    template <typename Inside>
    void Each(double x0, double y0, double x1, double y1, Inside inside, Color c) {
        const int sx0 = std::max(0, int(std::floor(x0 * S))),
                  sy0 = std::max(0, int(std::floor(y0 * S)));
        const int sx1 = std::min(m_w * S, int(std::ceil(x1 * S))),
                  sy1 = std::min(m_h * S, int(std::ceil(y1 * S)));
        for (int sy = sy0; sy < sy1; ++sy)
            for (int sx = sx0; sx < sx1; ++sx) {
                const double x = (sx + 0.5) / S, y = (sy + 0.5) / S;
                if (x >= x0 && x < x1 && y >= y0 && y < y1 && inside(x, y)) m_px[Index(sx, sy)] = c;
            }
    }

    int m_w, m_h;
    std::vector<Color> m_px;
};

struct Slot {
    bool text;
    double x0, y0, x1, y1; // pixels of the picture being drawn
};

void DrawTextSlot(Canvas& c, const Slot& s, bool small) {
    c.FillRect(s.x0, s.y0, s.x1, s.y1, kTextFill);
    c.Frame(s.x0, s.y0, s.x1, s.y1, kTextEdge);
    const double pad = small ? 3 : 9, thick = small ? 1 : 3, pitch = small ? 3 : 8;
    const double left = s.x0 + pad, right = s.x1 - pad;
    // Paragraphs of four lines, the last one short, with a blank line between them.
    const double bottom = s.y1 - pad + 0.01;
    int line = 0;
    for (double y = s.y0 + pad; y + thick <= bottom; y += pitch, ++line) {
        const int inParagraph = line % 5;
        if (inParagraph == 4) continue;
        if (inParagraph == 0 && y + pitch + thick > bottom) break; // no paragraph of one line
        const double end = inParagraph == 3 ? left + (right - left) * 0.6 : right;
        c.FillRect(left, y, end, y + thick, kTextLine);
    }
}

void DrawPictureSlot(Canvas& c, const Slot& s) {
    c.FillRect(s.x0, s.y0, s.x1, s.y1, kPictureFill);
    c.Frame(s.x0, s.y0, s.x1, s.y1, kPictureEdge);
    const double w = s.x1 - s.x0, h = s.y1 - s.y0;
    const double ph = std::min(h * 0.55, w * 0.45), pw = ph * 1.3;
    const double x = s.x0 + (w - pw) / 2, y = s.y0 + (h - ph) / 2;
    c.FillCircle(x + pw * 0.74, y + ph * 0.22, ph * 0.15, kSun);
    c.FillTriangle(x, y + ph, x + pw * 0.38, y + ph * 0.28, x + pw * 0.76, y + ph, kMountain);
    c.FillTriangle(x + pw * 0.42, y + ph, x + pw * 0.70, y + ph * 0.52, x + pw, y + ph, kHill);
}

// One picture of a structure: the sheet, a heading bar for the page title, the slots.
std::string Draw(const std::vector<Slot>& designSlots, int width, int height) {
    const bool small = width < kLargeWidth;
    const double sx = double(width) / kLargeWidth, sy = double(height) / kLargeHeight;
    Canvas c(width, height, kSheet);
    c.Frame(0, 0, width, height, kSheetEdge);
    const double headingHalf = 55 * sx;
    c.FillRect(std::round(width / 2.0 - headingHalf), std::round(11 * sy),
               std::round(width / 2.0 + headingHalf),
               std::round(11 * sy) + std::max(2.0, std::round(8 * sy)), kHeading);
    for (const Slot& d : designSlots) {
        // Whole pixels, so the edges stay sharp at every size.
        const Slot s{d.text, std::round(d.x0 * sx), std::round(d.y0 * sy), std::round(d.x1 * sx),
                     std::round(d.y1 * sy)};
        if (s.text)
            DrawTextSlot(c, s, small);
        else
            DrawPictureSlot(c, s);
    }
    return c.Bmp();
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Uso: talvena-draw-structures CARTELLA_STRUTTURE\n";
        return 2;
    }
    const fs::path folder = argv[1];
    for (int n = 1; n <= PageStructureCount; ++n) {
        const std::string nn = ZeroPad(n, 2);
        const fs::path ini = folder / ("PageStyle" + nn + ".ini");
        std::ifstream in(ini, std::ios::binary);
        if (!in) {
            std::cerr << ini.string() << ": file mancante\n";
            return 1;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        classPage page;
        ApplyPageStructure(page, IniFile::Parse(DecodeAnsi(bytes)));

        std::vector<Slot> slots;
        for (const auto& object : page.Object) {
            const int left = object->ShpLeft - StructurePictureLeft,
                      top = object->ShpTop - StructurePictureTop;
            const int width = object->ShpWidth, height = object->ShpHeight;
            if (left % TwipsPerPixel || top % TwipsPerPixel || width % TwipsPerPixel ||
                height % TwipsPerPixel || left < 0 || top < 0 || width <= 0 || height <= 0 ||
                left + width > StructurePictureWidth || top + height > StructurePictureHeight) {
                std::cerr << ini.string()
                          << ": un rettangolo non sta sulla griglia dei pixel dell'immagine\n";
                return 1;
            }
            slots.push_back({object->ObjectType() == otText, double(left / TwipsPerPixel),
                             double(top / TwipsPerPixel), double((left + width) / TwipsPerPixel),
                             double((top + height) / TwipsPerPixel)});
        }
        if (!WriteFile(folder / ("PageStyle" + nn + ".bmp"),
                       Draw(slots, kLargeWidth, kLargeHeight)) ||
            !WriteFile(folder / ("pPageStyle" + nn + ".bmp"),
                       Draw(slots, kThumbWidth, kThumbHeight))) {
            std::cerr << folder.string() << ": impossibile scrivere le immagini\n";
            return 1;
        }
    }
    return 0;
}
