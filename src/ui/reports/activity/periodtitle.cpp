/*
 * Builds a title row from four labels and finds them again by object name, so callers need to keep
 * only the row widget. The name table ties the building, renaming and reading functions together.
 */
#include "ui/reports/activity/periodtitle.h"

#include "base/texts/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace activityparts {
namespace {

QLabel* part(const QString& name, const QString& text, int pixels, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text keeps a title with markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPixelSize(pixels);
    f.setBold(true);
    label->setFont(f);
    return label;
}

// In reading order, which periodTitleText() relies on. Entries 0 and 2 are the fixed texts that
// retitle() sets; 1 and 3 are the dates, which it leaves alone.
const char* const partNames[] = {"titleText", "fromText", "toWord", "toText"};

} // namespace

QWidget* periodTitle(const QString& title, const QString& from, const QString& to, int gap, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("periodTitle"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(part(QString::fromLatin1(partNames[0]), title, 20, row));
    layout->addSpacing(gap);
    layout->addWidget(part(QString::fromLatin1(partNames[1]), QLatin1Char(' ') + from + QLatin1Char(' '), 16, row));
    layout->addWidget(part(QString::fromLatin1(partNames[2]), S::reports_periodTo(), 20, row));
    layout->addWidget(part(QString::fromLatin1(partNames[3]), QLatin1Char(' ') + to + QLatin1Char(' '), 16, row));
    layout->addStretch(1);
    return row;
}

void retitle(QWidget* periodTitle, const QString& title)
{
    if (auto* label = periodTitle->findChild<QLabel*>(QString::fromLatin1(partNames[0])))
        label->setText(title);
    if (auto* label = periodTitle->findChild<QLabel*>(QString::fromLatin1(partNames[2])))
        label->setText(S::reports_periodTo());
}

QString periodTitleText(const QWidget* title)
{
    QString text;
    // The spaces round the dates belong to the label texts and are kept; the layout's gap is not
    // text and adds nothing.
    for (const char* name : partNames) {
        if (auto* label = title->findChild<QLabel*>(QString::fromLatin1(name)))
            text += label->text();
    }
    return text;
}

} // namespace activityparts
