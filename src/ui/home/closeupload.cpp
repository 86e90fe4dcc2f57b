/*
 * Uploads a copy of the data file before the program closes, and emits finished() when closing may
 * go ahead. start() checks the account, takes the copy and begins the upload; its failures and the
 * upload's reply all end in uploaded(). A failure leads to a question whose retry runs start()
 * again, whose second choice emits finished() without a copy, and whose cancel emits nothing.
 */
#include "ui/home/closeupload.h"

#include "base/texts/s.h"
#include "data/snapshot.h"
#include "data/sqldb.h"
#include "domain/account/hostedsigner.h"
#include "platform/hosted/hostedclient.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString uploadedText()
{
    return S::homeUploaded();
}

QString failedText()
{
    return S::homeUploadFailed();
}

} // namespace

CloseUpload::CloseUpload(QWidget* home)
    : QObject(home)
    , m_home(home)
{
}

CloseUpload::~CloseUpload() = default;

// The name depends on the user id alone, so every closing copy of one account goes to the same
// object name.
QString CloseUpload::objectName(const QString& userId)
{
    return QStringLiteral("XX") + userId + QStringLiteral("XXbelvoqpos.Belvoq");
}

void CloseUpload::start()
{
    // A second call during an upload is ignored. The flag is cleared only in uploaded(), so each
    // way out after it is set must pass through there, or later calls would do nothing.
    if (m_uploading)
        return;
    hosted::HostedClient& client = hosted::supabase();
    if (!client.isSignedIn()) {
        uploaded(false, QStringLiteral("not signed in"));
        return;
    }
    SqlDb db;
    if (!account::closingCopyAllowed(db, client.currentUserId())) {
        uploaded(false, QStringLiteral("the copy is for an administrator, under an account an administrator signed in"));
        return;
    }
    m_uploading = true;
    LoadingDialogManager::showLoadingDialog(m_home, QStringLiteral("حفظ البيانات و الخروج..."));
    // The file other workstations may be writing is copied through SQLite,
    // never read as raw bytes.
    m_dir = std::make_unique<QTemporaryDir>();
    // The folder is held in a member because the upload outlives this function: the copy has to
    // exist until uploaded() releases it.
    const QString copy = m_dir->filePath(QStringLiteral("copy.Belvoq"));
    // An unusable temporary folder is turned into the same kind of failure as a failed copy, so
    // one branch below handles both.
    const Status made = m_dir->isValid() ? snapshot::copyDataFile(SqlDb::boundPath(), copy)
                                         : Status(Failure::ofKey(QStringLiteral("snapshotFailed"), m_dir->errorString()));
    // Set on each copy attempt, also a successful one, so a retry that gets its copy made drops
    // the damage warning of the attempt before.
    m_damaged = !made && made.failure().key == QLatin1String("dataFileDamaged");
    if (!made) {
        uploaded(false, made.failure().detail);
        return;
    }
    // The reply may arrive after this object is gone; the guarded pointer is then null and the
    // reply is dropped.
    QPointer<CloseUpload> self(this);
    client.uploadFile(QStringLiteral("databases"), objectName(client.currentUserId()), copy, [self](Status done) {
        if (self)
            self->uploaded(done.ok(), done.ok() ? QString() : done.failure().detail);
    });
}

void CloseUpload::uploaded(bool ok, const QString& detail)
{
    // The state is reset before anything is shown, since a retry calls start(), which would return
    // at once with the flag still set. Releasing the folder also deletes the copy from disk.
    m_uploading = false;
    m_uploadOk = ok;
    m_dir.reset();
    LoadingDialogManager::hideLoadingDialog(m_home);
    if (ok) {
        snackbar::show(m_home, uploadedText(), QColor(0x2E7D32));
        Q_EMIT finished();
        return;
    }
    // The technical detail goes to the log only; the user sees the general failure text.
    qWarning().noquote() << "closing copy failed:" << detail;
    snackbar::show(m_home, failedText(), QColor(0xC62828));
    askAfterFailure();
}

void CloseUpload::askAfterFailure()
{
    if (!m_home)
        return;
    const QString question =
        m_damaged ? S::dataFileDamaged() + QStringLiteral("\n\n") + S::uploadFailedQuestion() : S::uploadFailedQuestion();
    // The box is opened without blocking, so it lives on the heap, deletes itself when closed and
    // answers through buttonClicked.
    auto* box = new QMessageBox(QMessageBox::Warning, failedText(), question, QMessageBox::NoButton, m_home);
    box->setObjectName(QStringLiteral("uploadFailed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Plain text keeps the two line breaks before the question and prevents any markup from being
    // interpreted.
    box->setTextFormat(Qt::PlainText);
    QPushButton* retry = box->addButton(S::uploadRetry(), QMessageBox::AcceptRole);
    retry->setObjectName(QStringLiteral("uploadRetry"));
    QPushButton* without = box->addButton(S::uploadCloseWithoutCopy(), QMessageBox::DestructiveRole);
    without->setObjectName(QStringLiteral("uploadCloseWithoutCopy"));
    box->addButton(S::Cancel(), QMessageBox::RejectRole)->setObjectName(QStringLiteral("uploadStay"));
    QPointer<CloseUpload> self(this);
    // Cancel matches neither button, so no signal is sent and the program stays open.
    connect(box, &QMessageBox::buttonClicked, this, [self, retry, without](QAbstractButton* b) {
        if (!self)
            return;
        if (b == retry)
            self->start();
        else if (b == without)
            Q_EMIT self->finished();
    });
    box->open();
}
