#include "ui/shared/fieldhint.h"

#include <QAction>
#include <QLineEdit>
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
    field->ensurePolished();
    const QString hint = field->placeholderText();
    if (hint.isEmpty())
        return;
    QStyleOptionFrame opt;
    opt.initFrom(field);
    opt.rect = QRect(0, 0, 1000, qMax(field->height(), field->sizeHint().height()));
    opt.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, field) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &opt, field);
    const QMargins margins = field->textMargins();
    const int frame = opt.rect.width() - contents.width() + margins.left() + margins.right() + 2 * textMargin;
    const int icons = int(field->actions().size()) * iconRoom;
    const int needed = field->fontMetrics().horizontalAdvance(hint) + frame + icons + 2;
    field->setMinimumWidth(qMax(field->minimumWidth(), needed));
}

} // namespace fieldhint
