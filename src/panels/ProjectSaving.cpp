#include "panels/ProjectSaving.h"

#include "model/Site.h"
#include "util/Interaction.h"

namespace talvena {

bool SaveProject(classSite& site) {
    if (!site.Save()) return false;
    UI().MsgBox("Il progetto è stato salvato nel file " + site.ProjectFilePath() + ".",
                vbInformation);
    return true;
}

} // namespace talvena
