/*
 * Builds a static page that tells the user the program is up to date, with a check mark, two lines
 * of text and the installed version. The constructor lays everything out at once and leaves the
 * version for a zero-delay timer, which fills in both the label and the value that
 * installedVersion() returns.
 */
#include "ui/updates/uptodatescreen.h"

#include "base/texts/s.h"
#include "platform/getversion.h"
#include "ui/shell/pagebar.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

UpToDateScreen::UpToDateScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UpToDateScreen"));
    setAutoFillBackground(true);
    auto* bar = new PageBar(S::Updatprgrm(), this);
    bar->setTitleAlignment(Qt::AlignCenter);

    auto* check = new QLabel(QStringLiteral("✔"), this);
    check->setObjectName(QStringLiteral("checkMark"));
    check->setAlignment(Qt::AlignCenter);
    check->setStyleSheet(QStringLiteral("color: #2E7D32; font-size: 96pt;"));
    auto* title = new QLabel(S::updateUpToDate(), this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 24pt; font-weight: bold;"));
    auto* line = new QLabel(S::updateLatest(), this);
    line->setAlignment(Qt::AlignCenter);
    line->setStyleSheet(QStringLiteral("color: grey; font-size: 16pt;"));
    m_version = new QLabel(S::homeVersion(), this);
    m_version->setObjectName(QStringLiteral("installedVersion"));
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setStyleSheet(QStringLiteral("font-size: 14pt;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addStretch();
    layout->addWidget(check);
    layout->addWidget(title);
    layout->addWidget(line);
    layout->addWidget(m_version);
    layout->addStretch();

    // Read once the page is prepared; until then the line shows the label alone.
    QTimer::singleShot(0, this, [this] {
        // Runs on a later pass of the event loop, so installedVersion() is empty right after
        // construction. The page is the timer's context object: if it is destroyed first, this
        // doesn't run.
        m_installedVersion = getversion::getAppVersion();
        m_version->setText(S::homeVersion() + m_installedVersion);
    });
}
