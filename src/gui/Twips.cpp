#include "gui/Twips.h"

#include <QWidget>

namespace talvena {

int TwipsToPixels(int twips) {
    // Round half away from zero, so that negative offsets (a scrolled container) mirror
    // positive ones.
    const int half = TwipsPerScreenPixel / 2;
    return twips >= 0 ? (twips + half) / TwipsPerScreenPixel
                      : -((-twips + half) / TwipsPerScreenPixel);
}

int PixelsToTwips(int pixels) {
    return pixels * TwipsPerScreenPixel;
}

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

void PlaceTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsRect(left, top, width, height));
}

void MoveTwips(QWidget* control, int left, int top) {
    control->move(TwipsToPixels(left), TwipsToPixels(top));
}

} // namespace talvena
