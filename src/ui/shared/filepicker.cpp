/*
 * Asks the user for a file or folder in a modal dialog and returns the chosen path. Each public
 * function sets up a dialog on the stack and hands it to run(), which sizes it, waits for it to
 * close and reads the selection.
 */
#include "ui/shared/filepicker.h"

#include <QWidget>

namespace filepicker {
namespace {

// Three quarters of the window, never less than the dialog's own least
// size, never more than the window.
void sizeOver(QFileDialog& dialog, QWidget* parent)
{
    if (!parent)
        return;
    const QSize window = parent->window()->size();
    // With a small size hint, a window of 1000 x 600 asks for 750 x 450 and gets 760 x 480. The
    // least size also wins over a smaller window: 700 x 400 still gives 760 x 480, since the upper
    // bound is widened to it.
    const QSize least = dialog.minimumSizeHint().expandedTo(QSize(760, 480));
    const QSize wanted = QSize(window.width() * 3 / 4, window.height() * 3 / 4).expandedTo(least);
    dialog.resize(wanted.boundedTo(window.expandedTo(least)));
}

QString run(QFileDialog& dialog, QWidget* parent)
{
    sizeOver(dialog, parent);
    // Cancelling and an empty selection both give an empty string, which callers can test for; the
    // second check also guards first().
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString openFile(QWidget* parent, const QString& title, const QString& start, const QString& filter)
{
    QFileDialog dialog(parent, title, start, filter);
    dialog.setObjectName(QStringLiteral("filePicker"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return run(dialog, parent);
}

QString saveFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                 QFileDialog::Options options)
{
    QFileDialog dialog(parent, title, start, filter);
    dialog.setObjectName(QStringLiteral("filePicker"));
    // Replaces the dialog's whole option set, unlike the single option switched on in folder().
    dialog.setOptions(options);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return run(dialog, parent);
}

QString folder(QWidget* parent, const QString& title, const QString& start)
{
    QFileDialog dialog(parent, title, start);
    dialog.setObjectName(QStringLiteral("filePicker"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return run(dialog, parent);
}

} // namespace filepicker
