#include "ui/widgets/valuefield.h"

#include <QGuiApplication>
#include <QLineEdit>

namespace valuefield {

void keepLeftToRight(QLineEdit* field)
{
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    field->setLayoutDirection(Qt::LeftToRight);
    field->setAlignment((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

} // namespace valuefield
