// The wizard's pictures: window icon, logo strip, panel backgrounds, the pictures of the final
// panel's buttons, of the text toolbar and of the style tree. They are drawn by tools/art and
// embedded as Qt resources under ":/art/" (":/art/logo.ppm"); linking talvena_art registers
// them at program start, so no Q_INIT_RESOURCE call is needed.
//
// Icons made with QIcon(":/art/bold.png") pick up the "@2x" twin by themselves; a plain
// picture for a label goes through ArtPixmap, which does the same.
#pragma once

#include <QPixmap>
#include <QString>

namespace talvena {

// The picture ":/art/" + fileName for a screen of the given device pixel ratio: above 1, the
// "@2x" twin when there is one, marked so that it keeps the size of the normal picture on
// screen. A null pixmap when the picture does not exist.
QPixmap ArtPixmap(const QString& fileName, qreal devicePixelRatio);

} // namespace talvena
