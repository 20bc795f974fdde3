/*
 * Paints every picture of the wizard with QPainter, building them from the shared motifs in
 * Painting.h and a few local ones: the blue tile, the emblem sheet and the grey text lines. Each
 * public Draw function follows the same steps. It makes a transparent canvas with NewCanvas, opens
 * a painter on it with BeginPainting at the same scale, paints from back to front with each shadow
 * before the shape it falls under, ends the painter and returns the image. Square icons go through
 * DrawSquareIcon, which chooses a design box of 16, 32 or 256 units from the pixel size, so the
 * coordinates in each case are in units of that box.
 */
#include "Pictures.h"

#include "ArtPalette.h"
#include "Painting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace talvena::art {

namespace {

// Every letter in the pictures uses this font. Turning hinting off keeps the glyph outlines at the
// fractional sizes and positions the design asks for, instead of snapping them to the pixel grid.
// For example, a pixel size of 31 becomes 23.25 points.
QFont SansFont(qreal pixelSize, bool bold, bool italic = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    // Point sizes at 96 DPI: a pixel size would be rounded to whole pixels.
    font.setPointSizeF(pixelSize * 72.0 / 96.0);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Text centred horizontally on `centreX` with its baseline at `baseline`. `slant` leans the
// letters further than the font's own italic, which on round letters hardly shows.
void PaintCentredText(QPainter& painter, const QString& text, const QFont& font, qreal centreX,
                      qreal baseline, const QColor& color, qreal letterSpacing = 0,
                      qreal slant = 0) {
    // The font is copied so the caller's font never carries the spacing; AbsoluteSpacing adds
    // `letterSpacing` design pixels after each letter.
    QFont spaced = font;
    if (letterSpacing != 0) spaced.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    const QFontMetricsF metrics(spaced, painter.device());
    // The last letter's spacing is not part of the text's width.
    const qreal width = metrics.horizontalAdvance(text) - letterSpacing;
    painter.save();
    // Translating before shearing makes the baseline centre the pivot. With slant 0.12, a point 10
    // units above the baseline moves 1.2 to the right, while the baseline itself stays in place.
    painter.translate(centreX, baseline);
    if (slant != 0) painter.shear(-slant, 0);
    painter.setFont(spaced);
    painter.setPen(color);
    // drawText takes the left end of the baseline, so starting at minus half the width centres the
    // text on the origin.
    painter.drawText(QPointF(-width / 2, 0), text);
    painter.restore();
}

// The blue tile of the icon, with its light from the top left.
void PaintTile(QPainter& painter, const QRectF& r, qreal radius) {
    const QPainterPath tile = RoundedRect(r, radius);
    // The vertical gradient darkens from top to bottom; the middle stop sits at 0.55, just past
    // halfway.
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, kBlueLight);
    fill.setColorAt(0.55, kBlue);
    fill.setColorAt(1, kBlueDeep);
    painter.fillPath(tile, fill);
    // The highlight is centred a fifth of the way across and a tenth of the way down, and fades
    // from alpha 56 to nothing. For the 224-unit tile at (16, 14) it is centred at (60.8, 36.4)
    // with a radius of 201.6, so the bottom right corner stays almost unlit.
    QRadialGradient light(r.topLeft() + QPointF(r.width() * 0.2, r.height() * 0.1),
                          r.width() * 0.9);
    light.setColorAt(0, QColor(255, 255, 255, 56));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillPath(tile, light);
}

// Grey lines standing for text on a sheet.
void PaintTextLines(QPainter& painter, qreal left, qreal top, qreal step, qreal thickness,
                    std::initializer_list<qreal> widths) {
    // save/restore hands the caller back its own pen and brush.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTextLine);
    qreal y = top;
    for (qreal w : widths) {
        if (thickness >= 3)
            painter.drawRoundedRect(QRectF(left, y, w, thickness), thickness / 2, thickness / 2);
        else
            painter.drawRect(QRectF(left, y, w, thickness));
        // One line is drawn per entry in `widths`, each `step` below the previous one's top; an
        // empty list draws nothing.
        y += step;
    }
    painter.restore();
}

// The web page of the icon and the logo: a sheet with a picture and text, and the sparkle of
// the wizard at its corner. `r` is the sheet in a 118 x 166 design box.
void PaintEmblem(QPainter& painter, const QRectF& r, bool sparkle) {
    // Every measure scales with the sheet's width against the 118-unit design. The logo passes a
    // 59-wide sheet, so k = 0.5, the fold is 14 and the picture is 41 × 29.
    const qreal k = r.width() / 118.0;
    PaintShadow(painter, SheetPath(r, 28 * k), QPointF(3 * k, 6 * k), 10 * k, 0.35);
    PaintSheet(painter, r, 28 * k, 2.5 * k);
    const QRectF picture(r.left() + 18 * k, r.top() + 26 * k, 82 * k, 58 * k);
    // The clip gives the landscape rounded corners; restoring removes it before the text lines are
    // drawn.
    painter.save();
    painter.setClipPath(RoundedRect(picture, 6 * k));
    PaintLandscape(painter, picture, Detail::Full);
    painter.restore();
    PaintTextLines(painter, r.left() + 18 * k, r.top() + 100 * k, 18 * k, 8 * k,
                   {82 * k, 82 * k, 56 * k});
    if (sparkle) {
        // The shadow is a 24-unit disc centred at (right + 16, top + 6), the same point the
        // sparkle is centred on, so it falls under the sparkle past the sheet's top right corner.
        PaintShadow(painter,
                    RoundedRect(QRectF(r.right() + 4 * k, r.top() - 6 * k, 24 * k, 24 * k), 12 * k),
                    QPointF(2 * k, 4 * k), 8 * k, 0.25);
        PaintSparkle(painter, QPointF(r.right() + 16 * k, r.top() + 6 * k), 36 * k);
    }
}

// An icon `size` pixels square, painted by `paint(painter, detail)` on a design box of 16, 32
// or 256 units: the small sizes get drawings of their own, simplified, rather than a shrunken
// large one.
template <typename Paint> QImage DrawSquareIcon(int size, Paint paint) {
    // For example, size 16 gives Tiny in a 16-unit box at scale 1. Size 22 gives Small at 22/32 =
    // 0.6875, size 48 gives Small at 1.5, size 64 gives Full at 0.25, and size 256 gives Full at
    // 1.
    const Detail detail = size <= 16 ? Detail::Tiny : size <= 48 ? Detail::Small : Detail::Full;
    const int unit = detail == Detail::Tiny ? 16 : detail == Detail::Small ? 32 : 256;
    QImage image = NewCanvas(unit, unit, qreal(size) / unit);
    QPainter p;
    BeginPainting(p, image, qreal(size) / unit);
    paint(p, detail);
    // The painter has to be ended before the image it paints into is returned.
    p.end();
    return image;
}

} // namespace

QImage DrawIcon(int size) {
    return DrawSquareIcon(size, [](QPainter& p, Detail detail) {
        switch (detail) {
        case Detail::Full: {
            // The 224-unit tile leaves 16 units free on each side, 14 above and 18 below, room for
            // its shadow 5 units lower. The emblem's 118-wide box gives it k = 1.
            const QRectF tile(16, 14, 224, 224);
            PaintShadow(p, RoundedRect(tile, 50), QPointF(0, 5), 12, 0.40);
            PaintTile(p, tile, 50);
            PaintEmblem(p, QRectF(60, 48, 118, 166), true);
            break;
        }
        case Detail::Small: {
            // At 32 units the emblem is rebuilt by hand from the same motifs; the 16-unit drawing
            // leaves the sparkle out.
            PaintTile(p, QRectF(1, 1, 30, 30), 7);
            PaintSheet(p, QRectF(7.5, 5.5, 16, 22), 4, 1);
            PaintLandscape(p, QRectF(10, 9, 10, 6), Detail::Small);
            PaintTextLines(p, 10, 17, 2, 1, {11, 11, 7});
            PaintSparkle(p, QPointF(24, 8.5), 6.5);
            break;
        }
        case Detail::Tiny: {
            PaintTile(p, QRectF(0, 0, 16, 16), 3.5);
            PaintSheet(p, QRectF(3.5, 2.5, 9, 12), 2.5, 1);
            PaintLandscape(p, QRectF(5, 5, 6, 4), Detail::Tiny);
            PaintTextLines(p, 5, 10, 2, 1, {6, 4});
            break;
        }
        }
    });
}

QImage DrawProjectIcon(int size) {
    return DrawSquareIcon(size, [](QPainter& p, Detail detail) {
        switch (detail) {
        case Detail::Full: {
            // The sheet's fold here is 52 units, much larger than the emblem's 28. The tile with
            // its sparkle sits in the lower half of the sheet, below three text lines.
            const QRectF sheet(44, 12, 168, 228);
            PaintShadow(p, SheetPath(sheet, 52), QPointF(3, 6), 10, 0.35);
            PaintSheet(p, sheet, 52, 3);
            PaintTextLines(p, 72, 48, 22, 10, {70, 104, 112});
            const QRectF tile(72, 118, 112, 100);
            PaintShadow(p, RoundedRect(tile, 22), QPointF(0, 3), 6, 0.30);
            PaintTile(p, tile, 22);
            PaintSparkle(p, tile.center(), 38);
            break;
        }
        case Detail::Small: {
            const QRectF sheet(5.5, 1.5, 21, 29);
            PaintSheet(p, sheet, 7, 1);
            PaintTextLines(p, 9, 6, 2, 1, {8, 12});
            PaintTile(p, QRectF(9, 13, 14, 14), 3);
            PaintSparkle(p, QPointF(16, 20), 5.5);
            break;
        }
        case Detail::Tiny: {
            PaintSheet(p, QRectF(2.5, 0.5, 11, 15), 4, 1);
            PaintTile(p, QRectF(4.5, 6.5, 7, 7), 1.5);
            break;
        }
        }
    });
}

QImage DrawLogo(qreal scale) {
    // The picture is W × H design pixels and `scale` device pixels each. The sky covers the whole
    // canvas, so the logo has no see-through pixels; main saves it opaque.
    constexpr int W = 152, H = 403;
    QImage image = NewCanvas(W, H, scale);
    QPainter p;
    BeginPainting(p, image, scale);

    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, kBlue.lighter(104));
    sky.setColorAt(0.62, kBlueDeep);
    sky.setColorAt(1, kBlueNight);
    p.fillRect(QRectF(0, 0, W, H), sky);
    // A white highlight fades out from near the top left corner, the same light as on the icon's
    // tile.
    QRadialGradient light(QPointF(18, 8), 240);
    light.setColorAt(0, QColor(255, 255, 255, 60));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, W, H), light);

    // Emblem, maker and product name, and the promise of the wizard.
    PaintEmblem(p, QRectF(45, 30, 59, 83), true);
    PaintCentredText(p, QStringLiteral("ORVANTI"), SansFont(9, true), W / 2.0, 146,
                     QColor(255, 255, 255, 170), 2.2);
    PaintCentredText(p, QStringLiteral("Talvena"), SansFont(31, true), W / 2.0, 176, Qt::white);
    // The pen stays off for every fill that follows (bar, glow, sun, hills, road), since later
    // calls change only the brush. PaintCentredText restores whatever pen it found.
    p.setPen(Qt::NoPen);
    p.setBrush(kSun);
    p.drawRoundedRect(QRectF(W / 2.0 - 16, 188, 32, 3), 1.5, 1.5);
    PaintCentredText(p, QStringLiteral("Il tuo sito Internet,"), SansFont(11.5, false), W / 2.0,
                     211, QColor(255, 255, 255, 225));
    PaintCentredText(p, QStringLiteral("passo dopo passo"), SansFont(11.5, false), W / 2.0, 226,
                     QColor(255, 255, 255, 225));

    // Evening landscape at the foot: the sun low behind the hills, a path winding up to them.
    const QPointF sunCentre(104, 322);
    // The sky brightens towards the sun: pale yellow at its rim, light blue around it.
    QRadialGradient glow(sunCentre, 78);
    // The glow ellipse has the gradient's own radius, so it fades to nothing at its rim. It is
    // painted before the hills, which then cover its lower half.
    glow.setColorAt(0, QColor(255, 236, 190, 170));
    glow.setColorAt(0.35, QColor(190, 216, 242, 80));
    glow.setColorAt(1, QColor(150, 190, 235, 0));
    p.setBrush(glow);
    p.drawEllipse(sunCentre, 78, 78);
    // Moving the gradient's centre 5 up and 5 left lights the sun from the top left; the sun
    // itself is painted after the glow.
    QRadialGradient sun(sunCentre - QPointF(5, 5), 22);
    sun.setColorAt(0, kSun.lighter(118));
    sun.setColorAt(1, kSun);
    p.setBrush(sun);
    p.drawEllipse(sunCentre, 17, 17);

    // Three hills, each the ground below a ridge running from the left edge to the right one.
    auto hill = [&](const QPainterPath& ridge, const QColor& top, const QColor& bottom) {
        // The ridge must run from x = 0 to x = W. The two bottom corners close it into a ground
        // shape, and its gradient runs from the ridge's highest point down to the foot. Hills
        // painted later cover earlier ones, so the order is far, middle, near.
        QPainterPath ground = ridge;
        ground.lineTo(W, H);
        ground.lineTo(0, H);
        ground.closeSubpath();
        QLinearGradient fill(0, ridge.boundingRect().top(), 0, H);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p.setBrush(fill);
        p.drawPath(ground);
    };
    QPainterPath far(QPointF(0, 318));
    far.cubicTo(30, 296, 62, 300, 92, 326);
    far.cubicTo(112, 342, 134, 330, W, 322);
    // The far hill gives both stops the same colour, so it is flat.
    hill(far, QColor(63, 128, 176), QColor(63, 128, 176));
    QPainterPath middle(QPointF(0, 350));
    middle.cubicTo(40, 330, 92, 336, W, 352);
    hill(middle, kHillFar, kHillFar.darker(125));
    QPainterPath near(QPointF(0, 368));
    near.cubicTo(48, 384, 100, 356, W, 366);
    hill(near, kHillNear, kHillNear.darker(135));

    // The path into the hills, its two edges meeting where it disappears.
    QPainterPath road;
    // The left edge climbs from the foot to (85, 352), a 2-unit top joins it to the right edge,
    // and the right edge comes back down to the foot. It is painted over the hills.
    road.moveTo(42, H);
    road.cubicTo(66, 384, 98, 372, 85, 352);
    road.lineTo(87, 352);
    road.cubicTo(104, 368, 110, 386, 110, H);
    road.closeSubpath();
    QLinearGradient roadFill(0, 350, 0, H);
    roadFill.setColorAt(0, QColor(246, 230, 182, 170));
    roadFill.setColorAt(1, QColor(240, 218, 160, 235));
    p.setBrush(roadFill);
    p.drawPath(road);

    // A faint edge where the strip meets the panel.
    p.fillRect(QRectF(W - 1, 0, 1, H), QColor(255, 255, 255, 40));
    p.end();
    return image;
}

QImage DrawBackground(bool publishing) {
    // The background is painted at scale 1 only.
    constexpr int W = 634, H = 405;
    QImage image = NewCanvas(W, H, 1);
    QPainter p;
    BeginPainting(p, image, 1);
    QLinearGradient base(0, 0, 0, H);
    base.setColorAt(0, QColor(255, 255, 255));
    base.setColorAt(1, QColor(243, 247, 252));
    p.fillRect(QRectF(0, 0, W, H), base);
    // Warm morning light in the top right corner.
    QRadialGradient warm(QPointF(W - 20, -60), 300);
    warm.setColorAt(0, QColor(255, 240, 212, 150));
    warm.setColorAt(1, QColor(255, 240, 212, 0));
    p.fillRect(QRectF(0, 0, W, H), warm);

    // Two soft swells along the foot, the landscape of the logo in a whisper.
    auto swell = [&](qreal baseline, qreal amplitude, qreal length, qreal phase, QColor top,
                     QColor bottom) {
        // The wave is sampled every 4 pixels with period `length`, and `phase` moves its crests.
        // For the first swell, 372 ± 9 keeps the ridge between 363 and 381, and the gradient
        // starts at 363.
        QPainterPath band;
        band.moveTo(0, H);
        for (int x = 0; x <= W; x += 4)
            band.lineTo(x, baseline + amplitude * std::sin(2 * M_PI * x / length + phase));
        band.lineTo(W, H);
        band.closeSubpath();
        QLinearGradient fill(0, baseline - amplitude, 0, H);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(band);
    };
    swell(372, 9, 560, 0.4, QColor(230, 240, 250), QColor(222, 234, 247));
    swell(389, 6, 380, 2.1, QColor(232, 244, 234), QColor(222, 238, 226));

    if (publishing) {
        // In the free column right of the fields: the site rising from the computer, along a
        // dotted path, up into a cloud.
        const QColor ink(196, 217, 240), fill(232, 241, 251);
        QPainterPath cloud;
        cloud.addEllipse(QPointF(584, 184), 15, 13);
        cloud.addEllipse(QPointF(602, 174), 19, 19);
        cloud.addEllipse(QPointF(620, 186), 12, 11);
        cloud.addRoundedRect(QRectF(570, 182, 62, 16), 8, 8);
        // simplified() merges the overlapping ellipses and the rectangle into one outline, so the
        // stroke runs only around the cloud's edge.
        cloud = cloud.simplified();
        p.setPen(QPen(ink, 1.5));
        p.setBrush(fill);
        p.drawPath(cloud);
        // The arrow inside the cloud points up: its tip is at (601, 166), its head spans 592 to
        // 610, and its stem 597.5 to 604.5.
        QPainterPath arrow;
        arrow.moveTo(601, 166);
        arrow.lineTo(610, 176);
        arrow.lineTo(604.5, 176);
        arrow.lineTo(604.5, 190);
        arrow.lineTo(597.5, 190);
        arrow.lineTo(597.5, 176);
        arrow.lineTo(592, 176);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(arrow);

        QPainterPath trail;
        trail.moveTo(596, 312);
        trail.cubicTo(566, 280, 628, 250, 600, 210);
        p.setBrush(ink);
        // percentAtLength turns arc length into the path's percent, so dots 9 units apart follow
        // the curve evenly. Starting 6 in and stopping 6 short keeps dots off both ends.
        const qreal length = trail.length();
        for (qreal s = 6; s < length - 6; s += 9)
            p.drawEllipse(trail.pointAtPercent(trail.percentAtLength(s)), 1.6, 1.6);

        // The computer sits at the trail's lower end, with the screen's grey lines drawn after its
        // frame.
        const QRectF screen(580, 318, 34, 24);
        p.setPen(QPen(ink, 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(screen, 3, 3);
        p.drawLine(QPointF(597, 342), QPointF(597, 348));
        p.drawLine(QPointF(588, 349), QPointF(606, 349));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRect(QRectF(585, 323, 24, 3));
        p.drawRect(QRectF(585, 329, 14, 2));
        p.drawRect(QRectF(585, 334, 18, 2));
    }
    p.end();
    return image;
}

QImage DrawSaveButton() {
    QImage image = NewCanvas(48, 48, 1);
    QPainter p;
    BeginPainting(p, image, 1);
    // A diskette: the blue body, the metal shutter, the white label.
    const QRectF body(6.5, 5.5, 35, 36);
    QPainterPath shape;
    // The top right corner is cut on a 5-unit diagonal; the other three corners are rounded over 3
    // units with quadratic curves.
    shape.moveTo(body.left() + 3, body.top());
    shape.lineTo(body.right() - 5, body.top());
    shape.lineTo(body.right(), body.top() + 5);
    shape.lineTo(body.right(), body.bottom() - 3);
    shape.quadTo(body.right(), body.bottom(), body.right() - 3, body.bottom());
    shape.lineTo(body.left() + 3, body.bottom());
    shape.quadTo(body.left(), body.bottom(), body.left(), body.bottom() - 3);
    shape.lineTo(body.left(), body.top() + 3);
    shape.quadTo(body.left(), body.top(), body.left() + 3, body.top());
    PaintShadow(p, shape, QPointF(1, 2.5), 3, 0.35);
    QLinearGradient blue(body.topLeft(), body.bottomLeft());
    blue.setColorAt(0, kBlueLight);
    blue.setColorAt(0.5, kBlue);
    blue.setColorAt(1, kBlueDeep);
    p.setPen(QPen(kBlueNight, 1));
    p.setBrush(blue);
    p.drawPath(shape);

    const QRectF shutter(15.5, 5.5, 18, 12);
    QLinearGradient metal(shutter.topLeft(), shutter.bottomLeft());
    metal.setColorAt(0, QColor(241, 244, 248));
    metal.setColorAt(1, QColor(178, 189, 201));
    p.setPen(QPen(QColor(92, 104, 118), 1));
    p.setBrush(metal);
    p.drawRect(shutter);
    p.setPen(Qt::NoPen);
    // A dark slot is drawn in the shutter's right half.
    p.setBrush(QColor(52, 62, 76));
    p.drawRect(QRectF(27, 8, 4, 8));

    const QRectF label(11.5, 23.5, 25, 18);
    QLinearGradient paper(label.topLeft(), label.bottomLeft());
    paper.setColorAt(0, kPaper);
    paper.setColorAt(1, kPaperShade);
    p.setPen(QPen(QColor(92, 104, 118), 1));
    p.setBrush(paper);
    p.drawRoundedRect(label, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kSun);
    p.drawRect(QRectF(12, 24, 24, 3));
    PaintTextLines(p, 15, 30, 4, 1, {18, 18, 12});
    p.end();
    return image;
}

QImage DrawTryButton() {
    QImage image = NewCanvas(48, 48, 1);
    QPainter p;
    BeginPainting(p, image, 1);
    // A browser window showing the site, and the globe of the Internet in front of it.
    const QRectF window(3.5, 5.5, 36, 30);
    const QPainterPath frame = RoundedRect(window, 3);
    PaintShadow(p, frame, QPointF(1, 2.5), 3, 0.35);
    p.setPen(QPen(QColor(76, 92, 112), 1));
    p.setBrush(kPaper);
    p.drawPath(frame);
    // The title bar is clipped to the frame so it follows the rounded top. The frame is then
    // stroked again, because the bar covers the upper half of the first stroke.
    p.save();
    p.setClipPath(frame);
    QLinearGradient bar(window.topLeft(), QPointF(window.left(), window.top() + 7));
    bar.setColorAt(0, kBlueLight);
    bar.setColorAt(1, kBlue);
    p.fillRect(QRectF(window.left(), window.top(), window.width(), 7), bar);
    p.restore();
    p.setPen(QPen(QColor(76, 92, 112), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    // Three dots sit in the title bar at x = 8, 12 and 16.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(8 + 4 * i, 9), 1.3, 1.3);
    PaintLandscape(p, QRectF(7, 15, 16, 12), Detail::Small);
    PaintTextLines(p, 26, 16, 3, 1.5, {10, 10, 7});

    // The globe spans x 24 to 45 and y 23 to 44, so it overlaps the window's bottom right corner
    // at (39.5, 35.5).
    const QPointF c(34.5, 33.5);
    const qreal r = 10.5;
    QPainterPath globe;
    globe.addEllipse(c, r, r);
    PaintShadow(p, globe, QPointF(1, 2), 2.5, 0.35);
    QRadialGradient sea(c - QPointF(4, 4), r * 1.6);
    sea.setColorAt(0, kBlueLight.lighter(115));
    sea.setColorAt(0.6, kBlue);
    sea.setColorAt(1, kBlueDeep);
    p.setPen(QPen(kBlueNight, 1));
    p.setBrush(sea);
    p.drawPath(globe);
    p.save();
    // The grid is drawn at full radius and clipped to the globe: a meridian ellipse 0.42 r wide,
    // the axis, the equator and two parallels half a radius above and below it.
    p.setClipPath(globe);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.42, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x() - r, c.y() - r * 0.5), QPointF(c.x() + r, c.y() - r * 0.5));
    p.drawLine(QPointF(c.x() - r, c.y() + r * 0.5), QPointF(c.x() + r, c.y() + r * 0.5));
    p.restore();
    p.end();
    return image;
}

QImage DrawToolbarIcon(const QString& stem, qreal scale) {
    QImage image = NewCanvas(16, 16, scale);
    QPainter p;
    BeginPainting(p, image, scale);
    p.setPen(Qt::NoPen);
    // A stem matching none of the branches gives a fully transparent 16-unit picture.
    if (stem == QLatin1String("bold")) {
        PaintCentredText(p, QStringLiteral("G"), SansFont(15, true), 8, 13.5, kInk);
    } else if (stem == QLatin1String("italic")) {
        // The italic letter is also sheared by 0.12 and centred half a unit right of centre, so
        // the lean reads.
        PaintCentredText(p, QStringLiteral("C"), SansFont(15, true, true), 8.5, 13.5, kInk, 0,
                         0.12);
    } else if (stem.startsWith(QLatin1String("align-"))) {
        // Four lines of text: long and short in turn, held to the side the button names.
        const int widths[] = {12, 8, 12, 6};
        p.setBrush(kInk);
        for (int i = 0; i < 4; ++i) {
            const qreal w = widths[i];
            qreal x = 2;
            // For example, "align-center" with w = 8 gives x = 4, and "align-right" with w = 6
            // gives x = 8. Any other "align-" stem stays at x = 2. The lines are 2 tall, at y = 3,
            // 6, 9 and 12.
            if (stem == QLatin1String("align-center"))
                x = 8 - w / 2;
            else if (stem == QLatin1String("align-right"))
                x = 14 - w;
            p.drawRect(QRectF(x, 3 + 3 * i, w, 2));
        }
    } else if (stem == QLatin1String("size-up") || stem == QLatin1String("size-down")) {
        // The letter at its new size, and the arrow of the step at the top right.
        const bool up = stem == QLatin1String("size-up");
        // "size-up" draws a 14-unit letter with an upward triangle, and "size-down" a 10-unit
        // letter with a downward one, both in the top right corner.
        PaintCentredText(p, QStringLiteral("A"), SansFont(up ? 14 : 10, true), up ? 6 : 5, 15,
                         kInk);
        QPainterPath triangle;
        if (up) {
            triangle.moveTo(12.5, 1);
            triangle.lineTo(16, 5);
            triangle.lineTo(9, 5);
        } else {
            triangle.moveTo(9, 1);
            triangle.lineTo(16, 1);
            triangle.lineTo(12.5, 5);
        }
        triangle.closeSubpath();
        p.setBrush(kBlue);
        p.drawPath(triangle);
    } else if (stem == QLatin1String("color")) {
        PaintCentredText(p, QStringLiteral("A"), SansFont(12.5, true), 8, 10.5, kInk);
        const QColor bands[] = {kRed, kSun, kGreen, kBlue};
        // Four 3-unit squares run from x = 2 to 14 below the letter.
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(2 + 3 * i, 12, 3, 3), bands[i]);
    }
    p.end();
    return image;
}

QImage DrawTreeIcon(const QString& stem, qreal scale) {
    QImage image = NewCanvas(16, 16, scale);
    QPainter p;
    BeginPainting(p, image, scale);
    // Any stem other than "model" draws a folder, and only "folder-open" draws it open.
    if (stem == QLatin1String("model")) {
        // A small web page: the sheet with a picture at the top and lines of text under it.
        PaintSheet(p, QRectF(2.5, 0.5, 11, 15), 3, 1);
        PaintLandscape(p, QRectF(4, 3, 6, 5), Detail::Tiny);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // A blue bar is drawn a unit above the picture, at the top of the sheet.
        p.drawRect(QRectF(4, 2, 6, 1));
        PaintTextLines(p, 4, 9, 2, 1, {8, 8, 5});
    } else {
        PaintFolder(p, QRectF(1.5, 2.5, 13, 11),
                    stem == QLatin1String("folder-open") ? FolderLook::Open : FolderLook::Closed,
                    1);
    }
    p.end();
    return image;
}

QImage DrawLargeFolder() {
    QImage image = NewCanvas(82, 76, 1);
    QPainter p;
    BeginPainting(p, image, 1);
    // The 82 × 76 canvas leaves room around the folder for its shadow, which falls 2 right and 4
    // down and is blurred over 5.
    const QRectF r(6, 10, 68, 56);
    PaintShadow(p, RoundedRect(r, 4), QPointF(2, 4), 5, 0.30);
    PaintFolder(p, r, FolderLook::Filled, 1.5);
    p.end();
    return image;
}

} // namespace talvena::art
