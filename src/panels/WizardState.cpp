/*
 * Holds the wizard's shared position and reaches the site through the window's callbacks. EditPage
 * starts on a page owned here, so it is never null.
 */
#include "panels/WizardState.h"

#include "model/Page.h"
#include "model/Site.h"

namespace talvena {

WizardState::WizardState(std::function<classSite&()> site,
                         std::function<void(std::unique_ptr<classSite>)> replaceSite,
                         RichTextControl* converter)
    : m_site(std::move(site)), m_replaceSite(std::move(replaceSite)), m_converter(converter),
      m_loosePage(std::make_unique<classPage>()) {
    EditPage = m_loosePage.get();
}

WizardState::~WizardState() = default;

void WizardState::ReplaceSite(std::unique_ptr<classSite> site) {
    m_replaceSite(std::move(site));
    // The old site's pages may be gone, so both pointers are moved off them.
    EditPage = m_loosePage.get();
    EditObject = nullptr;
}

void WizardState::Restart() {
    // EditPage is left as it is; the next Show resets it.
    CurrentPage = 1;
    CurrentObject = 1;
}

} // namespace talvena
