// The photo choice of panel 7: on by default, remembered in the user's settings and not in the
// project, and followed by the generation (the photo plugin lies beside the tests as beside the
// wizard).
#include "WizardFixture.h"
#include "photos/PhotoFixtures.h"

#include <QCheckBox>
#include <QSettings>

namespace talvena::test {
namespace {

class CreationPhotosTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(settings.path().string()));
    }
    // The site of one page whose picture is a phone photo, on panel 7, to be made into `folder`.
    void WalkWithPhoto(const QString& folder) {
        Start();
        WalkNewSiteToStyle(QStringLiteral("Foto"), 1);
        PassStylePanel();
        WalkToCreation();
        classObject& object = Window().Site().Page.Item(1).Object.Item(1);
        object.SetObjectType(otImage);
        object.SetInfo("C:\\Foto\\mare.jpg");
        Type(QStringLiteral("txtExportDir"), folder);
    }
    QCheckBox* Box() { return Control<QCheckBox>("chkWebPhotos"); }

    TempDir settings;
    const std::string photo = WithMetadata(PhotoJpeg(3200, 2400), PhoneTags(6));
};

TEST_F(CreationPhotosTest, WebCopiesByDefaultAndTheChoiceIsRemembered) {
    WriteHostFile("C:\\Foto\\mare.jpg", photo);
    WalkWithPhoto(QStringLiteral("C:\\Web"));
    ASSERT_TRUE(Box()->isVisible());
    EXPECT_TRUE(Box()->isChecked());
    EXPECT_EQ(Box()->text().remove(QLatin1Char('&')),
              QStringLiteral("Prepara le foto per il web (più leggere, senza la posizione)"));
    Next();
    ASSERT_EQ(Shown(), 8);
    const std::string web = ReadHostFile("C:\\Web\\images\\mare.jpg");
    EXPECT_EQ(SizeOf(web).height, 1600);
    EXPECT_FALSE(HasLocation(web));

    // Off, with the keyboard, in a wizard started anew: remembered at once.
    WalkWithPhoto(QStringLiteral("C:\\Originali"));
    ASSERT_TRUE(Box()->isChecked());
    Box()->setFocus();
    QTest::keyClick(Box(), Qt::Key_Space);
    EXPECT_FALSE(Box()->isChecked());
    EXPECT_FALSE(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Talvena"),
                           QStringLiteral("Talvena"))
                     .value(QStringLiteral("Foto/PerIlWeb"), true)
                     .toBool());
    Next();
    ASSERT_EQ(Shown(), 8);
    const std::string original = ReadHostFile("C:\\Originali\\images\\mare.jpg");
    EXPECT_TRUE(SamePixels(original, photo));
    EXPECT_FALSE(HasLocation(original));

    // The next wizard shows the box as it was left.
    WalkWithPhoto(QStringLiteral("C:\\Ancora"));
    EXPECT_FALSE(Box()->isChecked());
}

} // namespace
} // namespace talvena::test
