/*
 * Counts a page's text objects and image objects and turns the counts into an Italian phrase,
 * naming first the kind of the page's first object. The overload that takes a number loads
 * structure n into a page of no site and describes that page.
 */
#include "panels/StructureContents.h"

#include "model/Page.h"

#include <QStringList>
#include <algorithm>

namespace talvena {
namespace {

// Only called with a count of at least one, so words[0] is never read. A count of 1 gives the
// singular phrase, 2 to 9 a number word and larger counts digits: 3 with "testi" gives "tre
// testi", 12 gives "12 testi".
QString Counted(int count, const QString& one, const QString& many) {
    static const char* const words[] = {"",       "",    "due",   "tre",  "quattro",
                                        "cinque", "sei", "sette", "otto", "nove"};
    if (count == 1) return one;
    const QString number = count < 10 ? QString::fromLatin1(words[count]) : QString::number(count);
    return number + QLatin1Char(' ') + many;
}

} // namespace

QString StructureContents(const classPage& page) {
    int texts = 0, images = 0;
    bool textFirst = false;
    // The page's objects are numbered from 1, and every object that is not text counts as an
    // image.
    for (int k = 1; k <= page.Object.Count(); ++k) {
        const bool text = page.Object.Item(k).ObjectType() == otText;
        // True only while nothing has been counted, so this takes the kind of the first object
        // alone.
        if (texts + images == 0) textFirst = text;
        ++(text ? texts : images);
    }
    QStringList parts;
    if (texts > 0) parts << Counted(texts, QStringLiteral("un testo"), QStringLiteral("testi"));
    if (images > 0)
        parts << Counted(images, QStringLiteral("un'immagine"), QStringLiteral("immagini"));
    if (parts.isEmpty()) return QStringLiteral("nessun oggetto");
    // parts holds texts before images, so this swaps them when an image came first: an image then
    // two texts gives "un'immagine e due testi".
    if (!textFirst) std::reverse(parts.begin(), parts.end());
    return parts.join(QStringLiteral(" e "));
}

QString StructureContents(int n) {
    classPage page;
    // The style is set before reading, so the objects read are those of structure n.
    page.SetStyle(std::int16_t(n));
    page.ReadPropFromFile();
    return StructureContents(page);
}

} // namespace talvena
