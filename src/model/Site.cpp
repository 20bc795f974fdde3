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

void classSite::AddMissingPages() {
    while (Page.Count() < m_totalPages)
        Page.Add();
}

std::unique_ptr<classSite> classSite::Copy() const {
    auto copy = std::make_unique<classSite>();
    copy->m_authorName = m_authorName;
    copy->m_authorEmail = m_authorEmail;
    copy->m_description = m_description;
    copy->m_title = m_title;
    copy->m_keyWords = m_keyWords;
    copy->m_soundTrack = m_soundTrack;
    copy->m_totalPages = m_totalPages;
    copy->m_stylePath = m_stylePath;
    copy->m_exportDir = m_exportDir;
    copy->m_savedBytes = m_savedBytes;
    for (const auto& page : Page) {
        classPage& to = copy->Page.Add();
        to.SetTitle(page->Title());
        to.SetStyle(page->Style());
        to.SetTotalObjects(page->TotalObjects());
        for (const auto& object : page->Object)
            to.Object.Add(std::make_unique<classObject>(*object));
    }
    return copy;
}

std::string classSite::ProjectFilePath() const {
    return ProjectsFolder() + "\\" + m_title + ".tvp";
}

} // namespace talvena
