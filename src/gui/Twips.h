// The window is laid out in twips, as its control tables give it: 15 twips to the pixel at 96
// logical pixels per inch. Qt's high-DPI scaling enlarges the whole fixed layout on scaled
// screens, so one conversion serves every screen.
#pragma once

#include <QRect>

class QWidget;

namespace talvena {

inline constexpr int TwipsPerScreenPixel = 15;

// Twips as whole pixels, rounded to the nearest.
int TwipsToPixels(int twips);
// Pixels as twips.
int PixelsToTwips(int pixels);
QRect TwipsRect(int left, int top, int width, int height);
// Places a control at left, top with the given size, all in twips.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);
// Moves a control, keeping its size.
void MoveTwips(QWidget* control, int left, int top);

} // namespace talvena
