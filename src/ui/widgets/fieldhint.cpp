/*
 * Makes room for a line edit's placeholder text and keeps that text visible in centred fields.
 * keepWhole asks the style how much width the frame and padding take and raises the field's
 * minimum width to match. FocusedHint is a label laid over the field as its child; the field's
 * events and text changes all lead to follow, which decides afresh whether the label shows.
 */
#include "ui/widgets/fieldhint.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

namespace fieldhint {
namespace {

// Room an icon of the field's own takes beside the text.
constexpr int iconRoom = 40;
// The field keeps two pixels free on each side of its text.
constexpr int textMargin = 2;

} // namespace

void keepWhole(QLineEdit* field)
{
    // Applies the style sheet now, so that the font and padding measured below are the final ones.
    field->ensurePolished();
    const QString hint = field->placeholderText();
    if (hint.isEmpty())
        return;
    QStyleOptionFrame opt;
    opt.initFrom(field);
    // The 1000 is a trial width: the style returns the contents that fit inside it, and the
    // difference is what frame and padding take. Contents of 980 mean 20.
    opt.rect = QRect(0, 0, 1000, qMax(field->height(), field->sizeHint().height()));
    opt.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, field) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &opt, field);
    const QMargins margins = field->textMargins();
    const int frame = opt.rect.width() - contents.width() + margins.left() + margins.right() + 2 * textMargin;
    const int icons = int(field->actions().size()) * iconRoom;
    // With 20 for frame and padding, no text margins and one icon, a hint of 150 needs 150 + 24 +
    // 40 + 2 = 216.
    const int needed = field->fontMetrics().horizontalAdvance(hint) + frame + icons + 2;
    // The minimum is only raised: a larger one set before stays, even when a later hint is
    // shorter.
    field->setMinimumWidth(qMax(field->minimumWidth(), needed));
}

namespace {

// The label over a centred field that shows its hint while the line edit
// hides it.
class FocusedHint : public QLabel {
public:
    explicit FocusedHint(QLineEdit* field)
        : QLabel(field)
        , m_field(field)
    {
        setObjectName(QStringLiteral("focusedHint"));
        // The label covers the whole field, so clicks must pass through it to place the cursor.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
        field->installEventFilter(this);
        QObject::connect(field, &QLineEdit::textChanged, this, [this] { follow(); });
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_field) {
            switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Resize:
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::DynamicPropertyChange:
            case QEvent::LanguageChange:
            case QEvent::Show:
                follow();
                break;
            default:
                break;
            }
        }
        // The event is watched, not consumed: the field must still handle its own focus and
        // resize.
        return QLabel::eventFilter(watched, event);
    }

private:
    void follow()
    {
        const bool centred = (m_field->alignment() & Qt::AlignHCenter) != 0;
        const bool shown = centred && m_field->hasFocus() && m_field->text().isEmpty()
            && !m_field->placeholderText().isEmpty();
        if (shown) {
            // These setters send their change events to the label, not to the watched field, so
            // follow does not set itself off again.
            setFont(m_field->font());
            // The field's style sheet reaches its children: the hint's colour
            // is set the same way, over it.
            setStyleSheet(QStringLiteral("QLabel#focusedHint { color: %1; background: transparent; border: none; }")
                              .arg(m_field->palette().color(QPalette::PlaceholderText).name(QColor::HexArgb)));
            setText(m_field->placeholderText());
            setGeometry(m_field->rect());
        }
        setVisible(shown);
    }

    QLineEdit* m_field;
};

} // namespace

void keepShownWhileFocused(QLineEdit* field)
{
    // A second call finds the first label by its name among the field's direct children and adds
    // nothing. The field owns the label, so the pointer need not be kept.
    if (field && !field->findChild<FocusedHint*>(QStringLiteral("focusedHint"), Qt::FindDirectChildrenOnly))
        new FocusedHint(field);
}

} // namespace fieldhint
