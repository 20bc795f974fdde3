// The layout of every panel in every state it can show, at 96 DPI with the fonts the program
// ships: every control inside its parent, no two controls that take input over each other,
// every label's text inside its box. The longest texts each panel can get are put in.
#include "LayoutCheck.h"
#include "TestServers.h"
#include "WizardFixture.h"
#include "support/TestPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace talvena::test {
namespace {

using ::testing::IsEmpty;

class LayoutTest : public WizardTest {
protected:
    void ExpectLaidOut(const std::string& state) {
        EXPECT_THAT(LayoutFaults(Window()), IsEmpty()) << state;
    }
    QTreeWidgetItem* Entry(const std::string& path) {
        for (QTreeWidgetItem* entry : StyleEntries())
            if (StylePanel::FullPath(entry) == path) return entry;
        ADD_FAILURE() << "no entry " << path;
        return nullptr;
    }
};

TEST_F(LayoutTest, EveryPanelInEveryStateFitsItsWindow) {
    // A catalogue with a deep folder, a model with its preview and one without.
    WriteHostFile("C:\\Programma\\ModelStyle.ini",
                  "[ModelStyle]\r\nA;Arte;1\r\nAA;Galleria;2\r\nAB;Senza anteprima;2\r\n"
                  "B;Eventi;1\r\nBA;Matrimonio;1\r\nBAA;Classico;2\r\n");
    WriteHostFile("C:\\Programma\\Progetti\\Un progetto salvato prima.tvp", "x");
    WriteHostFile("C:\\Foto\\panorama.jpg", FlatJpeg(16000, 12500));
    Start();
    ExpectLaidOut("the welcome panel");
    Next();
    ExpectLaidOut("the project panel, a new project");
    QTest::mouseClick(Control<QRadioButton>("optPrjOpen"), Qt::LeftButton);
    ExpectLaidOut("the project panel, a saved project");
    QTest::mouseClick(Control<QRadioButton>("optPrjCreate"), Qt::LeftButton);
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Il mio sito"));
    Next();
    ASSERT_EQ(Shown(), 3);
    ExpectLaidOut("the settings panel");
    // The longest hint, under the mouse.
    QTest::mouseMove(Control("cmdSiteSoundTrack"));
    ASSERT_THAT(Control<QLabel>("lblInfo")->text().toStdString(),
                ::testing::HasSubstr("colonna sonora"));
    ExpectLaidOut("the settings panel, the sound track's hint");
    for (int guard = 0; guard < 10 && Control<QLineEdit>("txtSiteTotalPages")->text() != "10";
         ++guard)
        ClickPageArrow(true);
    ASSERT_EQ(Control<QLineEdit>("txtSiteTotalPages")->text(), QStringLiteral("10"));
    Next();
    ASSERT_EQ(Shown(), 4);
    ExpectLaidOut("the style panel, the folder view");
    SelectStyle(Entry("Eventi\\Matrimonio"));
    ExpectLaidOut("the style panel, a folder two levels down");
    SelectStyle(Entry("Arte\\Senza anteprima"));
    ExpectLaidOut("the style panel, a model without a preview");
    SelectStyle(Entry("Arte\\Galleria"));
    ExpectLaidOut("the style panel, a model's preview");
    Next();

    // Nine pages of one text, then the last one of six pictures.
    ASSERT_EQ(Shown(), 5);
    ExpectLaidOut("the structure panel");
    PassStructurePanel(QStringLiteral("Pagina"), 1);
    ExpectLaidOut("the object panel, a text");
    for (int guard = 0; guard < 40 && Wizard().CurrentPage() < 10; ++guard) {
        if (Wizard().CurrentPanel() == 5)
            PassStructurePanel(QStringLiteral("Pagina"), 1);
        else
            Next();
    }
    ASSERT_EQ(Heading(), QStringLiteral("Pagina 10/10: Struttura della pagina"));
    Key(Qt::Key_Down);
    ExpectLaidOut("the structure panel of page 10, scrolled");
    PassStructurePanel(QStringLiteral("Album"), 12);
    ExpectLaidOut("the object panel, a picture not chosen");
    for (int object = 1; object < 6; ++object)
        Next();
    ASSERT_EQ(Heading(), QStringLiteral("Pagina 10/10: Inserimento oggetto 6"));
    ChoosePicture("C:\\Foto\\panorama.jpg");
    ASSERT_TRUE(Control("imgPreview")->isVisible());
    ExpectLaidOut("the object panel, the preview of 200 megapixels");
    Next();

    ASSERT_EQ(Shown(), 7);
    ExpectLaidOut("the creation panel");
    Type(QStringLiteral("txtExportDir"), QStringLiteral("C:\\Sito"));
    bool during = false;
    const auto show = Window().Site().ExportStatus;
    Window().Site().ExportStatus = [&](const std::string& status, std::int16_t percent) {
        show(status, percent);
        if (!during && percent >= 80) {
            during = true;
            ExpectLaidOut("the creation panel during the generation: " + status);
        }
    };
    Next();
    ASSERT_TRUE(during);
    ASSERT_EQ(Shown(), 8);
    ExpectLaidOut("the finish panel");
    Next();
    ASSERT_EQ(Shown(), 9);
    ExpectLaidOut("the publishing panel");

    // During an upload, with its progress and the command on its way, to a server whose
    // certificate the transfer is told to trust.
    TempDir root, work;
    FtpServerOptions tls;
    tls.tls = FtpTls::Explicit;
    tls.cert = work.path() / "cert.pem";
    tls.key = work.path() / "key.pem";
    MakeCertificate(tls.cert, tls.key, "IP:127.0.0.1");
    PanelNo<PublishPanel>(9).inetFTP.SetExtraCAFile(tls.cert.string());
    FtpServer server(root.path(), root.path() / "ftp.log", tls);
    Type(QStringLiteral("txtLogin"), QStringLiteral("anna"));
    Type(QStringLiteral("txtFTP"), QString::fromStdString(server.Address()));
    Type(QStringLiteral("txtPassword"), QStringLiteral("segreta"));
    bool uploading = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (uploading || !Control<QLabel>("lblInet")->text().startsWith(QStringLiteral("SEND ")))
            return;
        uploading = true;
        ExpectLaidOut("the publishing panel during an upload");
    });
    watch.start(0);
    messages.Expect("Esportazione dei file completata con successo!\r\rVuoi navigare "
                    "all'interno del tuo nuovo sito Internet ?",
                    vbCancel);
    Next();
    watch.stop();
    EXPECT_TRUE(uploading);
}

} // namespace
} // namespace talvena::test
