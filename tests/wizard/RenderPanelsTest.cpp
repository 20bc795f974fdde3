// Renders each panel of the wizard, as a person reaches it, to a PNG in the build folder, so
// that the layout can be looked at: nothing clipped, overlapping or cut off.
#include "WizardFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QTextEdit>

namespace talvena::test {
namespace {

class RenderPanelsTest : public WizardTest {
protected:
    void Render(const QString& name) {
        QDir().mkpath(QStringLiteral(TALVENA_RENDER_DIR));
        const QString file = QStringLiteral(TALVENA_RENDER_DIR "/") + name + QStringLiteral(".png");
        const QImage picture = Window().grab().toImage();
        EXPECT_EQ(picture.size(), Window().size());
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    }
};

TEST_F(RenderPanelsTest, EveryPanelAsAPersonReachesIt) {
    WriteHostFile("C:\\Foto\\citta.jpg", ReadFileBytes(std::filesystem::path(TALVENA_SOURCE_DIR) /
                                                       "tools/preview-sample/citta.jpg"));
    Start();
    Render(QStringLiteral("panel1"));
    Next();
    Render(QStringLiteral("panel2"));
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Il mio sito"));
    Next();
    Type(QStringLiteral("txtAuthorName"), QStringLiteral("Anna Rossi"));
    Render(QStringLiteral("panel3"));
    Next();
    PassStylePanel();
    Back();
    Render(QStringLiteral("panel4"));
    Next();
    Type(QStringLiteral("txtPageTitle"), QStringLiteral("Benvenuti"));
    ClickThumbnail(3);
    Render(QStringLiteral("panel5"));
    Next();
    ASSERT_EQ(Shown(), 6);
    ChoosePicture("C:\\Foto\\citta.jpg");
    Render(QStringLiteral("panel6-image"));
    Next();
    ASSERT_EQ(Shown(), 6);
    // A text with formats, the caret in the bold centred title: those buttons pressed.
    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("Benvenuti nel mio sito!"));
    Key(Qt::Key_Return);
    TypeKeys(Control<QTextEdit>("rchText"), QStringLiteral("Qui racconto i miei viaggi."));
    SelectInEditor(0, 9);
    ClickToolbar(2);
    ClickToolbar(9);
    ClickToolbar(9);
    ClickToolbar(6);
    dialogs.AnswerColor(0x003399);
    ClickToolbar(12);
    SelectInEditor(38, 6);
    ClickToolbar(3);
    SelectInEditor(3, 0);
    Render(QStringLiteral("panel6-text"));
    // Both lines selected: bold, italic and the alignment in part, the mixed look.
    SelectInEditor(4, 40);
    Render(QStringLiteral("panel6-text-mixed"));
    for (int guard = 0; guard < 40 && Wizard().CurrentPanel() != 7; ++guard) {
        if (Wizard().CurrentPanel() == 5)
            PassStructurePanel(QStringLiteral("Pagina"), 1);
        else
            Next();
    }
    ASSERT_EQ(Shown(), 7);
    Render(QStringLiteral("panel7"));
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    // Panel 7 once more while the site is being generated, with its progress.
    const auto show = Window().Site().ExportStatus;
    bool rendered = false;
    Window().Site().ExportStatus = [&](const std::string& status, std::int16_t percent) {
        show(status, percent);
        if (percent >= 50 && !rendered) {
            Render(QStringLiteral("panel7-progress"));
            rendered = true;
        }
    };
    Next();
    EXPECT_TRUE(rendered);
    ASSERT_EQ(Shown(), 8);
    Render(QStringLiteral("panel8"));
    Next();
    ASSERT_EQ(Shown(), 9);
    Render(QStringLiteral("panel9"));
}

} // namespace
} // namespace talvena::test
