/*
 * Builds the rows, switches and buttons that several label dialogs put together. Each helper
 * creates its widgets under the given parent, which owns them, and most add them to the caller's
 * layout; switchRow() and divider() leave the placing to the caller. Nothing is remembered between
 * calls: the controls a dialog has to read later come back as return values or through pointer
 * arguments.
 */
#include "ui/catalogue/labeldialogparts.h"

#include "base/texts/s.h"
#include "ui/widgets/customswitch.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace labeldialogparts {
namespace {

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QPushButton* action(const QString& text, const QString& objectName, const QString& colour, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // Push buttons inside a QDialog are auto-default, so Enter in a text field could press one of
    // them. Turning this off leaves Enter to the field.
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold;"
                                         " border-radius: 8px; padding: 8px 18px; }")
                              .arg(colour));
    return button;
}

} // namespace

void addTitle(QBoxLayout* column, const QString& title, QWidget* parent)
{
    auto* heading = boldLabel(title, parent);
    heading->setObjectName(QStringLiteral("labelDialogTitle"));
    heading->setAlignment(Qt::AlignCenter);
    // Starts from the label's own font, which is already bold, so the larger size is added without
    // losing the weight.
    QFont big = heading->font();
    big.setPointSize(18);
    heading->setFont(big);
    column->addWidget(heading);
}

QLineEdit* addField(QBoxLayout* row, const QString& label, const QString& text, const QString& objectName,
                    QWidget* parent)
{
    row->addWidget(boldLabel(label, parent));
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(objectName);
    field->setAlignment(Qt::AlignCenter);
    // A fixed width keeps the fields of different rows equal, however long their labels are.
    field->setFixedWidth(90);
    row->addWidget(field);
    return field;
}

QCheckBox* addCheck(QBoxLayout* row, const QString& label, const QString& objectName, QWidget* parent)
{
    row->addWidget(boldLabel(label, parent));
    auto* box = new QCheckBox(parent);
    box->setObjectName(objectName);
    row->addWidget(box);
    return box;
}

QWidget* switchRow(const QString& label, const QString& objectName, CustomSwitch** made, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(boldLabel(label, line));
    row->addStretch(1);
    // The switch holds the option itself: a tap turns it at once.
    auto holder = std::make_shared<CustomSwitch*>(nullptr);
    // The callback needs the switch, but the switch does not exist until its constructor returns.
    // The callback therefore shares a holder that is filled right after, and its copy of the
    // shared pointer keeps the holder alive for as long as the callback exists. It must not run
    // during construction, when the holder is still null.
    auto* toggle = new CustomSwitch(false, [holder](bool on) { (*holder)->setValue(on); }, line);
    *holder = toggle;
    toggle->setObjectName(objectName);
    row->addWidget(toggle);
    *made = toggle;
    return line;
}

// Both out pointers are written without a check, so the caller must pass real addresses. The
// stretch between the two pairs pushes them to opposite ends of the row.
void addCounts(QBoxLayout* column, QLineEdit** repetitions, QCheckBox** byStock, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    *repetitions = addField(row, S::purchases_labelRepeat(), QStringLiteral("0"), QStringLiteral("repetitions"),
                            parent);
    row->addStretch(1);
    *byStock = addCheck(row, S::purchases_byStock(), QStringLiteral("byStock"), parent);
    column->addLayout(row);
}

HideSwitches addHideSwitches(QBoxLayout* column, QWidget* parent)
{
    HideSwitches s;
    // Each switch pointer is written straight into the struct that is returned. The switches
    // belong to their rows, so the pointers are good only while the parent lives.
    column->addWidget(switchRow(S::catalogue_hideName(), QStringLiteral("hideName"), &s.name, parent));
    column->addWidget(switchRow(S::catalogue_hidePrice(), QStringLiteral("hidePrice"), &s.price, parent));
    column->addWidget(switchRow(S::catalogue_hideBarcode(), QStringLiteral("hideBarcode"), &s.barcode, parent));
    return s;
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #bdbdbd;"));
    return line;
}

// Only the back button is wired here. The caller gets the other button and must connect it to its
// own action. Equal stretches give both the same share of the width.
QPushButton* addActions(QBoxLayout* column, QDialog* dialog, QWidget* parent)
{
    auto* buttons = new QHBoxLayout;
    auto* go = action(S::Continue(), QStringLiteral("labelsContinue"), QStringLiteral("#2e7d32"), parent);
    auto* back = action(S::catalogue_back(), QStringLiteral("labelsBack"), QStringLiteral("#c62828"), parent);
    QObject::connect(back, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(go, 1);
    buttons->addWidget(back, 1);
    column->addLayout(buttons);
    return go;
}

} // namespace labeldialogparts
