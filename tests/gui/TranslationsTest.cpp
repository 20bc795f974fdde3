#include "gui/Translations.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace talvena {
namespace {

// The standard dialogs take their button texts from Qt's catalogue: after the install they
// read in Italian, as every other text of the program does.
TEST(Translations, QtsOwnDialogTextsAreItalian) {
    ASSERT_TRUE(InstallItalianTranslations(*QCoreApplication::instance()))
        << "qtbase_it.qm not found in " << TranslationFolders().join(", ").toStdString();

    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));

    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const auto boxes = dialog.findChildren<QDialogButtonBox*>();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.front()->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
}

} // namespace
} // namespace talvena
