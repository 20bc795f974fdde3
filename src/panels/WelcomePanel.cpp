/*
 * Builds the first panel of the wizard: a background picture, a heading and fixed welcome texts
 * laid out in twips. It shows the logo strip, and its back button is disabled because no panel
 * comes before it. The numbered list is drawn as one label per line, placed from a table of texts
 * and left edges.
 */
#include "panels/WelcomePanel.h"

#include "gui/Controls.h"
#include "gui/Fonts.h"
#include "gui/Pictures.h"

#include <QLabel>

namespace talvena {
namespace {

// A bold font widens the text, so the label is resized to fit it.
void Bold(QLabel* label) {
    label->setFont(SansSerifFont(8.25, true));
    label->adjustSize();
}

} // namespace

WelcomePanel::WelcomePanel(QWidget* parent, WizardState& state)
    : Panel(1, parent, state, {.logo = true, .backEnabled = false}) {
    SetPicture(ArtPicture(QStringLiteral("background1.ppm")));
    NewHeading(this, QStringLiteral("lblLabel(1)"), QStringLiteral("Benvenuti in Talvena!"), 2520,
               120);
    NewLabel(this, QStringLiteral("lblWelcome1"),
             QStringLiteral("Talvena ti apre le porte della comunicazione in Internet, "
                            "consentendoti di costruire il tuo sito in modo semplice e veloce."),
             2580, 900, 6660, 450);
    NewLabel(
        this, QStringLiteral("lblWelcome2"),
        QStringLiteral("Scegli l'argomento da trattare e l'impostazione grafica, inserisci le "
                       "informazioni richieste e lascia che Talvena si preoccupi di tutto il "
                       "resto: dati gli ingredienti giusti, otterrai pagine Internet personali "
                       "pronte per essere pubblicate."),
        2580, 1500, 6660, 660);
    Bold(NewLabel(this, QStringLiteral("lblWelcome3"),
                  QStringLiteral("Questo programma ti consente di:"), 2580, 2400));
    // Each line has its own left edge. The continuation of item 2 starts at 3030 so that it sits
    // under that item's text rather than under its number.
    const struct {
        const char* text;
        int left;
    } lines[] = {
        {"1. Definire i parametri generali del sito da creare.", 2820},
        {"2. Impostare l'interfaccia grafica scegliendo lo stile da applicare", 2820},
        {"tra i modelli disponibili.", 3030},
        {"3. Creare le pagine del sito partendo dalla struttura più adeguata.", 2820},
        {"4. Salvare il progetto all'interno della cartella desiderata.", 2820},
        {"5. Esportare sul proprio spazio Internet le pagine realizzate.", 2820},
    };
    int top = 2760;
    int n = 0;
    for (const auto& line : lines) {
        // The texts are decoded as UTF-8 because some contain accented letters. n counts lines,
        // not items, so the six lines become lblWelcomeItem1 to lblWelcomeItem6.
        NewLabel(this, QStringLiteral("lblWelcomeItem%1").arg(++n), QString::fromUtf8(line.text),
                 line.left, top);
        // Lines are 285 twips apart, so the sixth starts at 2760 + 5 * 285 = 4185.
        top += 285;
    }
    Bold(NewLabel(this, QStringLiteral("lblWelcome4"),
                  QStringLiteral("Clicca sul pulsante \"Avanti\" per iniziare a lavorare e...  "
                                 "buon divertimento !"),
                  2580, 5160));
}

} // namespace talvena
