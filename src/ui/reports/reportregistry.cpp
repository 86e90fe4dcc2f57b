#include "ui/reports/reportregistry.h"

#include "base/heapsettings.h"
#include "base/texts/s.h"
#include "ui/widgets/openwritten.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QGuiApplication>

void ReportRegistry::addDocument(const QString& key, Document document)
{
    Entry e;
    e.kind = Kind::Document;
    e.document = std::move(document);
    add(key, std::move(e));
}

void ReportRegistry::addDialog(const QString& key, Dialog dialog)
{
    Entry e;
    e.kind = Kind::Dialog;
    e.dialog = std::move(dialog);
    add(key, std::move(e));
}

void ReportRegistry::addScreen(const QString& key, ScreenId screen)
{
    Entry e;
    e.kind = Kind::Screen;
    e.screen = screen;
    add(key, std::move(e));
}

const ReportRegistry::Entry* ReportRegistry::find(const QString& key) const
{
    auto it = m_entries.constFind(key);
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

void ReportRegistry::add(const QString& key, Entry entry)
{
    // Two families claiming one key is a slip of the program: the first
    // keeps it, so that what a tile runs never depends on the order.
    if (m_entries.contains(key)) {
        qWarning().noquote() << "report registry: key registered twice:" << key;
        Q_ASSERT_X(false, "ReportRegistry::add", "key registered twice");
        return;
    }
    m_entries.insert(key, std::move(entry));
}

bool ReportRunner::run(QWidget* context, const Make& make)
{
    if (m_busy)
        return false;
    m_busy = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Done {
        bool& busy;
        ~Done()
        {
            QGuiApplication::restoreOverrideCursor();
            busy = false;
        }
    } done{m_busy};

    const Result<QString> written = [&]() -> Result<QString> {
        try {
            return make();
        } catch (const FailureError& e) {
            return e.failure();
        }
    }();
    // The rows and the document are gone now: what a long report took
    // goes back to the system, so that the program does not stay at its
    // peak for the rest of the day.
    heapsettings::giveBackFreed();
    // A failure of the user's own making says what it is; a technical one
    // says that no document came of the run.
    if (openwritten::open(context, written, QStringLiteral("report run"), S::reportRunFailed()) && !m_note.isEmpty()) {
        snackbar::showError(context, m_note);
        m_note.clear();
    }
    return true;
}
