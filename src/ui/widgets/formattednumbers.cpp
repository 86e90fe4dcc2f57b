/*
 * Two labels that turn a number into text through the same formatter and differ in how they are
 * styled: one by a fixed style sheet, the other by a font and a palette colour. Both constructors
 * end in setNumber, so first and later values are formatted alike.
 */
#include "ui/widgets/formattednumbers.h"

#include "base/money.h"

// Both show the program's money text: grouped thousands and exactly
// `decimals` digits in the current language (fewer than 1: none).

FormattedNumberWidget::FormattedNumberWidget(double value, int decimals, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("formattedNumber"));
    setStyleSheet(QStringLiteral("QLabel { color: red; font-size: 28px; font-weight: bold; background: #E8F5E9;"
                                 " border: 1.5px solid #43A047; border-radius: 5px; padding: 12px 20px; }"));
    setNumber(value, decimals);
}

void FormattedNumberWidget::setNumber(double value, int decimals)
{
    // The formatter takes the decimals first, the reverse of setNumber's own order.
    setText(formatdrhm::textformat(decimals, value));
}

FormattedNumbertext::FormattedNumbertext(double value, int decimals, const QFont& font, const QColor& color, QWidget* parent)
    : QLabel(parent)
{
    setFont(font);
    QPalette pal = palette();
    // WindowText is the role a QLabel draws its plain text with.
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
    setNumber(value, decimals);
}

void FormattedNumbertext::setNumber(double value, int decimals)
{
    setText(formatdrhm::textformat(decimals, value));
}
