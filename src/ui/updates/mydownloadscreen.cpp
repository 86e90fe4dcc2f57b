/*
 * Shows the state of an update flow and drives it with one button. The constructor builds the
 * widgets, connects the flow's change signal to redraw(), asks for the published version and
 * prepares the flow. From then on redraw() derives the labels, the progress bar and the button
 * from the flow's state. A press goes to the flow or, once the download is complete, opens the
 * confirmation. Confirming starts the installer, closes the data and asks the application to exit
 * after a short delay.
 */
#include "ui/updates/mydownloadscreen.h"

#include "base/assets.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "platform/getversion.h"
#include "platform/hosted/hostedclient.h"
#include "ui/shell/myapp.h"
#include "ui/shell/pagebar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Counted from the moment the data is closed, not from the press on the confirmation's button.
constexpr int exitDelayMs = 2000;

// Plain text keeps Qt from reading markup into a label, which matters for the published version
// because that text comes from the network.
QLabel* line(const QString& text, int points, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(points);
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

MyDownloadScreen::MyDownloadScreen(QWidget* parent)
    : QWidget(parent)
    , m_flow(std::make_unique<update::UpdateFlow>(hosted::supabase().network(), update::downloadsRoot()))
{
    setObjectName(QStringLiteral("MyDownloadScreen"));
    setAutoFillBackground(true);
    auto* bar = new PageBar(S::Updatprgrm(), this);
    bar->setTitleAlignment(Qt::AlignCenter);

    auto* image = new QLabel(this);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(QPixmap(assets::path(QStringLiteral("assets/software.png")))
                         .scaled(150, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_installedLabel = line(QString(), 16, this);
    m_installedLabel->setObjectName(QStringLiteral("installedVersion"));
    auto* available = line(S::updateNewAvailable(), 18, this);
    m_publishedLabel = line(QString(), 16, this);
    m_publishedLabel->setObjectName(QStringLiteral("publishedVersion"));
    m_problem = line(QString(), 12, this);
    m_problem->setObjectName(QStringLiteral("updateProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #C62828;"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    // The bar takes whole numbers, so the flow's fraction is shown in thousandths: 0.25 becomes
    // 250.
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(300, 16);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("downloadButton"));
    // 180 wide, wider when its label needs it (the words of "no update").
    m_button->setMinimumWidth(180);
    m_button->setFixedHeight(60);
    m_button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: #2E7D32; color: white; font-size: 14pt; "
                                           "border-radius: 8px; padding: 0 16px; }"
                                           " QPushButton:disabled { background: #81C784; }"));
    connect(m_button, &QPushButton::clicked, this, &MyDownloadScreen::pressed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addStretch();
    layout->addWidget(image);
    layout->addWidget(m_installedLabel);
    layout->addWidget(available);
    layout->addWidget(m_publishedLabel);
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addWidget(m_problem);
    layout->addStretch();

    // Connected before prepare() runs, so a state change it signals already reaches the page.
    connect(m_flow.get(), &update::UpdateFlow::changed, this, &MyDownloadScreen::redraw);
    m_installed = getversion::getAppVersion();
    // The answer can arrive after the page was closed, and the callback is not tied to the page's
    // lifetime. The guard is null by then and the answer is dropped.
    QPointer<MyDownloadScreen> guard(this);
    getversion::runExecutable(hosted::supabase().network(), [guard](const QString& published) {
        if (guard) {
            guard->m_published = published.trimmed();
            guard->redraw();
        }
    });
    m_flow->prepare();
    // Fills the labels and the button once even if prepare() signalled no change. Until the
    // published version arrives the page shows the initial 0.0.0, unless the flow already knows a
    // version.
    redraw();
}

MyDownloadScreen::~MyDownloadScreen() = default;

// Cuts instead of rounding, so the label doesn't run ahead of the download: 0.375 is 37.5 percent,
// which with no decimals reads " 37%", not " 38%".
QString MyDownloadScreen::percentText(double progress)
{
    return QStringLiteral(" ") + money::cutTowardZeroText(pos::decimalplaces, progress * 100) + QStringLiteral("%");
}

// Sets each state-dependent widget anew on every call, so it can run at any time and in any order
// of states. Both the flow's signal and the arriving published version call it.
void MyDownloadScreen::redraw()
{
    using State = update::UpdateFlow::State;
    m_installedLabel->setText(S::updateInstalled() + m_installed);
    // The version on offer is the signed one once it is known.
    const QString shown = m_flow->version().isEmpty() ? m_published : m_flow->version();
    m_publishedLabel->setText(S::updatePublished() + shown);
    const State state = m_flow->state();
    // The bar stays visible after the download is complete, until the flow moves to another state.
    m_progress->setVisible(state == State::Downloading || state == State::Downloaded);
    m_progress->setValue(int(m_flow->progress() * 1000));
    m_problem->setVisible(state == State::NoUpdate || state == State::Failed);
    m_problem->setText(m_flow->failure().userText());
    // The button takes presses in the three states where the user has something to decide. While
    // checking, downloading or starting, and when there is no update, it is disabled and serves as
    // a status text.
    m_button->setEnabled(state == State::Ready || state == State::Failed || state == State::Downloaded);
    switch (state) {
    case State::Checking:
    case State::Started:
        m_button->setIcon(QIcon());
        m_button->setText(QStringLiteral("…"));
        break;
    case State::NoUpdate:
        m_button->setIcon(QIcon());
        m_button->setText(S::updateNoInstallHere());
        break;
    // A failed update offers the same download button as a ready one, with the reason shown below
    // it.
    case State::Ready:
    case State::Failed:
        m_button->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        m_button->setText(S::updateDownloadNow());
        break;
    case State::Downloading:
        m_button->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        m_button->setText(percentText(m_flow->progress()));
        break;
    case State::Downloaded:
        m_button->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        m_button->setText(S::updateNow());
        break;
    }
}

// Installing ends the program, so a finished download asks first. The other enabled states, Ready
// and Failed, go straight to the flow.
void MyDownloadScreen::pressed()
{
    if (m_flow->state() == update::UpdateFlow::State::Downloaded)
        confirm();
    else
        m_flow->press();
}

// Opens the confirmation and returns at once. The rest happens in the two button handlers, and the
// dialog deletes itself when it closes.
void MyDownloadScreen::confirm()
{
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("installConfirmation"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("BelvoqPOS"));
    auto* layout = new QVBoxLayout(dialog);
    auto* title = line(QStringLiteral("BelvoqPOS"), 16, dialog);
    layout->addWidget(title);
    layout->addWidget(line(S::updateWillClose(), 14, dialog));
    auto* back = new QPushButton(S::backOut(), dialog);
    back->setObjectName(QStringLiteral("installBack"));
    back->setStyleSheet(QStringLiteral("color: red;"));
    auto* go = new QPushButton(S::Continue(), dialog);
    go->setObjectName(QStringLiteral("installGo"));
    go->setStyleSheet(QStringLiteral("color: green;"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(go);
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, dialog, [this, dialog] {
        m_flow->back();
        dialog->reject();
    });
    connect(go, &QPushButton::clicked, dialog, [this, dialog] {
        // The result is kept in a local because the dialog closes either way, and the steps that
        // end the program depend on it.
        const Status started = m_flow->install();
        dialog->accept();
        if (!started)
            return; // the page shows why; the program stays
        // The installer runs: the data file closes, then the program ends.
        SqlDb::closeAll();
        // The application is looked up now, while the page surely exists. The timer has no context
        // object, so it fires even if the page is gone by then, and the guard covers an
        // application that has gone too.
        QPointer<MyApp> app(MyApp::of(this));
        QTimer::singleShot(exitDelayMs, [app] {
            if (app)
                Q_EMIT app->exitRequested();
        });
    });
    // Unlike exec(), open() starts no nested event loop, so the page's signals go on as usual
    // behind the dialog.
    dialog->open();
}
