// Every picture of the wizard, each drawn from vector shapes at the scale asked (1 for the
// normal picture, 2 for its "@2x" twin on high-density screens).
#pragma once

#include <QImage>
#include <QString>

namespace talvena::art {

// The window icon, `size` pixels square; small sizes get a simplified drawing.
QImage DrawIcon(int size);

// The icon of a project file (.tvp) in the file manager, `size` pixels square: a sheet bearing
// the program's blue tile with the wizard's sparkle.
QImage DrawProjectIcon(int size);

// The logo strip on the left of the welcome, project, creation, final and publishing panels.
QImage DrawLogo(qreal scale);

// The background of the panels: the welcome panel's (the others reuse it) or the publishing
// panel's, which adds the upload motif in its free right-hand column.
QImage DrawBackground(bool publishing);

// The pictures of the two graphical buttons of the final panel.
QImage DrawSaveButton();
QImage DrawTryButton();

// The toolbar of the text editor, by file stem ("bold", "align-left", ...).
QImage DrawToolbarIcon(const QString& stem, qreal scale);

// The style tree: "folder-closed", "folder-open", "model".
QImage DrawTreeIcon(const QString& stem, qreal scale);

// The folder shown in the style panel's preview area when a category is selected.
QImage DrawLargeFolder();

} // namespace talvena::art
