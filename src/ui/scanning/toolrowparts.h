#pragma once

#include <QPixmap>
#include <QString>

class AdvancedButton;
class QLineEdit;
class QWidget;

// The parts that the tool rows of the counter and the purchase screen share.
namespace toolrowparts {

// The party button (customers, suppliers): a picture; a long press says so.
AdvancedButton* partyButton(const QString& objectName, const QPixmap& picture, QWidget* parent);
// The all-products button.
AdvancedButton* allProductsButton(QWidget* parent);
// The product search field's hint, search sign and look.
void styleSearchField(QLineEdit* field);
// The Pay button, F7.
AdvancedButton* payButton(QWidget* parent);
// The captions that follow the language.
void retranslate(AdvancedButton* party, const QString& partyCaption, AdvancedButton* allProducts, AdvancedButton* pay);

} // namespace toolrowparts
