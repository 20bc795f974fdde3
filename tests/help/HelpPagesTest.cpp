// The help that the wizard opens at each panel's topic: one page per topic in the program
// folder, every link and picture found, every page readable the way the help window shows it.
// Each page is also rendered to a PNG in the build folder, to be looked at.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include <set>

namespace {

// The help folder lies beside the built programs, and every page and topic file below is resolved
// against it.
const QDir kHelp(QStringLiteral(TALVENA_PROGRAM_DIR "/Guida"));
// The topics run 40, 50, … 120, which makes nine pages; each topic loop stops at kLastTopic, so a
// neighbour check never names a page outside this range.
constexpr int kFirstTopic = 40, kLastTopic = 120, kTopicStep = 10;

QString TopicFile(int topic) {
    return QString::number(topic) + QStringLiteral(".html");
}

// A file that cannot be opened reads as empty bytes, so a missing page shows up later as failed
// checks on its text rather than as an error here.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values of every `attribute="..."` in a page.
QStringList AttributeValues(const QString& html, const QString& attribute) {
    QStringList values;
    // The match ignores case and captures only double-quoted values: for src, `<IMG SRC="a.png">`
    // yields a.png, while single-quoted or unquoted values are not seen.
    const QRegularExpression pattern(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(attribute),
                                     QRegularExpression::CaseInsensitiveOption);
    for (auto it = pattern.globalMatch(html); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

QString PageText(const QString& fileName) {
    return QString::fromUtf8(ReadBytes(kHelp.filePath(fileName)));
}

QStringList HelpPages() {
    // Only regular files ending in .html, sorted by name; subfolders are skipped.
    return kHelp.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

TEST(HelpPages, EveryTopicHasItsPageInTheProgramFolder) {
    for (int topic = kFirstTopic; topic <= kLastTopic; topic += kTopicStep)
        EXPECT_TRUE(QFileInfo(kHelp.filePath(TopicFile(topic))).isFile())
            << TopicFile(topic).toStdString();
    EXPECT_TRUE(QFileInfo(kHelp.filePath(QStringLiteral("indice.html"))).isFile());
}

TEST(HelpPages, EveryLinkAndPictureResolves) {
    const QStringList pages = HelpPages();
    // With an empty or wrong folder the loop below would check nothing and pass, so a minimum
    // count is required first.
    ASSERT_GE(pages.size(), 10);
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QString html = PageText(page);
        for (const QString& target : AttributeValues(html, QStringLiteral("href")) +
                                         AttributeValues(html, QStringLiteral("src"))) {
            SCOPED_TRACE(target.toStdString());
            const QUrl url(target);
            if (url.scheme() == QLatin1String("qrc")) {
                // A qrc: URL such as qrc:/img/x.png has the path /img/x.png, which is looked up
                // among the resources as :/img/x.png.
                EXPECT_TRUE(QFile::exists(QLatin1Char(':') + url.path()));
                continue;
            }
            // Any other scheme, such as http, fails this ASSERT, which ends the whole test, not
            // just this page.
            ASSERT_TRUE(url.scheme().isEmpty()) << "help pages link only to each other";
            // A bare "#passi" has an empty path and points into the same page; "50.html#passi" is
            // checked for both the file and the anchor.
            const QString file = url.path().isEmpty() ? page : url.path();
            EXPECT_TRUE(QFileInfo(kHelp.filePath(file)).isFile());
            if (url.hasFragment()) {
                // Anchors are sought as name="…" in the raw text, so a target given only by an id
                // attribute does not count.
                const QString anchor = QStringLiteral("name=\"%1\"").arg(url.fragment());
                EXPECT_TRUE(PageText(file).contains(anchor));
            }
        }
    }
}

TEST(HelpPages, TopicsLinkToTheirNeighboursAndTheIndex) {
    for (int topic = kFirstTopic; topic <= kLastTopic; topic += kTopicStep) {
        SCOPED_TRACE(topic);
        const QStringList links =
            AttributeValues(PageText(TopicFile(topic)), QStringLiteral("href"));
        EXPECT_TRUE(links.contains(QStringLiteral("indice.html")));
        // The first topic has no previous page and the last has no next one: 40 must link to 50,
        // and 120 must link to 110.
        if (topic > kFirstTopic) {
            EXPECT_TRUE(links.contains(TopicFile(topic - kTopicStep)));
        }
        if (topic < kLastTopic) {
            EXPECT_TRUE(links.contains(TopicFile(topic + kTopicStep)));
        }
    }
    const QStringList index =
        AttributeValues(PageText(QStringLiteral("indice.html")), QStringLiteral("href"));
    for (int topic = kFirstTopic; topic <= kLastTopic; topic += kTopicStep)
        EXPECT_TRUE(index.contains(TopicFile(topic))) << topic;
}

// Loads a page into a help browser as the wizard's help window does.
class BrowserPage {
public:
    explicit BrowserPage(const QString& fileName) {
        browser.resize(620, 460);
        // Loading through a local file URL lets the page's relative stylesheet and pictures
        // resolve against the help folder.
        browser.setSource(QUrl::fromLocalFile(kHelp.filePath(fileName)));
    }
    QTextBrowser browser;
};

TEST(HelpPages, PagesShowTheirTextPicturesAndStyleInTheHelpBrowser) {
    const QString h1Colour = QStringLiteral("#18468a");
    for (const QString& page : HelpPages()) {
        SCOPED_TRACE(page.toStdString());
        const QByteArray bytes = ReadBytes(kHelp.filePath(page));
        // Pages say they are UTF-8, and are.
        EXPECT_TRUE(bytes.contains("charset=utf-8"));
        // Stateless decoding of all the bytes at once; hasError then reports any invalid UTF-8
        // sequence.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(bytes);
        EXPECT_FALSE(utf8.hasError());

        BrowserPage shown(page);
        const QTextDocument* document = shown.browser.document();
        const QString text = document->toPlainText();
        // The title is the text between the first <h1> and the next </h1>; a page without a
        // heading stops at the assert below.
        const QString title =
            decoded.section(QStringLiteral("<h1>"), 1).section(QStringLiteral("</h1>"), 0, 0);
        ASSERT_FALSE(title.isEmpty());
        EXPECT_TRUE(text.contains(title)) << "the browser shows the heading";
        // The help window's caption.
        EXPECT_TRUE(document->metaInformation(QTextDocument::DocumentTitle)
                        .endsWith(QStringLiteral("Guida di Talvena")));
        // Accented letters arrive as letters, not as the bytes of their encoding.
        EXPECT_FALSE(text.contains(QChar(0xFFFD)));
        // "Ã" is what accented UTF-8 letters turn into when read as Latin-1, so finding it means a
        // wrong decoding.
        EXPECT_FALSE(text.contains(QStringLiteral("Ã")));

        // The linked stylesheet reached the browser: the heading takes its colour.
        bool styledHeading = false;
        // The colour may sit on the block's own format or on its first fragment, so either one
        // counts; the last block whose text equals the title decides.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            if (block.text() == title)
                styledHeading =
                    block.charFormat().foreground().color().name() == h1Colour ||
                    block.begin().fragment().charFormat().foreground().color().name() == h1Colour;
        EXPECT_TRUE(styledHeading);

        for (const QString& src : AttributeValues(decoded, QStringLiteral("src"))) {
            // Resolved against the page's source, as the browser does when it paints the picture.
            const QVariant picture =
                shown.browser.loadResource(QTextDocument::ImageResource, QUrl(src));
            EXPECT_TRUE(picture.isValid() && !picture.isNull()) << src.toStdString();
        }

        // A picture of the whole page for a person to look at.
        shown.browser.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        shown.browser.show();
        QApplication::processEvents();
        // With the scroll bar off, the height becomes the document's height plus both frame edges,
        // so the grab holds the whole page; the event passes let the layout follow each change.
        shown.browser.resize(620, int(document->size().height()) + 2 * shown.browser.frameWidth());
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TALVENA_HELP_RENDER_DIR));
        EXPECT_TRUE(shown.browser.grab().save(QStringLiteral(TALVENA_HELP_RENDER_DIR "/") +
                                              QFileInfo(page).baseName() + QStringLiteral(".png")));
    }
}

} // namespace
