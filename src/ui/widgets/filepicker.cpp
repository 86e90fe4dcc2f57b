#include "ui/widgets/filepicker.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QPushButton>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <QWidget>

namespace filepicker {
namespace {

// Names a folder's kind in the program's language, in Qt's own word for a
// folder: the provider Qt gives a file dialog names it in English whatever
// the language.
class KindInLanguage : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QCoreApplication::translate("QFileDialog", "Folder");
        return QFileIconProvider::type(info);
    }
};

QFileIconProvider* kinds()
{
    static KindInLanguage provider;
    return &provider;
}

// Three quarters of the window, never less than the dialog's own least
// size, never more than the window.
void sizeOver(QFileDialog& dialog, QWidget* parent)
{
    if (!parent)
        return;
    const QSize window = parent->window()->size();
    const QSize least = dialog.minimumSizeHint().expandedTo(QSize(760, 480));
    const QSize wanted = QSize(window.width() * 3 / 4, window.height() * 3 / 4).expandedTo(least);
    dialog.resize(wanted.boundedTo(window.expandedTo(least)));
}

// The places on the side as wide as their names, the columns of the file
// list as wide as their headings: nothing of them needs a sideways scroll.
void fitParts(QFileDialog& dialog)
{
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (splitter && sidebar && splitter->count() == 2) {
        sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int need = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth()
            + sidebar->verticalScrollBar()->sizeHint().width() + 8;
        const int width = dialog.width();
        splitter->setSizes({need, qMax(1, width - need)});
    }
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // The size, kind and date columns as wide as their heading and their
        // widest cell, as the rows arrive; the name takes the rest.
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int i = 1; i < header->count(); ++i)
            header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    }
    // The buttons show their texts alone: their icons stood over the texts
    // of a right-to-left dialog.
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons())
            button->setIcon(QIcon());
    }
}

// The dialog opens over the window rather than inside the screen that asks:
// a screen's own style sheet would reach the dialog's buttons and squeeze
// their texts against the edge.
QWidget* over(QWidget* parent)
{
    return parent ? parent->window() : nullptr;
}

QString run(QFileDialog& dialog, QWidget* parent)
{
    dialog.setIconProvider(kinds());
    sizeOver(dialog, parent);
    fitParts(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString openFile(QWidget* parent, const QString& title, const QString& start, const QString& filter)
{
    QFileDialog dialog(over(parent), title, start, filter);
    dialog.setObjectName(QStringLiteral("filePicker"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return run(dialog, parent);
}

QString saveFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                 QFileDialog::Options options)
{
    QFileDialog dialog(over(parent), title, start, filter);
    dialog.setObjectName(QStringLiteral("filePicker"));
    dialog.setOptions(options);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return run(dialog, parent);
}

QString folder(QWidget* parent, const QString& title, const QString& start)
{
    QFileDialog dialog(over(parent), title, start);
    dialog.setObjectName(QStringLiteral("filePicker"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return run(dialog, parent);
}

} // namespace filepicker
