#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

// The file and folder pickers of the program: the system's dialog, in the
// program's language, sized to the window it opens over so that its list
// and its buttons show whole.
namespace filepicker {

// A file to open; empty when the user cancels.
QString openFile(QWidget* parent, const QString& title, const QString& start, const QString& filter);

// A file to save under; empty when the user cancels.
QString saveFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                 QFileDialog::Options options = {});

// A folder; empty when the user cancels.
QString folder(QWidget* parent, const QString& title, const QString& start = QString());

} // namespace filepicker
