#include "panels/ProjectSaving.h"

#include "model/Site.h"
#include "util/Interaction.h"

namespace talvena {

bool SaveProject(classSite& site) {
    // A site saved before the wizard reached all of its pages (quitting half-way) has a page
    // count but not yet the pages: they are written as the blank pages that the structure
    // panel would make on its way, so that the file holds the count it declares.
    while (site.Page.Count() < site.TotalPages())
        site.Page.Add();
    if (!site.Save()) return false;
    UI().MsgBox("Il progetto è stato salvato nel file " + site.ProjectFilePath() + ".",
                vbInformation);
    return true;
}

} // namespace talvena
