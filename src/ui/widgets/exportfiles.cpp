/*
 * Sends both picks through one pair of functions held for the whole process. The pair starts as
 * the system's pickers, and setFileDialogs replaces it whole, so a replacement must be set before
 * the pick it is to serve.
 */
#include "ui/widgets/exportfiles.h"

#include "base/texts/s.h"
#include "ui/widgets/filepicker.h"

namespace exportfiles {
namespace {

FileDialogs& dialogs()
{
    static FileDialogs d = systemFileDialogs();
    return d;
}

} // namespace

void setFileDialogs(FileDialogs d)
{
    dialogs() = std::move(d);
}

FileDialogs systemFileDialogs()
{
    return FileDialogs{
        [](QWidget* parent) {
            return filepicker::openFile(parent, S::pickExcelFile(), QString(),
                                        QStringLiteral("Excel (*.xlsx)"));
        },
        [](QWidget* parent) { return filepicker::folder(parent, S::exportTitle()); },
    };
}

QString openWorkbook(QWidget* parent)
{
    // A pair may leave a function unset; that reads as a cancel, where calling an empty
    // std::function would throw.
    return dialogs().openWorkbook ? dialogs().openWorkbook(parent) : QString();
}

QString chooseFolder(QWidget* parent)
{
    return dialogs().chooseFolder ? dialogs().chooseFolder(parent) : QString();
}

} // namespace exportfiles
