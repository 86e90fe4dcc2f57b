#include "support/cuttext.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>

namespace support {
namespace {

// What rounding may cost: a text one pixel wider than its room still reads.
constexpr int slack = 1;

const QChar ellipsis(0x2026);

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString pathOf(const QWidget* w, const QWidget* window)
{
    QStringList names;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        names.prepend(nameOf(p));
        if (p == window)
            break;
    }
    return names.join(QLatin1Char('/'));
}

// The text a button shows: its mnemonic marks taken out.
QString shownText(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return s;
}

int widestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

int linesHeight(const QFontMetrics& fm, const QString& text)
{
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    return fm.height() + (lines - 1) * fm.lineSpacing();
}

bool isViewportOf(const QWidget* w, const QAbstractScrollArea** area)
{
    const auto* a = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    if (!a || a->viewport() != w)
        return false;
    *area = a;
    return true;
}

// The part of `w` its holders leave on show, in the window's coordinates. A
// scroll area's view clips only sideways while it scrolls down: what it
// hides below comes into view.
QRect shownRect(const QWidget* w, const QWidget* window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
        const QRect held(a->mapTo(window, QPoint(0, 0)), a->size());
        const QAbstractScrollArea* area = nullptr;
        if (isViewportOf(a, &area) && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            r.setLeft(qMax(r.left(), held.left()));
            r.setRight(qMin(r.right(), held.right()));
        } else {
            r &= held;
        }
        if (a == window)
            break;
    }
    return r;
}

class Checker {
public:
    explicit Checker(const QWidget* window) : m_window(window) {}

    void check(const QWidget* w)
    {
        if (const auto* l = qobject_cast<const QLabel*>(w))
            label(l);
        else if (const auto* b = qobject_cast<const QPushButton*>(w))
            pushButton(b);
        else if (const auto* t = qobject_cast<const QToolButton*>(w))
            toolButton(t);
        else if (const auto* c = qobject_cast<const QCheckBox*>(w))
            checkable(c, QStyle::SE_CheckBoxContents);
        else if (const auto* r = qobject_cast<const QRadioButton*>(w))
            checkable(r, QStyle::SE_RadioButtonContents);
        else if (const auto* e = qobject_cast<const QLineEdit*>(w))
            lineEdit(e);
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            comboBox(c);
        else if (const auto* h = qobject_cast<const QHeaderView*>(w))
            header(h);
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w)) {
            if (area->horizontalScrollBar()->isVisible())
                fault(w, QString(), QStringLiteral("scrolls sideways"));
        }
    }

    QStringList faults;

private:
    void fault(const QWidget* w, const QString& text, const QString& why)
    {
        faults << QStringLiteral("%1 \"%2\": %3").arg(pathOf(w, m_window), text, why);
    }

    // Too wide, too tall, or clipped by what holds the widget.
    void measure(const QWidget* w, const QString& text, QSize need, const QRect& room, Qt::Alignment align)
    {
        if (need.width() > room.width() + slack)
            fault(w, text, QStringLiteral("needs %1 px across, has %2").arg(need.width()).arg(room.width()));
        if (need.height() > room.height() + slack)
            fault(w, text, QStringLiteral("needs %1 px down, has %2").arg(need.height()).arg(room.height()));
        const QRect textRect = QStyle::alignedRect(w->layoutDirection(), align, need.boundedTo(room.size()), room);
        const QRect shown = shownRect(w, m_window).translated(-w->mapTo(m_window, QPoint(0, 0)));
        if (!shown.adjusted(-slack, -slack, slack, slack).contains(textRect))
            fault(w, text, QStringLiteral("clipped by what holds it"));
        if (text.contains(ellipsis))
            fault(w, text, QStringLiteral("cut with an ellipsis"));
    }

    void label(const QLabel* l)
    {
        const QString text = l->text();
        if (text.isEmpty())
            return;
        const int m = l->margin();
        const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
        const bool rich = l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QSize need;
        QString plain = text;
        if (rich) {
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultFont(l->font());
            doc.setHtml(text);
            plain = doc.toPlainText();
            if (l->wordWrap())
                doc.setTextWidth(room.width());
            need = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
        } else {
            const QFontMetrics fm = l->fontMetrics();
            if (l->wordWrap()) {
                int widestWord = 0;
                static const QRegularExpression blanks(QStringLiteral("\\s+"));
                for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
                    widestWord = qMax(widestWord, fm.horizontalAdvance(word));
                const QRect wrapped = fm.boundingRect(QRect(0, 0, qMax(1, room.width()), 100000),
                                                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
                need = QSize(widestWord, wrapped.height());
            } else {
                need = QSize(widestLine(fm, text), linesHeight(fm, text));
            }
        }
        measure(l, plain, need, room, QStyle::visualAlignment(l->layoutDirection(), l->alignment()));
    }

    void pushButton(const QPushButton* b)
    {
        const QString text = shownText(b->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        if (b->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (b->menu())
            opt.features |= QStyleOptionButton::HasMenu;
        QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        if (!opt.icon.isNull())
            room.adjust(0, 0, -(opt.iconSize.width() + 4), 0);
        if (b->menu())
            room.adjust(0, 0, -b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b), 0);
        const QFontMetrics fm = b->fontMetrics();
        measure(b, text, QSize(widestLine(fm, text), linesHeight(fm, text)), room, Qt::AlignCenter);
    }

    void toolButton(const QToolButton* b)
    {
        const QString text = shownText(b->text());
        const Qt::ToolButtonStyle style = b->toolButtonStyle();
        const bool drawsText = !text.isEmpty()
            && (style == Qt::ToolButtonTextOnly || style == Qt::ToolButtonTextBesideIcon
                || style == Qt::ToolButtonTextUnderIcon || b->icon().isNull());
        if (!drawsText)
            return;
        QStyleOptionToolButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        opt.toolButtonStyle = style;
        opt.subControls = QStyle::SC_ToolButton;
        if (b->popupMode() == QToolButton::MenuButtonPopup)
            opt.subControls |= QStyle::SC_ToolButtonMenu;
        const int fw = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
        QRect room = b->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButton, b)
                         .adjusted(fw, fw, -fw, -fw);
        if (style == Qt::ToolButtonTextBesideIcon && !opt.icon.isNull())
            room.adjust(0, 0, -(opt.iconSize.width() + 4), 0);
        if (style == Qt::ToolButtonTextUnderIcon && !opt.icon.isNull())
            room.adjust(0, opt.iconSize.height() + 3, 0, 0);
        const QFontMetrics fm = b->fontMetrics();
        measure(b, text, QSize(widestLine(fm, text), linesHeight(fm, text)), room, Qt::AlignCenter);
    }

    void checkable(const QAbstractButton* b, QStyle::SubElement contents)
    {
        const QString text = shownText(b->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        QRect room = b->style()->subElementRect(contents, &opt, b);
        if (!opt.icon.isNull())
            room.adjust(0, 0, -(opt.iconSize.width() + 4), 0);
        const QFontMetrics fm = b->fontMetrics();
        measure(b, text, QSize(widestLine(fm, text), linesHeight(fm, text)), room,
                Qt::AlignLeft | Qt::AlignVCenter);
    }

    void lineEdit(const QLineEdit* e)
    {
        if (e->echoMode() != QLineEdit::Normal)
            return;
        const QString text = e->text().isEmpty() ? e->placeholderText() : e->text();
        if (text.isEmpty())
            return;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        // The field keeps two pixels free on each side and one above and
        // below its text.
        QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e)
                         .marginsRemoved(e->textMargins())
                         .adjusted(2, 1, -2, -1);
        const QFontMetrics fm = e->fontMetrics();
        measure(e, text, QSize(fm.horizontalAdvance(text) + 1, fm.height()), room, e->alignment());
    }

    void comboBox(const QComboBox* c)
    {
        if (c->isEditable())
            return;
        const QString text = c->currentText();
        if (text.isEmpty())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = false;
        opt.frame = c->hasFrame();
        opt.currentText = text;
        opt.currentIcon = c->itemIcon(c->currentIndex());
        opt.iconSize = c->iconSize();
        opt.subControls = QStyle::SC_All;
        QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        if (!opt.currentIcon.isNull())
            room.adjust(0, 0, -(opt.iconSize.width() + 4), 0);
        const QFontMetrics fm = c->fontMetrics();
        measure(c, text, QSize(fm.horizontalAdvance(text), fm.height()), room, Qt::AlignLeft | Qt::AlignVCenter);
    }

    void header(const QHeaderView* h)
    {
        const QAbstractItemModel* model = h->model();
        if (!model || h->orientation() != Qt::Horizontal)
            return;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int section = 0; section < h->count(); ++section) {
            if (h->isSectionHidden(section) || h->sectionSize(section) <= 0)
                continue;
            const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QFont font = h->font();
            const QVariant role = model->headerData(section, Qt::Horizontal, Qt::FontRole);
            if (role.canConvert<QFont>())
                font = role.value<QFont>();
            const QFontMetrics fm(font);
            const int need = widestLine(fm, text) + 2 * margin;
            if (need > h->sectionSize(section) + slack)
                fault(h, text, QStringLiteral("column needs %1 px, has %2").arg(need).arg(h->sectionSize(section)));
        }
    }

    const QWidget* m_window;
};

} // namespace

QStringList cutTexts(const QWidget* window)
{
    Checker checker(window);
    if (!window || !window->isVisible())
        return {};
    checker.check(window);
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // Another window (a dialog over this one) is checked on its own.
        if (w->window() != window || !w->isVisible())
            continue;
        checker.check(w);
    }
    return checker.faults;
}

} // namespace support
