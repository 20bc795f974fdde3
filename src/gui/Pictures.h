// The product's pictures (icon, logo, backgrounds, button and toolbar pictures) from the art
// library, for the screen the window is on. A picture that is not there gives an empty one.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace talvena {

QPixmap ArtPicture(const QString& name);
QIcon ArtIcon(const QString& name);

} // namespace talvena
