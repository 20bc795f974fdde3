// A Qt generic plugin that the install test loads into the installed wizard, a program it did
// not build, with QT_QPA_GENERIC_PLUGINS=talvenaprobe:REPORT. As soon as the window shows a
// panel, or a message box comes up, it writes into the file REPORT what a person would see
// (the window's caption, the panel, its chosen options and lists, the message) and ends the
// process, so that no window is left waiting for a person.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>

namespace {

class Probe : public QObject {
public:
    explicit Probe(const QString& report) : m_report(report) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Probe::Look);
        timer->start(50);
        m_clock.start();
    }

private:
    void Look() {
        QStringList lines;
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            if (auto* box = qobject_cast<QMessageBox*>(top))
                lines << QStringLiteral("message ") + box->text();
            else if (top->objectName() == QLatin1String("frmMain"))
                window = top;
        }
        QWidget* panel = nullptr;
        if (window)
            for (QWidget* child : window->findChildren<QWidget*>())
                if (child->objectName().startsWith(QLatin1String("picPanel(")) &&
                    child->isVisible())
                    panel = child;
        // Start-up takes longer than this only when it hangs.
        if (lines.isEmpty() && !panel && m_clock.elapsed() < 60000) return;
        if (window) lines.prepend(QStringLiteral("window ") + window->windowTitle());
        if (panel) {
            lines << QStringLiteral("panel ") + panel->objectName();
            for (auto* option : panel->findChildren<QAbstractButton*>())
                if (option->isVisible() && option->isCheckable() && option->isChecked())
                    lines << QStringLiteral("checked ") + option->objectName();
            for (auto* list : panel->findChildren<QComboBox*>())
                if (list->isVisible())
                    lines << QStringLiteral("list ") + list->objectName() + QLatin1Char(' ') +
                                 list->currentText();
        }
        if (lines.isEmpty()) lines << QStringLiteral("nothing shown");
        QFile file(m_report);
        if (file.open(QIODevice::WriteOnly)) file.write((lines.join('\n') + '\n').toUtf8());
        file.close();
        std::_Exit(0);
    }

    QString m_report;
    QElapsedTimer m_clock;
};

} // namespace

class WizardProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WizardProbe.json")
public:
    QObject* create(const QString& key, const QString& report) override {
        return key.compare(QLatin1String("talvenaprobe"), Qt::CaseInsensitive) == 0
                   ? new Probe(report)
                   : nullptr;
    }
};

#include "WizardProbe.moc"
