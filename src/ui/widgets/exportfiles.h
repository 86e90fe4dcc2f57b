#pragma once

#include <QString>

#include <functional>

class QWidget;

// The one picker of spreadsheet files: the workbook to read and the folder
// an export is written to. An empty path when the user cancels. Tests put
// their own dialogs in place of the system's.
namespace exportfiles {

struct FileDialogs {
    std::function<QString(QWidget*)> openWorkbook;
    std::function<QString(QWidget*)> chooseFolder;
};

void setFileDialogs(FileDialogs dialogs);
FileDialogs systemFileDialogs();

// An .xlsx workbook to read, "اختيار ملف Excel".
QString openWorkbook(QWidget* parent);
// The folder of an export, "تصدير".
QString chooseFolder(QWidget* parent);

} // namespace exportfiles
