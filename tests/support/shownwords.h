#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Reads every text a window shows to the user: its title, the texts of its
// labels and buttons, the tooltips, the hints of empty fields, the texts of
// fields, every entry of a picker, the tabs, the titles of columns and rows
// and the first rows of lists and tables. Only what is on show counts.
namespace support {

struct ShownWord {
    QString text;
    // Where it shows: the object names from the window down.
    QString path;
    // The classes of the widget and of every widget that holds it, the
    // widget's own first.
    QStringList classes;
};

QList<ShownWord> shownWords(const QWidget* window);

// Whether a text holds a letter of the Arabic script.
bool hasArabicLetter(const QString& text);

// The text a reader sees of a label's text: rich text without its marks.
QString plainText(const QString& text);

} // namespace support
