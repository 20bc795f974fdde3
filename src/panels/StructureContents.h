// What a page structure holds, in the words a screen reader says of it: "un testo",
// "un'immagine e un testo", "due immagini e due testi", "sei immagini".
#pragma once

#include <QString>

namespace talvena {

class classPage;

// The kinds of the page's objects, the kind met first named first.
QString StructureContents(const classPage& page);
// The same for structure n, from its definition in the program folder.
QString StructureContents(int n);

} // namespace talvena
