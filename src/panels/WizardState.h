// What the steps of the panels work on besides their own controls: the site in force and where
// the wizard stands in its loops over the pages and their objects. The window owns it and the
// navigation moves it along; a panel changes it only as its steps say (the structure panel
// makes and picks the page it edits, the object panel the object, the project panel puts a
// site read whole in place of the one in force).
#pragma once

#include <functional>
#include <memory>

namespace talvena {

class classObject;
class classPage;
class classSite;
class RichTextControl;

class WizardState {
public:
    // `site` gives the site in force, `replaceSite` puts another one in its place; `converter`
    // is the generator's hidden rich-text control.
    WizardState(std::function<classSite&()> site,
                std::function<void(std::unique_ptr<classSite>)> replaceSite,
                RichTextControl* converter);
    ~WizardState();
    WizardState(const WizardState&) = delete;
    WizardState& operator=(const WizardState&) = delete;

    classSite& Site() const { return m_site(); }
    // Puts a site read whole in place of the one in force: the page and object edited so far
    // belonged to the old one and are forgotten.
    void ReplaceSite(std::unique_ptr<classSite> site);
    RichTextControl* Converter() const { return m_converter; }

    // Back to the first page and its first object, as a new pass of the wizard starts.
    void Restart();

    int CurrentPage = 1;
    int CurrentObject = 1;
    // The page of CurrentPage once the structure or the object panel has shown it; before that
    // a page of no site.
    classPage* EditPage;
    classObject* EditObject = nullptr;

private:
    std::function<classSite&()> m_site;
    std::function<void(std::unique_ptr<classSite>)> m_replaceSite;
    RichTextControl* m_converter;
    std::unique_ptr<classPage> m_loosePage;
};

} // namespace talvena
