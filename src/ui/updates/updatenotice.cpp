/*
 * Checks for a newer version and offers it in a modal notice. getcheck() asks for the published
 * version and, when the answer comes, compares it with the installed one, marks the home screen,
 * sounds the alert and opens the dialog. Both dialog buttons set pos::updateanswered, which
 * silences later checks in the same run, and the update button also opens the download screen.
 */
#include "ui/updates/updatenotice.h"

#include "base/texts/s.h"
#include "platform/getversion.h"
#include "platform/hosted/hostedclient.h"
#include "ui/shell/screens.h"
#include "ui/widgets/alertsound.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace updatenotice {
namespace {

QLabel* ctext(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(18);
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Only its buttons close it: Escape does not.
class NoticeDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {}
};

} // namespace

void alertsoun()
{
    alertsound::play();
}

int alertsPlayed()
{
    return alertsound::played();
}

void getcheck(QWidget& home, std::function<void()> markNewer)
{
    // The answer arrives later, when the home screen may be gone. Then neither markNewer nor the
    // dialog may touch it.
    QPointer<QWidget> guard(&home);
    getversion::runExecutable(hosted::supabase().network(), [guard, markNewer](const QString& latest) {
        if (!guard)
            return;
        // Goes on only for -1, the installed version being older, as with 1.2.0 against 1.3.0. The
        // flag is read here, not when the request starts, so an answer given in the meantime
        // counts.
        if (getversion::compareVersions(getversion::getAppVersion(), latest) != -1 || pos::updateanswered)
            return;
        markNewer();
        alertsoun();
        showUpdateDialog(guard, latest);
    });
}

QDialog* showUpdateDialog(QWidget* parent, const QString& version)
{
    auto* dialog = new NoticeDialog(parent);
    dialog->setObjectName(QStringLiteral("updateDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(ctext(S::updateNew(), dialog));
    layout->addWidget(ctext(S::updateNewer(), dialog));
    auto* line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto* number = ctext(S::updateVersionNumber() + version, dialog);
    number->setObjectName(QStringLiteral("updateVersion"));
    layout->addWidget(number);

    auto* cancel = new QPushButton(S::Cancel(), dialog);
    cancel->setObjectName(QStringLiteral("updateCancel"));
    cancel->setStyleSheet(QStringLiteral("color: red;"));
    auto* go = new QPushButton(S::Updatprgrm(), dialog);
    go->setObjectName(QStringLiteral("updateGo"));
    go->setStyleSheet(QStringLiteral("color: green;"));
    go->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(go);
    layout->addLayout(buttons);

    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
        pos::updateanswered = true;
        // done() closes the dialog directly, because reject() is overridden to do nothing.
        dialog->done(QDialog::Rejected);
    });
    // The screen is guarded on its own, since the handler uses it after the dialog has been
    // accepted.
    QPointer<QWidget> over(parent);
    QObject::connect(go, &QPushButton::clicked, dialog, [dialog, over] {
        pos::updateanswered = true;
        dialog->accept();
        if (over)
            screens::push(over, ScreenId::MyDownloadScreen);
    });
    dialog->open();
    return dialog;
}

} // namespace updatenotice
