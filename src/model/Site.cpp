/*
 * Stores the site's text settings with blanks trimmed at both ends, and builds the path of its
 * project file.
 */
#include "model/Site.h"

#include "util/AppPath.h"
#include "util/Strings.h"

namespace talvena {

void classSite::SetAuthorName(std::string_view sData) {
    m_authorName = Trim(sData);
}
void classSite::SetAuthorEmail(std::string_view sData) {
    m_authorEmail = Trim(sData);
}
void classSite::SetDescription(std::string_view sData) {
    m_description = Trim(sData);
}
void classSite::SetTitle(std::string_view sData) {
    m_title = Trim(sData);
}
void classSite::SetKeyWords(std::string_view sData) {
    m_keyWords = Trim(sData);
}

// The title is used as it stands: the file is the title followed by .tvp, and an empty title gives
// just .tvp.
std::string classSite::ProjectFilePath() const {
    return ProjectsFolder() + "\\" + m_title + ".tvp";
}

} // namespace talvena
