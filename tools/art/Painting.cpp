/*
 * Drawing helpers for the program's pictures, built on QPainter and the shared palette. NewCanvas
 * makes a transparent premultiplied image whose pixel size is the logical size times the scale.
 * BeginPainting opens a painter on it with antialiasing and that scale, so later calls draw in
 * logical units. PaintShadow places its shape with the painter's transform, then blurs and
 * composites in device pixels. The other Paint functions save and restore the painter, so their
 * pens, brushes and clips stay local. Shapes come back as paths, so a caller can shadow and fill
 * the same outline.
 */
#include "Painting.h"

#include "ArtPalette.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace talvena::art {

namespace {

// One pass of a box blur over the alpha channel, along rows (`horizontal`) or columns.
void BoxBlurAlpha(std::vector<float>& alpha, int width, int height, int radius, bool horizontal) {
    // A radius below 1 leaves the alpha unchanged.
    if (radius < 1) return;
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    std::vector<float> line(static_cast<std::size_t>(length));
    // sums[i] is the total of the first i values, so each window's sum costs one subtraction
    // whatever the radius.
    std::vector<float> sums(static_cast<std::size_t>(length) + 1);
    for (int l = 0; l < lines; ++l) {
        // Element i of line l in the row-major buffer: along a row when horizontal, down a column
        // otherwise.
        auto at = [&](int i) -> float& {
            return horizontal ? alpha[std::size_t(l) * width + i]
                              : alpha[std::size_t(i) * width + l];
        };
        sums[0] = 0;
        for (int i = 0; i < length; ++i)
            sums[std::size_t(i) + 1] = sums[std::size_t(i)] + at(i);
        for (int i = 0; i < length; ++i) {
            // The window is clipped to the line but the divisor stays 2r+1. With radius 1 and
            // three values of 255, the ends get 510 / 3 = 170 and the middle keeps 255.
            const int lo = std::max(0, i - radius), hi = std::min(length, i + radius + 1);
            // Outside the picture counts as empty, so shadows fade at the edges too.
            line[std::size_t(i)] =
                (sums[std::size_t(hi)] - sums[std::size_t(lo)]) / float(2 * radius + 1);
        }
        // Results are held in line and written back only after the whole line is averaged.
        for (int i = 0; i < length; ++i)
            at(i) = line[std::size_t(i)];
    }
}

} // namespace

QImage NewCanvas(int width, int height, qreal scale) {
    // 32 logical pixels at scale 1.5 give lround(48.0) = 48 pixels.
    QImage image(int(std::lround(width * scale)), int(std::lround(height * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, hence the explicit fill.
    image.fill(Qt::transparent);
    return image;
}

void BeginPainting(QPainter& painter, QImage& image, qreal scale) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The scale is set last, so everything drawn afterwards is in logical units.
    painter.scale(scale, scale);
}

void PaintShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, qreal blur,
                 qreal opacity) {
    // The mask spans the whole device, so a shadow can fall anywhere on it.
    const QSize size(painter.device()->width(), painter.device()->height());
    const QTransform transform = painter.worldTransform();
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        // Copying the caller's transform puts the shape where the caller draws it. The offset
        // comes after it, in logical units, so it grows with the scale.
        p.setTransform(transform);
        p.translate(offset);
        p.fillPath(shape, Qt::black);
    }
    // The shape is filled black, so only its coverage in the alpha channel matters.
    std::vector<float> alpha(std::size_t(size.width()) * std::size_t(size.height()));
    for (int y = 0; y < size.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            alpha[std::size_t(y) * size.width() + x] = float(qAlpha(row[x]));
    }
    // Three box passes each way come close to a Gaussian blur.
    const int radius = std::max(0, int(std::lround(blur * transform.m11() / 3.0)));
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlurAlpha(alpha, size.width(), size.height(), radius, true);
        BoxBlurAlpha(alpha, size.width(), size.height(), radius, false);
    }
    for (int y = 0; y < size.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // With opacity 0.5, a fully covered pixel becomes lround(127.5) = 128.
            const int a = std::clamp(
                int(std::lround(alpha[std::size_t(y) * size.width() + x] * opacity)), 0, 255);
            // Black with any alpha is valid premultiplied data, since every colour channel is 0.
            row[x] = qRgba(0, 0, 0, a);
        }
    }
    painter.save();
    // The mask is already in device pixels, so it is drawn untransformed; restore gives the caller
    // its transform back.
    painter.resetTransform();
    painter.drawImage(0, 0, mask);
    painter.restore();
}

QPainterPath RoundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void PaintLandscape(QPainter& painter, const QRectF& r, Detail detail) {
    painter.save();
    // The clip keeps the glow and the hills inside r.
    painter.setClipRect(r, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSky);
    // Detail::Tiny uses a flat palette colour wherever the other levels use a gradient, and only
    // Full draws the glow.
    painter.fillRect(r, detail == Detail::Tiny ? QBrush(kSky) : QBrush(sky));

    const qreal w = r.width(), h = r.height();
    const QPointF sunCentre(r.left() + 0.70 * w, r.top() + 0.34 * h);
    // Bounding by 1.4 times the height keeps the sun small in wide, low rectangles: w 100 and h 60
    // give 0.17 × 84 = 14.28.
    const qreal sunRadius = 0.17 * std::min(w, h * 1.4);
    if (detail == Detail::Full) {
        QRadialGradient glow(sunCentre, sunRadius * 2.2);
        glow.setColorAt(0, QColor(255, 246, 214, 200));
        glow.setColorAt(1, QColor(255, 246, 214, 0));
        painter.setBrush(glow);
        painter.drawEllipse(sunCentre, sunRadius * 2.2, sunRadius * 2.2);
    }
    // The gradient's centre sits up and left of the disc's, matching light from the top left.
    QRadialGradient sun(sunCentre - QPointF(sunRadius * 0.35, sunRadius * 0.35), sunRadius * 1.3);
    sun.setColorAt(0, kSun.lighter(112));
    sun.setColorAt(1, kSun);
    painter.setBrush(detail == Detail::Tiny ? QBrush(kSun) : QBrush(sun));
    painter.drawEllipse(sunCentre, sunRadius, sunRadius);

    // The far hill rises on the left, the near one sweeps in from the right.
    QPainterPath far;
    far.moveTo(r.left(), r.bottom());
    far.lineTo(r.left(), r.top() + 0.62 * h);
    far.cubicTo(r.left() + 0.18 * w, r.top() + 0.40 * h, r.left() + 0.40 * w, r.top() + 0.44 * h,
                r.left() + 0.62 * w, r.top() + 0.70 * h);
    far.lineTo(r.left() + 0.62 * w, r.bottom());
    far.closeSubpath();
    painter.setBrush(kHillFar);
    painter.drawPath(far);

    // Drawn after the far hill, so it covers that hill's lower part.
    QPainterPath near;
    near.moveTo(r.left(), r.bottom());
    near.lineTo(r.left(), r.top() + 0.86 * h);
    near.cubicTo(r.left() + 0.35 * w, r.top() + 0.80 * h, r.left() + 0.62 * w, r.top() + 0.50 * h,
                 r.right(), r.top() + 0.56 * h);
    near.lineTo(r.right(), r.bottom());
    near.closeSubpath();
    QLinearGradient nearFill(QPointF(r.left(), r.top() + 0.5 * h), r.bottomLeft());
    nearFill.setColorAt(0, kHillNear.lighter(108));
    nearFill.setColorAt(1, kHillNear.darker(108));
    painter.setBrush(detail == Detail::Tiny ? QBrush(kHillNear) : QBrush(nearFill));
    painter.drawPath(near);
    painter.restore();
}

// The top-right corner is cut off along a 45-degree edge fold long; a fold of 0 leaves a rectangle
// with two coincident points.
QPainterPath SheetPath(const QRectF& r, qreal fold) {
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

void PaintSheet(QPainter& painter, const QRectF& r, qreal fold, qreal line) {
    painter.save();
    QLinearGradient paper(r.topLeft(), r.bottomRight());
    paper.setColorAt(0, kPaper);
    paper.setColorAt(1, kPaperShade);
    painter.setPen(QPen(kPaperEdge, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(paper);
    painter.drawPath(SheetPath(r, fold));
    // The turned-down corner is a triangle over the cut, drawn only when there is a fold.
    if (fold > 0) {
        QPainterPath corner;
        corner.moveTo(r.right() - fold, r.top());
        corner.lineTo(r.right() - fold, r.top() + fold);
        corner.lineTo(r.right(), r.top() + fold);
        corner.closeSubpath();
        painter.setBrush(kPaperShade.darker(106));
        painter.setPen(QPen(kPaperEdge, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(corner);
    }
    painter.restore();
}

void PaintSparkle(QPainter& painter, QPointF c, qreal radius) {
    const qreal inner = radius * 0.22;
    // Concave sides: each side bends towards the centre through a control point near it.
    QPainterPath star;
    // i runs to 4 so the last curve returns to the first tip: the tips lie at -90, 0, 90 and 180
    // degrees, and 270 is -90 again.
    for (int i = 0; i <= 4; ++i) {
        const qreal a = M_PI / 2 * i - M_PI / 2;
        const QPointF tip = c + QPointF(std::cos(a), std::sin(a)) * radius;
        if (i == 0) {
            star.moveTo(tip);
            continue;
        }
        // Each control point lies halfway in angle between two tips and 0.22 of the radius from
        // the centre, which pulls the side inward.
        const qreal b = a - M_PI / 4;
        star.quadTo(c + QPointF(std::cos(b), std::sin(b)) * inner, tip);
    }
    star.closeSubpath();
    QRadialGradient fill(c - QPointF(radius * 0.15, radius * 0.2), radius);
    fill.setColorAt(0, QColor(255, 255, 240));
    fill.setColorAt(0.35, kSun.lighter(115));
    fill.setColorAt(1, kSun);
    painter.save();
    // The outline is radius / 14 but never under 0.5: radius 7 gives 0.5 and radius 28 gives 2.
    painter.setPen(QPen(kSunDeep, std::max<qreal>(0.5, radius / 14.0)));
    painter.setBrush(fill);
    painter.drawPath(star);
    painter.restore();
}

void PaintFolder(QPainter& painter, const QRectF& r, FolderLook look, qreal line) {
    // Thin outlines sit on the half-pixel grid so they stay one crisp pixel wide.
    auto snap = [line](qreal v) { return line <= 1.01 ? std::floor(v) + 0.5 : v; };
    const qreal w = r.width(), h = r.height();
    const qreal l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    const qreal tabRight = snap(l + 0.40 * w), tabTop = t, backTop = snap(t + 0.14 * h);
    // Corners round by 6% of the width, but never by less than the line width.
    const qreal round = std::max<qreal>(line, 0.06 * w);
    const QPen edge(kFolderEdge, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    painter.save();
    QPainterPath back;
    back.moveTo(l, b);
    back.lineTo(l, tabTop + round);
    back.quadTo(l, tabTop, l + round, tabTop);
    back.lineTo(tabRight, tabTop);
    // The tab's slant runs as far across as it drops, a 45-degree edge.
    back.lineTo(tabRight + (backTop - tabTop), backTop);
    back.lineTo(rt - round, backTop);
    back.quadTo(rt, backTop, rt, backTop + round);
    back.lineTo(rt, b);
    back.closeSubpath();
    QLinearGradient backFill(r.topLeft(), r.bottomLeft());
    backFill.setColorAt(0, look == FolderLook::Open ? kFolderBack : kFolder);
    // The open folder's back starts at kFolderBack and darkens by 118 against 108, so it reads
    // deeper than the front.
    backFill.setColorAt(1, kFolderBack.darker(look == FolderLook::Open ? 118 : 108));
    painter.setPen(edge);
    painter.setBrush(backFill);
    painter.drawPath(back);

    // Only Filled draws sheets, before the front, so the front hides their lower part.
    if (look == FolderLook::Filled) {
        // Two sheets standing in the folder, the back one a little higher and to the left.
        painter.setPen(QPen(kPaperEdge, line));
        painter.setBrush(kPaperShade);
        painter.drawRect(QRectF(QPointF(l + 0.10 * w, t + 0.20 * h), QPointF(rt - 0.16 * w, b)));
        painter.setBrush(kPaper);
        painter.drawRect(QRectF(QPointF(l + 0.16 * w, t + 0.25 * h), QPointF(rt - 0.08 * w, b)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTextLine);
        for (int i = 0; i < 2; ++i)
            painter.drawRect(QRectF(l + 0.24 * w, t + (0.30 + 0.05 * i) * h, 0.50 * w, line));
    }
    // Closed and Filled folders get a rounded front from 30% of the height down; Open gets a sheet
    // and a slanted flap instead.
    if (look != FolderLook::Open) {
        const qreal frontTop = snap(t + 0.30 * h);
        QPainterPath front = RoundedRect(QRectF(QPointF(l, frontTop), QPointF(rt, b)), round);
        QLinearGradient frontFill(QPointF(l, frontTop), QPointF(l, b));
        frontFill.setColorAt(0, kFolderLight);
        frontFill.setColorAt(1, kFolder);
        painter.setBrush(frontFill);
        painter.drawPath(front);
        // The lit top edge of the front.
        painter.setPen(QPen(QColor(255, 247, 224, 200), line, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(l + line + round * 0.5, frontTop + line),
                         QPointF(rt - line - round * 0.5, frontTop + line));
    } else {
        // A sheet peeking out, then the front flap tilted open towards the viewer.
        const QRectF sheet(QPointF(snap(l + 0.14 * w), snap(t + 0.24 * h)),
                           QPointF(snap(rt - 0.12 * w), b - 0.2 * h));
        painter.setPen(QPen(kPaperEdge, line));
        painter.setBrush(kPaper);
        painter.drawRect(sheet);
        const qreal flapTop = snap(t + 0.44 * h);
        // The flap leans out past the back on both sides, as an open folder does.
        QPainterPath flap;
        // The flap's top runs from 22% of the width to 8% beyond the right edge, and its foot from
        // 6% before the left edge.
        flap.moveTo(snap(l + 0.22 * w), flapTop);
        flap.lineTo(snap(rt + 0.08 * w), flapTop);
        flap.lineTo(snap(rt - 0.14 * w), b);
        flap.lineTo(snap(l - 0.06 * w), b);
        flap.closeSubpath();
        QLinearGradient flapFill(QPointF(l, flapTop), QPointF(l, b));
        flapFill.setColorAt(0, kFolderLight);
        flapFill.setColorAt(1, kFolder);
        painter.setPen(edge);
        painter.setBrush(flapFill);
        painter.drawPath(flap);
    }
    painter.restore();
}

} // namespace talvena::art
