// The help of the wizard (frmHelp): one HTML page per topic in the folder "Guida" of the
// program folder, shown in a window of its own beside the wizard. Links between the pages
// work; a page that is missing shows a sentence saying so instead.
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <string>

class QPushButton;

namespace talvena {

class HelpBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The folder of the pages, as a model path (the program folder and "\Guida").
    void SetHelpFolder(std::string modelPath) { m_folder = std::move(modelPath); }
    const std::string& HelpFolder() const { return m_folder; }

    // Shows the page of the topic (40 to 120) and brings the window to the front.
    void ShowTopic(int topic);

    QTextBrowser* Browser() const;

private:
    void PlaceBesideOwner();

    std::string m_folder;
    HelpBrowser* m_browser;
    bool m_placed = false;
};

// The browser of the help window: follows links inside the help and opens every other address
// in the default browser; a page that cannot be read shows a sentence instead of nothing.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    void ShowMissing(const QString& what);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};

} // namespace talvena
