#include "gui/Fonts.h"

#include <QStringList>

namespace talvena {
namespace {

QFont Make(const QStringList& families, double points, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Whole pixels per line, as the layout was measured with them.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

QFont ArialFont(double points, bool bold) {
    return Make({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, points, bold);
}

QFont SansSerifFont(double points, bool bold) {
    return Make({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, points, bold);
}

} // namespace talvena
