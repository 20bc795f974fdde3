// The two faces of the window: Arial (headings, the editor) and MS Sans Serif (everything
// else). Both are drawn with Liberation Sans where Arial is missing: it keeps Arial's metrics,
// so texts fit the places the layout gives them.
#pragma once

#include <QFont>

namespace talvena {

QFont ArialFont(double points, bool bold = false);
// The window's own face, MS Sans Serif 8.25 point unless told otherwise.
QFont SansSerifFont(double points = 8.25, bool bold = false);

} // namespace talvena
