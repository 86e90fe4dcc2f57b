/*
 * Measures the texts of a visible window against the room its widgets give them and gathers a line
 * for what does not fit. cutTexts hands the window and its visible descendants to one Checker,
 * which picks the way of measuring by widget type, takes the room mostly from the widget's style,
 * and compares it with the size the font asks for. For single widgets the shared measure step also
 * looks at what the holders clip away. cutCells does similar work for the cells of a view, without
 * a Checker and for widths only. The window or view has to be on show first, as a hidden one gives
 * an empty list.
 */
#include "support/cuttext.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBoundaryFinder>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>

namespace support {
namespace {

// What rounding may cost: a text one pixel wider than its room still reads.
constexpr int slack = 1;

// One character, not three: a text that ends in three plain dots does not count as cut.
const QChar ellipsis(0x2026);

// A widget without an object name goes by its class, so a path has no empty step in it.
QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Climbs from the widget to the window and puts the names in front as it goes: a button "ok" in
// "box" in "main" reads main/box/ok. It stops at the window even when that has a parent of its
// own.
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
    // A doubled mark stands for a real ampersand, so it is parked as another character while the
    // single marks go: "Save && &Exit" becomes "Save & Exit".
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return s;
}

// The room a text takes as Qt lays it out: the glyphs of another font that
// stand in for letters the widget's font lacks (Arabic, say) bring their
// own heights.
QSize textSize(const QFontMetrics& fm, const QString& text, int flags = 0)
{
    // The box is far larger than a text on screen, so it does not bound the result. Line breaks
    // inside the text still count towards the height.
    const QRect br =
        fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | flags, text);
    return br.size();
}

// Sets `area` only when it returns true, so a caller may read it only then.
bool isViewportOf(const QWidget* w, const QAbstractScrollArea** area)
{
    const auto* a = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    if (!a || a->viewport() != w)
        return false;
    *area = a;
    return true;
}

// The part of `w` its holders leave on show, in w's coordinates. A scroll
// area's view clips only sideways while it scrolls down: what it hides
// above or below is taken as scrolled into view.
QRect shownRect(const QWidget* w, const QWidget* window)
{
    // Positions are taken in the window's coordinates, so that the rectangles of holders at
    // different depths can be intersected.
    const QPoint at = w->mapTo(window, QPoint(0, 0));
    QRect r(at, w->size());
    int scrolled = 0;
    for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
        const QRect held(a->mapTo(window, QPoint(0, 0)), a->size());
        const QAbstractScrollArea* area = nullptr;
        if (isViewportOf(a, &area) && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            // Example: a view from 100 to 299 and a widget from 350 to 379 give a shift of 299 -
            // 379 = -80, which moves the widget to 270 to 299. A widget taller than the view is
            // lined up with the view's top instead.
            int shift = 0;
            if (r.height() > held.height() || r.top() < held.top())
                shift = held.top() - r.top();
            else if (r.bottom() > held.bottom())
                shift = held.bottom() - r.bottom();
            r.translate(0, shift);
            // The shifts add up over nested scroll areas, because the result has to be moved back
            // by their sum.
            scrolled += shift;
        }
        r &= held;
        if (a == window)
            break;
    }
    // Takes back both the widget's position and the pretended scrolling, so a widget that is
    // wholly on show gives its own rectangle starting at 0, 0.
    return r.translated(-at.x(), -at.y() - scrolled);
}

// The widest piece of `text` that a line cannot break.
int widestUnbreakable(const QFontMetrics& fm, const QString& text)
{
    // Goes from one possible line break to the next and keeps the widest piece between them.
    // Pieces are trimmed, since a space at a break needs no room: "red apple" is measured as "red"
    // and "apple".
    int widest = 0;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype at = lines.toNextBoundary(); at != -1; at = lines.toNextBoundary()) {
        widest = qMax(widest, fm.horizontalAdvance(text.mid(start, at - start).trimmed()));
        start = at;
    }
    return widest;
}

// Gathers the faults of one window over several calls of check. The window is only pointed to, for
// naming paths and mapping positions, and has to outlive the Checker.
class Checker {
public:
    explicit Checker(const QWidget* window) : m_window(window) {}

    void check(const QWidget* w)
    {
        // The first cast that fits decides how the text is measured; a widget of another type has
        // no text checked here.
        if (const auto* l = qobject_cast<const QLabel*>(w))
            label(l);
        else if (const auto* b = qobject_cast<const QPushButton*>(w))
            pushButton(b);
        else if (const auto* t = qobject_cast<const QToolButton*>(w); t && !w->inherits("QLineEditIconButton"))
            toolButton(t); // a field's own buttons show their icon only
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
        // Stands apart from the chain above, because a header or a table is a scroll area as well
        // and needs both checks.
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w)) {
            // A bar that is kept on show with nothing to scroll has a maximum of 0 and is no
            // fault.
            if (area->horizontalScrollBar()->isVisible() && area->horizontalScrollBar()->maximum() > 0)
                fault(w, QString(),
                      QStringLiteral("scrolls sideways by %1 px").arg(area->horizontalScrollBar()->maximum()));
        }
        if (const auto* t = qobject_cast<const QTableView*>(w))
            table(t);
    }

    QStringList faults;

private:
    void fault(const QWidget* w, const QString& text, const QString& why)
    {
        // The three parts go into one arg call, so a text that itself holds "%1" is left as it is.
        // A line reads like: main/ok "Save": needs 60 px across, has 48.
        faults << QStringLiteral("%1 \"%2\": %3").arg(pathOf(w, m_window), text, why);
    }

    // Too wide, too tall, or clipped by what holds the widget.
    void measure(const QWidget* w, const QString& text, QSize need, const QRect& room, Qt::Alignment align)
    {
        // With a slack of 1, a text of 101 pixels passes in a room of 100 and one of 102 is
        // reported.
        if (need.width() > room.width() + slack)
            fault(w, text, QStringLiteral("needs %1 px across, has %2").arg(need.width()).arg(room.width()));
        if (need.height() > room.height() + slack)
            fault(w, text, QStringLiteral("needs %1 px down, has %2").arg(need.height()).arg(room.height()));
        // The size is first cut down to the room, so that the part of a text which overflows its
        // room is not reported a second time as clipped by a holder.
        const QRect textRect = QStyle::alignedRect(w->layoutDirection(), align, need.boundedTo(room.size()), room);
        const QRect shown = shownRect(w, m_window);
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
        // contentsRect leaves out the frame but not the label's own margin, which is taken off
        // here on all four sides.
        const int m = l->margin();
        const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
        // With AutoText the label itself decides by the look of the text, so the same test is made
        // here.
        const bool rich = l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QSize need;
        QString plain = text;
        if (rich) {
            // Markup is laid out in a document of its own, in the label's font and without the
            // margin a document adds by default. The fault line then shows the plain text rather
            // than the tags.
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultFont(l->font());
            doc.setHtml(text);
            plain = doc.toPlainText();
            // The width has to be set before the size is read, or the height would not count the
            // wrapped lines.
            if (l->wordWrap())
                doc.setTextWidth(room.width());
            // The document measures in fractions of a pixel; rounding down would hide a text that
            // is slightly too large.
            need = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
        } else {
            const QFontMetrics fm = l->fontMetrics();
            // A wrapped right-to-left line that ends in a space before its
            // break draws the space at the line's start and pushes the first
            // letter out of the box.
            static const QRegularExpression spaceBeforeBreak(QStringLiteral("[ \\t]\\n"));
            if (l->wordWrap() && l->isRightToLeft() && text.contains(spaceBeforeBreak))
                fault(l, text, QStringLiteral("a space before a line break pushes its line's first letter out"));
            if (l->wordWrap()) {
                // Text that wraps can move to the next line, so across it needs only its widest
                // unbreakable piece. Down it needs the height it takes when wrapped at the room's
                // width, and a room of no width is taken as 1 pixel.
                const int widestWord = widestUnbreakable(fm, text);
                const QRect wrapped = fm.boundingRect(QRect(0, 0, qMax(1, room.width()), 100000),
                                                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
                need = QSize(widestWord, wrapped.height());
            } else {
                // A label with a buddy shows its mnemonic mark as a line
                // under the letter.
                need = l->buddy() ? textSize(fm, text, Qt::TextShowMnemonic) : textSize(fm, text);
            }
        }
        // Left and right are swapped for a right-to-left label. The result is marked as absolute,
        // so alignedRect in measure does not swap them back.
        measure(l, plain, need, room, QStyle::visualAlignment(l->layoutDirection(), l->alignment()));
    }

    void pushButton(const QPushButton* b)
    {
        const QString text = shownText(b->text());
        if (text.isEmpty())
            return;
        // The widgets' own initStyleOption is protected, so the option is filled by hand with what
        // the style needs to know.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        if (b->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (b->menu())
            opt.features |= QStyleOptionButton::HasMenu;
        // The text may run into the button's padding, which shows it still;
        // the edge of the button cuts it.
        QRect room = b->rect();
        // The icon and a gap of 4 pixels come off the width: with a 16 pixel icon, a button 100
        // wide leaves 80 for its text.
        if (!opt.icon.isNull())
            room.adjust(0, 0, -(opt.iconSize.width() + 4), 0);
        if (b->menu())
            room.adjust(0, 0, -b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b), 0);
        const QFontMetrics fm = b->fontMetrics();
        // The raw text is measured, as the mnemonic flag takes out the marks and counts the line
        // under the letter; the cleaned text serves for the message.
        measure(b, text, textSize(fm, b->text(), Qt::TextShowMnemonic), room, Qt::AlignCenter);
    }

    void toolButton(const QToolButton* b)
    {
        const QString text = shownText(b->text());
        const Qt::ToolButtonStyle style = b->toolButtonStyle();
        // A button that is set to show its icon only still draws its text when it has no icon, so
        // a missing icon counts as drawing text whatever the style says.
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
        // An icon above the text takes height instead of width: with a 24 pixel icon the room
        // starts 27 pixels lower.
        if (style == Qt::ToolButtonTextUnderIcon && !opt.icon.isNull())
            room.adjust(0, opt.iconSize.height() + 3, 0, 0);
        const QFontMetrics fm = b->fontMetrics();
        measure(b, text, textSize(fm, b->text(), Qt::TextShowMnemonic), room, Qt::AlignCenter);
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
        // The style's contents rectangle begins past the check mark or radio circle, so only an
        // icon is left to take off.
        QRect room = b->style()->subElementRect(contents, &opt, b);
        if (!opt.icon.isNull())
            room.adjust(0, 0, -(opt.iconSize.width() + 4), 0);
        const QFontMetrics fm = b->fontMetrics();
        measure(b, text, textSize(fm, b->text(), Qt::TextShowMnemonic), room, Qt::AlignLeft | Qt::AlignVCenter);
    }

    void lineEdit(const QLineEdit* e)
    {
        // In the other echo modes the field draws something else than its text, or nothing, so the
        // width of text() would say little.
        if (e->echoMode() != QLineEdit::Normal)
            return;
        // An empty field shows its placeholder, which has to fit just as well.
        const QString text = e->text().isEmpty() ? e->placeholderText() : e->text();
        if (text.isEmpty())
            return;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        // A field without a frame gets a line width of 0, which leaves the style no border to take
        // off the room.
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        // The field keeps two pixels free on each side and one above and
        // below its text.
        QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e)
                         .marginsRemoved(e->textMargins())
                         .adjusted(2, 1, -2, -1);
        // The field's own icons stand beside the text.
        for (const QWidget* icon : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Other children of the field are passed over, and so are icons that are hidden within
            // it, since they take no room from the text.
            if (!icon->inherits("QLineEditIconButton") || !icon->isVisibleTo(e))
                continue;
            const QRect g = icon->geometry();
            // The icon's centre tells which side it stands on. With a room from 2 to 197 and an
            // icon from 176 to 195, the right edge moves to 175; with several icons on one side
            // the innermost decides.
            if (g.center().x() < room.center().x())
                room.setLeft(qMax(room.left(), g.right() + 1));
            else
                room.setRight(qMin(room.right(), g.left() - 1));
        }
        const QFontMetrics fm = e->fontMetrics();
        measure(e, text, textSize(fm, text) + QSize(1, 0), room, e->alignment());
    }

    void comboBox(const QComboBox* c)
    {
        // An editable box shows its text in a line edit of its own, which cutTexts visits as a
        // child.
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
        // The edit field's rectangle leaves out the drop-down arrow, so a text that would run
        // under it is reported.
        QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        if (!opt.currentIcon.isNull())
            room.adjust(0, 0, -(opt.iconSize.width() + 4), 0);
        const QFontMetrics fm = c->fontMetrics();
        measure(c, text, textSize(fm, text), room, Qt::AlignLeft | Qt::AlignVCenter);
    }

    void header(const QHeaderView* h)
    {
        const QAbstractItemModel* model = h->model();
        // Only column titles are measured; a vertical header is left alone.
        if (!model || h->orientation() != Qt::Horizontal)
            return;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        // Counts by logical section, which is also what headerData expects, so titles and widths
        // still match after columns have been moved.
        for (int section = 0; section < h->count(); ++section) {
            if (h->isSectionHidden(section) || h->sectionSize(section) <= 0)
                continue;
            const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QFont font = h->font();
            const QVariant role = model->headerData(section, Qt::Horizontal, Qt::FontRole);
            // The model may give a title its own font, a bold one for example, and then that font
            // decides the width.
            if (role.canConvert<QFont>())
                font = role.value<QFont>();
            const QFontMetrics fm(font);
            // The margin counts on both sides: a title of 80 pixels with a margin of 4 needs 88,
            // which passes in a column of 87 and is reported in one of 86.
            const int need = textSize(fm, text).width() + 2 * margin;
            if (need > h->sectionSize(section) + slack)
                fault(h, text, QStringLiteral("column needs %1 px, has %2").arg(need).arg(h->sectionSize(section)));
        }
    }

    // A table that does not scroll sideways shows its columns within its
    // view: what lies past it runs under the scroll bar or the frame.
    void table(const QTableView* t)
    {
        // Where a scroll bar may show, check reports the sideways scrolling itself. With the bar
        // switched off nothing would show there, so the width of the columns is compared with the
        // view instead.
        if (t->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || !t->model())
            return;
        const int columns = t->horizontalHeader()->length();
        const int shown = t->viewport()->width();
        if (columns > shown + slack)
            fault(t, QString(), QStringLiteral("its columns take %1 px, its view shows %2").arg(columns).arg(shown));
    }

    const QWidget* m_window;
};

} // namespace

QStringList cutCells(const QAbstractItemView* view, int rows)
{
    QStringList faults;
    // A null view, a view without a model and a hidden view all give an empty list.
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model || !view->isVisible())
        return faults;
    // The style keeps this much free on each side of a cell's text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // Rows are counted below the view's root, and the children of those rows are not entered.
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < qMin(rows, model->rowCount(root)); ++row) {
        for (int column = 0; column < model->columnCount(root); ++column) {
            const QModelIndex index = model->index(row, column, root);
            const QRect cell = view->visualRect(index);
            const QString text = index.data(Qt::DisplayRole).toString();
            // A hidden row or column gives an empty rectangle and is not measured.
            if (cell.isEmpty() || text.isEmpty())
                continue;
            QFont font = view->font();
            const QVariant role = index.data(Qt::FontRole);
            if (role.canConvert<QFont>())
                font = role.value<QFont>();
            int need = textSize(QFontMetrics(font), text).width() + 2 * margin;
            // An icon widens the need by its width and a gap of 4. A text of 70 with a margin of 3
            // needs 76, and 96 with a 16 pixel icon. A view without an icon size of its own uses
            // the style's small one.
            if (!index.data(Qt::DecorationRole).isNull())
                need += (view->iconSize().isValid() ? view->iconSize().width()
                                                     : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view))
                    + 4;
            if (need > cell.width() + slack)
                faults << QStringLiteral("%1 row %2 column %3 \"%4\": needs %5 px across, has %6")
                              .arg(nameOf(view))
                              .arg(row)
                              .arg(column)
                              .arg(text)
                              .arg(need)
                              .arg(cell.width());
        }
    }
    return faults;
}

QStringList cutTexts(const QWidget* window)
{
    Checker checker(window);
    // The Checker above only stores the pointer, so a null window gets as far as this test and
    // gives an empty list.
    if (!window || !window->isVisible())
        return {};
    // findChildren leaves out the window itself, so it is checked on its own first.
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
