/*
 * Creates and styles widgets for a tool row; each new button is owned by the `parent` passed in,
 * and connecting its signals is left to the caller. The party and all-products buttons start with
 * an empty caption, so a screen has to call retranslate() once after building them and again
 * whenever the language changes.
 */
#include "ui/scanning/toolrowparts.h"

#include "base/texts/s.h"
#include "ui/widgets/advancedbutton.h"
#include "ui/widgets/icons.h"

#include <QLineEdit>

namespace toolrowparts {

AdvancedButton* partyButton(const QString& objectName, const QPixmap& picture, QWidget* parent)
{
    AdvancedButton::Parts parts;
    parts.icon = picture;
    auto* button = new AdvancedButton(QString(), parts, parent);
    button->setObjectName(objectName);
    // This only switches the long press on; nothing here reacts to it.
    button->setLongPressEnabled(true);
    return button;
}

AdvancedButton* allProductsButton(QWidget* parent)
{
    auto* button = new AdvancedButton(QString(), {}, parent);
    button->setObjectName(QStringLiteral("allProducts"));
    return button;
}

void styleSearchField(QLineEdit* field)
{
    field->setPlaceholderText(S::searchProduct());
    // Each call adds one more icon to the field, so a field should be styled once.
    field->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 20, QColor(0x60, 0x7d, 0x8b))),
                     QLineEdit::LeadingPosition);
    field->setMinimumHeight(40);
    field->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid #b0bec5; border-radius: 12px; padding: 4px 8px;"
        " font-size: 14pt; }"
        "QLineEdit:focus { border: 2px solid #1e88e5; }"));
}

AdvancedButton* payButton(QWidget* parent)
{
    AdvancedButton::Parts pay;
    pay.keyboardShortcut = QStringLiteral("F7");
    pay.icon = AdvancedButton::assetIcon(QStringLiteral("assets/salary.png"));
    // This caption lasts until retranslate() runs, which replaces it with S::Pay().
    auto* button = new AdvancedButton(S::payKey(), pay, parent);
    button->setObjectName(QStringLiteral("functionKey7"));
    return button;
}

void retranslate(AdvancedButton* party, const QString& partyCaption, AdvancedButton* allProducts, AdvancedButton* pay)
{
    party->setCaption(partyCaption);
    party->setToolTip(partyCaption);
    allProducts->setCaption(S::disp03());
    allProducts->setToolTip(S::disp03());
    pay->setCaption(S::Pay());
}

} // namespace toolrowparts
