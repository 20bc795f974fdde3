// Drawing helpers shared by the pictures: a canvas at any scale, soft shadows, and the motifs
// that recur across the set (the sheet of a web page, the landscape, the sparkle, the folder).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace talvena::art {

// A transparent picture of width x height design pixels, `scale` device pixels each.
QImage NewCanvas(int width, int height, qreal scale);
// A painter on `image` with anti-aliasing on and the design-pixel scale applied.
void BeginPainting(QPainter& painter, QImage& image, qreal scale);

// Paints a soft shadow of `shape` under what is painted next: the shape moved by `offset`,
// blurred over `blur` design pixels, in black at `opacity`.
void PaintShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, qreal blur,
                 qreal opacity);

// A rounded rectangle as a path.
QPainterPath RoundedRect(const QRectF& rect, qreal radius);

// How much detail a motif draws: small icons leave out what would turn to mush.
enum class Detail { Tiny, Small, Full };

// Sky, sun and two hills filling `rect` (clipped to it).
void PaintLandscape(QPainter& painter, const QRectF& rect, Detail detail);

// A sheet of paper with its top right corner folded, as the outline path of the sheet.
QPainterPath SheetPath(const QRectF& rect, qreal fold);
// The sheet filled white and outlined, with the fold drawn; `line` is the outline's width.
void PaintSheet(QPainter& painter, const QRectF& rect, qreal fold, qreal line);

// A four-pointed sparkle centred on `centre`, `radius` to the tip of a point.
void PaintSparkle(QPainter& painter, QPointF centre, qreal radius);

// A manila folder in `rect`: closed; open (a sheet peeking out, the front flap tilted); or
// closed with the tops of its sheets showing. `line` is the outline's width.
enum class FolderLook { Closed, Open, Filled };
void PaintFolder(QPainter& painter, const QRectF& rect, FolderLook look, qreal line);

} // namespace talvena::art
