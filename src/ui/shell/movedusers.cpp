/*
 * Tells the user which accounts were moved out of an old data file and how many were there
 * already. The message is built apart from the box that shows it, so the text can be had without a
 * window.
 */
#include "ui/shell/movedusers.h"

#include "base/texts/s.h"

#include <QDir>
#include <QMessageBox>
#include <QStringList>

namespace movedusers {

// Two names and one user already there give the main sentence, two name lines and a closing
// sentence.
QString text(const selsec::MoveReport& report, const securete::Cipher* cipher, const QString& oldFile)
{
    QStringList names;
    // A missing cipher or a failed decryption puts a placeholder in the list, so each stored name
    // keeps its line.
    for (const QString& stored : report.names)
        names << (cipher ? cipher->decrypt(stored).valueOr(S::rightsNameUnreadable()) : S::rightsNameUnreadable());
    QString out = S::rightsUsersMoved().arg(report.users).arg(QDir::toNativeSeparators(oldFile));
    if (!names.isEmpty())
        out += QStringLiteral("\n") + names.join(QStringLiteral("\n"));
    if (report.alreadyThere > 0)
        out += QStringLiteral("\n") + S::rightsUsersAlreadyThere().arg(report.alreadyThere);
    return out;
}

void show(QWidget* context, const selsec::MoveReport& report, const securete::Cipher* cipher, const QString& oldFile)
{
    // Nothing moved and nothing found means no box at all.
    if (report.users == 0 && report.alreadyThere == 0)
        return;
    auto* box = new QMessageBox(QMessageBox::Information, S::rightsUsersMovedTitle(), text(report, cipher, oldFile),
                                QMessageBox::Ok, context);
    box->setObjectName(QStringLiteral("movedUsers"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace movedusers
