// What a screen reader finds on every panel, asked of Qt's accessibility interfaces as the
// desktop's accessibility bus asks them: every control that takes the focus has a name, the
// fields of the settings carry their hints as descriptions, the pictures that mean something
// say what they show.
#include "WizardFixture.h"

#include "gui/HelpWindow.h"
#include "panels/SettingsPanel.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gmock/gmock.h>
#include <set>

namespace talvena::test {
namespace {

using ::testing::IsEmpty;

QAccessibleInterface* Accessible(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(iface, nullptr) << widget->objectName().toStdString();
    return iface;
}

// What a screen reader says a control is: its name; for a list to drop down, whose name on
// this desktop is the entry shown, the label tied to it.
QString SpokenName(QAccessibleInterface* iface) {
    if (iface->role() != QAccessible::ComboBox) return iface->text(QAccessible::Name).trimmed();
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        return label->text(QAccessible::Name).trimmed();
    return {};
}

// The controls on screen that take the focus and have no name.
std::vector<std::string> Unnamed(QWidget* window) {
    std::vector<std::string> unnamed;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        QAccessibleInterface* iface = Accessible(widget);
        if (!iface || !iface->state().focusable || iface->state().invisible) continue;
        if (SpokenName(iface).isEmpty())
            unnamed.push_back(widget->objectName().toStdString() + " (" +
                              widget->metaObject()->className() + ")");
    }
    return unnamed;
}

class AccessibilityTest : public WizardTest {
protected:
    QString Name(const char* control) {
        return Accessible(Control(control))->text(QAccessible::Name);
    }
    QString Description(const char* control) {
        return Accessible(Control(control))->text(QAccessible::Description);
    }

    // What a reader finds besides the names, panel by panel.
    void ExpectPanelTexts(const std::string& state) {
        switch (Wizard().CurrentPanel()) {
        case 2:
            EXPECT_EQ(Name("txtSiteTitle"), QStringLiteral("Titolo del sito:")) << state;
            EXPECT_EQ(SpokenName(Accessible(Control("cboProject"))),
                      QStringLiteral("Siti precedentemente salvati:"))
                << state;
            break;
        case 3: {
            ExpectSettingsDescriptions(state);
            // The page counter's arrows are read as a counter with its number.
            QAccessibleInterface* counter = Accessible(Control("vsbSiteTotalPages"));
            EXPECT_EQ(counter->role(), QAccessible::SpinBox) << state;
            ASSERT_NE(counter->valueInterface(), nullptr) << state;
            EXPECT_EQ(counter->valueInterface()->currentValue().toString(),
                      Control<QLineEdit>("txtSiteTotalPages")->text())
                << state;
            break;
        }
        case 4:
            if (Control("imgSiteStyle")->isVisible() &&
                !Control<QLabel>("imgSiteStyle")->pixmap().isNull()) {
                EXPECT_EQ(Name("imgSiteStyle"), QStringLiteral("Anteprima dello stile Galleria"))
                    << state;
            }
            EXPECT_EQ(Name("tvwSiteStyle"), QStringLiteral("Elenco degli stili disponibili:"))
                << state;
            break;
        case 5:
            for (int n = 1; n <= 15; ++n) {
                QAccessibleInterface* structure =
                    Accessible(Find<QWidget>(QStringLiteral("imgPage(%1)").arg(n)));
                EXPECT_EQ(structure->role(), QAccessible::RadioButton) << state;
                EXPECT_EQ(structure->text(QAccessible::Name), QStringLiteral("Struttura %1").arg(n))
                    << state;
                EXPECT_FALSE(structure->text(QAccessible::Description).isEmpty()) << state;
                EXPECT_EQ(bool(structure->state().checked),
                          n == PanelNo<StructurePanel>(5).SelectedStructure())
                    << state << ", structure " << n;
            }
            break;
        case 6:
            EXPECT_THAT(Name("imgObjects").toStdString(),
                        ::testing::MatchesRegex("Struttura [0-9]+, oggetto [0-9]+ di [0-9]+: .*"))
                << state;
            break;
        case 9:
            if (Control("pgsUpload")->isVisible()) {
                QAccessibleInterface* bar = Accessible(Control("pgsUpload"));
                EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Operazione in corso:"));
                ASSERT_NE(bar->valueInterface(), nullptr) << state;
                EXPECT_GT(bar->valueInterface()->maximumValue().toInt(), 0) << state;
            }
            break;
        default:
            break;
        }
    }

    void ExpectSettingsDescriptions(const std::string& state) {
        const std::pair<const char*, const char*> fields[] = {
            {"txtAuthorName", "Inserisci il tuo nome e cognome"},
            {"txtAuthorEmail", "Inserisci il tuo indirizzo e-mail"},
            {"txtSiteDescription", "Inserisci una breve descrizione del sito"},
            {"txtSiteKeywords", "Inserisci un elenco di parole chiave"},
            {"txtSiteSoundTrack", "Utilizza il pulsante \"Scegli...\""},
            {"cmdSiteSoundTrack", "Utilizza il pulsante \"Scegli...\""},
            {"txtSiteTotalPages", "Indica il numero di pagine"},
            {"vsbSiteTotalPages", "Indica il numero di pagine"},
        };
        for (const auto& [field, start] : fields)
            EXPECT_TRUE(Description(field).startsWith(QString::fromUtf8(start)))
                << state << ": " << field << " says " << Description(field).toStdString();
    }
};

TEST_F(AccessibilityTest, EveryControlThatTakesTheFocusHasANameInEveryStateOfEveryPanel) {
    int states = 0;
    VisitEveryPanelState([&](const std::string& state) {
        ++states;
        EXPECT_THAT(Unnamed(&Window()), IsEmpty()) << state;
        ExpectPanelTexts(state);
    });
    EXPECT_EQ(states, 19) << "every state visited";
}

// The help window opened with F1 names its page and its buttons too.
TEST_F(AccessibilityTest, TheHelpWindowHasANameForEveryControl) {
    Start();
    Key(Qt::Key_F1);
    HelpWindow& help = Window().Help();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_THAT(Unnamed(&help), IsEmpty());
    EXPECT_EQ(
        Accessible(help.findChild<QWidget*>(QStringLiteral("brwHelp")))->text(QAccessible::Name),
        QStringLiteral("Pagina della guida"));
}

// The hint frame follows the focus as it follows the mouse: each field reached with Tab puts
// its hint there, which is also what the reader hears as the field's description.
TEST_F(AccessibilityTest, TheSettingsHintFollowsTheFocus) {
    Start();
    Next();
    Type(QStringLiteral("txtSiteTitle"), QStringLiteral("Prova"));
    Next();
    ASSERT_EQ(Shown(), 3);
    auto* info = Control<QLabel>("lblInfo");
    EXPECT_EQ(QApplication::focusWidget(), Control("txtAuthorName"));
    // Showing the panel keeps the first text, which tells how to get the hints.
    EXPECT_EQ(info->text(), SettingsPanel::DefaultHint());
    QWidget* panel = Control("picPanel(3)");
    std::set<std::string> reached;
    for (int guard = 0; guard < 20; ++guard) {
        Key(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (!panel->isAncestorOf(focus)) continue;
        const QString description = Accessible(focus)->text(QAccessible::Description);
        EXPECT_EQ(info->text(), description) << focus->objectName().toStdString();
        reached.insert(focus->objectName().toStdString());
    }
    EXPECT_EQ(reached,
              (std::set<std::string>{"txtAuthorName", "txtAuthorEmail", "txtSiteDescription",
                                     "txtSiteKeywords", "txtSiteSoundTrack", "cmdSiteSoundTrack",
                                     "txtSiteTotalPages", "vsbSiteTotalPages"}));
    // Over the panel's background the mouse brings back the first text; going back with the
    // keys brings the hint of the field reached.
    QTest::mouseMove(panel, QPoint(5, 5));
    EXPECT_EQ(info->text(), SettingsPanel::DefaultHint());
    for (int guard = 0; guard < 10 && !panel->isAncestorOf(QApplication::focusWidget()); ++guard)
        Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(info->text(),
              Accessible(QApplication::focusWidget())->text(QAccessible::Description));
}

} // namespace
} // namespace talvena::test
