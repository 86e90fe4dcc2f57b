#pragma once

#include <QString>

class QWidget;

// The title of an activity screen, in reading order: its fixed text, a gap,
// then the period " " + From + " ", "  الى ", " " + To + " ", centred and
// bold, the fixed texts larger than the dates. The labels are named
// "titleText", "fromText", "toWord" and "toText".
namespace activityparts {

QWidget* periodTitle(const QString& title, const QString& from, const QString& to, int gap, QWidget* parent);

// Sets the fixed texts of such a title again: `title` and the word between
// the dates.
void retitle(QWidget* periodTitle, const QString& title);

// The texts of such a title joined in reading order, as the user reads it.
QString periodTitleText(const QWidget* title);

} // namespace activityparts
