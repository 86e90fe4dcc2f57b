/*
 * Walks a window and its descendants and collects the non-blank texts they show, each with the
 * path and classes of its widget. shownWords picks the texts by the widget's type, passing label
 * text through plainText first. hasArabicLetter stands apart and tests a single string, so a
 * caller can sift the words found.
 */
#include "support/shownwords.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>

namespace support {
namespace {

// How many rows of a list or table are read: the fixed texts of a list show
// in its first rows as well as in its last.
constexpr int kRows = 20;

// An unnamed widget still gets a step in the path through its class name, as in "QDialog/QLabel".
QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

bool hasArabicLetter(const QString& text)
{
    // Looks for a code unit in one of four Arabic ranges: U+0628 lies in the first, while U+0041
    // lies in none and the loop goes on.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0xFB50 && u <= 0xFDFF)
            || (u >= 0xFE70 && u <= 0xFEFF))
            return true;
    }
    return false;
}

QString plainText(const QString& text)
{
    // Text without markup returns unchanged, since HTML parsing would fold its line breaks and
    // runs of spaces.
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

QList<ShownWord> shownWords(const QWidget* window)
{
    QList<ShownWord> words;
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : std::as_const(widgets)) {
        // False also for a widget whose container is hidden, so texts on a page not in front are
        // passed over.
        if (!w->isVisible())
            continue;
        QStringList classes;
        QStringList names;
        // Climbs from the widget to the window, so names go in front to read downwards: a label
        // "total" in "bar" in "shop" gives "shop/bar/total".
        for (const QWidget* p = w; p; p = p->parentWidget()) {
            classes << QString::fromLatin1(p->metaObject()->className());
            names.prepend(nameOf(p));
            if (p == window)
                break;
        }
        const QString path = names.join(QLatin1Char('/'));
        const auto add = [&](const QString& text) {
            if (!text.trimmed().isEmpty())
                words.append({text, path, classes});
        };
        // Child dialogs come back from findChildren too, and each has a title of its own.
        if (w->isWindow())
            add(w->windowTitle());
        add(w->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            add(plainText(label->text()));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            add(button->text());
        } else if (const auto* field = qobject_cast<const QLineEdit*>(w)) {
            add(field->text());
            add(field->placeholderText());
        } else if (const auto* text = qobject_cast<const QTextEdit*>(w)) {
            add(text->toPlainText());
            add(text->placeholderText());
        } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) {
            add(text->toPlainText());
            add(text->placeholderText());
        } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            add(list->placeholderText());
            for (int i = 0; i < list->count(); ++i)
                add(list->itemText(i));
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            add(group->title());
        } else if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
            // QHeaderView is itself a QAbstractItemView, so this case must stay ahead of the view
            // case, which would otherwise take it.
            const QAbstractItemModel* model = header->model();
            if (!model)
                continue;
            for (int i = 0; i < header->count(); ++i) {
                if (!header->isSectionHidden(i))
                    add(model->headerData(i, header->orientation()).toString());
            }
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            const QAbstractItemModel* model = view->model();
            // The entries of a combo box are read above in full, so a view directly under one is
            // skipped.
            if (!model || qobject_cast<const QComboBox*>(w->parentWidget()))
                continue;
            const QModelIndex root = view->rootIndex();
            // A model of 500 rows is read from row 0 to 19.
            for (int row = 0; row < qMin(kRows, model->rowCount(root)); ++row) {
                for (int column = 0; column < model->columnCount(root); ++column)
                    add(model->index(row, column, root).data().toString());
            }
        }
    }
    return words;
}

} // namespace support
