/*
 * Runs two modal dialogs one after the other: the first picks products of a saved purchase, the
 * second sets the label options and prints. The pick dialog holds its ticks in a LabelSelection
 * and redraws its boxes from it after each click. In the settings dialog the controls write
 * straight into m_choice as they change, so the print step reads no widget: it hands m_lines and
 * m_choice to the label printing under a loading dialog. A failure comes back as text in the
 * dialog, while success closes it.
 */
#include "ui/purchases/purchaselabeldialogs.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "ui/purchases/purchaseprinter.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/printfailure.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString boldText = QStringLiteral("QLabel { font-size: 18pt; font-weight: bold; }");

// Auto-default is switched off because push buttons in a QDialog have it on: Enter typed in a
// field, such as the label count, would otherwise press one of them. The parent owns the button.
QPushButton* coloured(const QString& text, const QString& colour, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    b->setMinimumHeight(40);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-size: 14pt; font-weight: bold;"
                                    " border-radius: 8px; padding: 4px 20px; }")
                         .arg(colour));
    return b;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #BDBDBD;"));
    return line;
}

// The size of the page the dialog will cover, from which the panel takes its shares. When `over`
// has no page, 1366 x 768 stands in so the panel still gets a usable size.
QSize windowOf(QWidget* over)
{
    QWidget* page = OverlayDialog::pageOf(over);
    return page ? page->size() : QSize(1366, 768);
}

// A row of the settings dialog: its caption at the start, then `content`.
QHBoxLayout* captionRow(const QString& caption, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption, parent);
    label->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; font-weight: bold; }"));
    row->addWidget(label);
    // The stretch takes up the free width, so whatever the caller adds next sits at the far end of
    // the row.
    row->addStretch(1);
    return row;
}

} // namespace

namespace purchaselabels {

void printLabelsAction(QWidget* over, const QList<purchases::SavedPurchaseLine>& lines, BarcodeScannerService* reader,
                       const QString& currency, const QString& shopName)
{
    LabelPickDialog pick(over, lines);
    // Cancelling the pick ends the whole action, and the settings never open.
    if (pick.exec() != QDialog::Accepted)
        return;
    // The pick dialog is a local that outlives its exec(), so its ticks can still be read here
    // after it has closed.
    LabelSettingsDialog settings(over, pick.kept(), reader, currency, shopName);
    settings.exec();
}

} // namespace purchaselabels

LabelPickDialog::LabelPickDialog(QWidget* over, QList<purchases::SavedPurchaseLine> lines)
    : OverlayDialog(over, 60)
    , m_lines(std::move(lines))
{
    setObjectName(QStringLiteral("labelPickDialog"));
    const QSize window = windowOf(over);
    // 30% of the page's width and 70% of its height, each at least 320. A page of 1366 x 768 gives
    // 409 x 537, as the fractions are cut; one 1000 wide would give 300, so 320 is used.
    panel()->setFixedSize(qMax(320, int(window.width() * 0.30)), qMax(320, int(window.height() * 0.70)));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(16, 12, 16, 12);

    auto* title = new QLabel(S::purchases_addForLabels(), panel());
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(boldText);
    column->addWidget(title);

    auto* header = new QHBoxLayout;
    auto* caption = new QLabel(S::purchases_productCaption(), panel());
    caption->setStyleSheet(boldText);
    header->addWidget(caption);
    header->addStretch(1);
    m_all = new QCheckBox(panel());
    m_all->setObjectName(QStringLiteral("selectAll"));
    header->addWidget(m_all);
    column->addLayout(header);
    column->addWidget(divider(panel()));

    auto* scroll = new QScrollArea(panel());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("labelLines"));
    // The selector names this one widget, so the white background is not passed on to the labels
    // and boxes inside it.
    list->setStyleSheet(QStringLiteral("QWidget#labelLines { background: white; }"));
    auto* rows = new QVBoxLayout(list);
    for (int i = 0; i < m_lines.size(); ++i) {
        auto* row = new QHBoxLayout;
        auto* name = new QLabel(QString::number(i + 1) + QStringLiteral(" - ") + m_lines.at(i).productName, list);
        name->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; }"));
        row->addWidget(name, 1);
        auto* box = new QCheckBox(list);
        // Object names count from 0 while the captions count from 1: the box "line0" stands beside
        // "1 - ...".
        box->setObjectName(QStringLiteral("line%1").arg(i));
        row->addWidget(box);
        rows->addLayout(row);
        // The boxes are appended in line order, so box i belongs to m_lines.at(i); showTicks()
        // depends on that match.
        m_boxes.append(box);
        // Ticks go by product and not by row: two lines of the same product share one id, so
        // clicking either box changes both.
        const qint64 id = m_lines.at(i).productId;
        // The box shows the list of ids, not its own click.
        connect(box, &QCheckBox::clicked, this, [this, id] {
            // The click has already flipped the box by itself; showTicks() then overrides that
            // with what the selection holds, which also brings the select-all box up to date.
            m_selection.toggle(id);
            showTicks();
        });
    }
    // Keeps a short list at the top instead of spreading its rows over the whole height.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    connect(m_all, &QCheckBox::clicked, this, [this] {
        m_selection.toggleAll(m_lines);
        showTicks();
    });

    auto* buttons = new QHBoxLayout;
    auto* cancel = coloured(S::Cancel(), QStringLiteral("#c62828"), panel());
    cancel->setObjectName(QStringLiteral("labelPickCancel"));
    auto* save = coloured(S::Save(), QStringLiteral("#2e7d32"), panel());
    save->setObjectName(QStringLiteral("labelPickSave"));
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    // Draws the opening state from the selection, as after a click, so the boxes and the list
    // agree from the start.
    showTicks();
}

// Redraws every box from m_selection. This cannot loop back into the handlers: they listen to
// clicked, which setChecked() does not emit.
void LabelPickDialog::showTicks()
{
    m_all->setChecked(m_selection.allMark);
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes.at(i)->setChecked(m_selection.ticked(m_lines.at(i).productId));
}

LabelSettingsDialog::LabelSettingsDialog(QWidget* over, QList<purchases::SavedPurchaseLine> lines, BarcodeScannerService* reader,
                                         const QString& currency, const QString& shopName)
    : OverlayDialog(over, 60)
    , m_lines(std::move(lines))
{
    setObjectName(QStringLiteral("labelSettingsDialog"));
    // The choice starts from its own defaults; the currency, the shop name and the decimal places
    // are filled in here and no control of the dialog edits them.
    m_choice.currency = currency;
    m_choice.shopName = shopName;
    m_choice.decimals = pos::decimalplaces;
    panel()->setMinimumWidth(420);
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(20, 14, 20, 14);

    auto* title = new QLabel(S::catalogue_makeLabels(), panel());
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 24pt; font-weight: bold; }"));
    column->addWidget(title);
    column->addWidget(divider(panel()));

    QHBoxLayout* size = captionRow(S::catalogue_labelSize(), panel());
    m_size50 = new QPushButton(QStringLiteral("50x40"), panel());
    m_size50->setObjectName(QStringLiteral("size50x40"));
    m_size40 = new QPushButton(QStringLiteral("40x20"), panel());
    m_size40->setObjectName(QStringLiteral("size40x20"));
    // Neither size button may be an auto-default, for the same reason as in coloured().
    for (QPushButton* b : {m_size50, m_size40}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        size->addWidget(b);
    }
    connect(m_size50, &QPushButton::clicked, this, [this] { choose(labels::LabelKind::Label50x40); });
    connect(m_size40, &QPushButton::clicked, this, [this] { choose(labels::LabelKind::Label40x20); });
    column->addLayout(size);
    column->addWidget(divider(panel()));

    QHBoxLayout* count = captionRow(S::purchases_labelRepeat(), panel());
    m_count = new BarcodeAwareTextField(reader, panel());
    m_count->setObjectName(QStringLiteral("labelCount"));
    // The text is set before textChanged is connected. The handler hides m_error, which does not
    // exist until further down, so connecting first would call it on a null pointer.
    m_count->setText(m_choice.count);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setFixedWidth(110);
    m_count->setStyleSheet(QStringLiteral("QLineEdit { font-size: 18pt; font-weight: bold; border: 1px solid #757575;"
                                          " border-radius: 6px; padding: 2px; }"));
    connect(m_count, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The count is kept as the typed text; this dialog neither parses it nor limits it.
        // Editing it also takes away the message of the last attempt.
        m_choice.count = t;
        m_error->hide();
    });
    count->addWidget(m_count);
    auto* byQuantity = new QCheckBox(S::purchases_byStock(), panel());
    byQuantity->setObjectName(QStringLiteral("byQuantity"));
    byQuantity->setStyleSheet(QStringLiteral("QCheckBox { font-size: 13pt; font-weight: bold; }"));
    // Ticking this leaves the count field and its text alone; both values travel together in
    // m_choice.
    connect(byQuantity, &QCheckBox::toggled, this, [this](bool on) { m_choice.byQuantity = on; });
    count->addWidget(byQuantity);
    column->addLayout(count);
    m_error = new QLabel(panel());
    m_error->setObjectName(QStringLiteral("labelError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-size: 11pt; }"));
    m_error->hide();
    column->addWidget(m_error);
    column->addWidget(divider(panel()));

    // Builds one switch row tied to a bool of LabelChoice through a pointer to member. The
    // switch's callback runs long after this lambda has gone, so it copies `flag` instead of
    // referring to it. The holder widget is returned so that a row can be hidden as a whole,
    // caption included.
    const auto addSwitch = [&](const QString& caption, bool purchasedocs::LabelChoice::*flag, const QString& name) {
        auto* holder = new QWidget(panel());
        auto* row = captionRow(caption, holder);
        // A layout set on a widget brings default margins, which the rows nested directly in the
        // column do not have; zero keeps them all in line.
        row->setContentsMargins(0, 0, 0, 0);
        auto* s = new CustomSwitch(false, [this, flag](bool on) { m_choice.*flag = on; }, holder);
        s->setObjectName(name);
        row->addWidget(s);
        holder->setLayout(row);
        column->addWidget(holder);
        return holder;
    };
    addSwitch(S::catalogue_hideName(), &purchasedocs::LabelChoice::hideName, QStringLiteral("hideName"));
    addSwitch(S::catalogue_hidePrice(), &purchasedocs::LabelChoice::hidePrice, QStringLiteral("hidePrice"));
    addSwitch(S::catalogue_hideBarcode(), &purchasedocs::LabelChoice::hideBarcode, QStringLiteral("hideBarcode"));
    // This row is remembered because choose() shows or hides it with the label size.
    m_shopRow = addSwitch(S::catalogue_hideShopName(), &purchasedocs::LabelChoice::hideShopName,
                          QStringLiteral("hideShopName"));
    column->addWidget(divider(panel()));

    auto* buttons = new QHBoxLayout;
    auto* go = coloured(S::Continue(), QStringLiteral("#2e7d32"), panel());
    go->setObjectName(QStringLiteral("labelsGo"));
    auto* back = coloured(S::catalogue_back(), QStringLiteral("#c62828"), panel());
    back->setObjectName(QStringLiteral("labelsBack"));
    buttons->addWidget(go);
    buttons->addWidget(back);
    column->addLayout(buttons);
    connect(go, &QPushButton::clicked, this, &LabelSettingsDialog::print);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // Must come after both size buttons and m_shopRow exist, as choose() uses all three. It paints
    // the default size as chosen and settles whether the shop name row shows.
    choose(m_choice.kind);
    m_count->setFocus();
}

// Stores the size and repaints both buttons from it, so they cannot both look chosen. Label40x20,
// for example, turns "40x20" green and "50x40" grey, and hides the shop name row.
void LabelSettingsDialog::choose(labels::LabelKind kind)
{
    m_choice.kind = kind;
    const auto paint = [](QPushButton* b, bool on) {
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: black; font-size: 13pt; font-weight: bold;"
                                        " border-radius: 8px; padding: 4px 16px; }")
                             .arg(on ? QStringLiteral("#66BB6A") : QStringLiteral("#BDBDBD")));
    };
    paint(m_size50, kind == labels::LabelKind::Label50x40);
    paint(m_size40, kind == labels::LabelKind::Label40x20);
    // Hiding the row does not reset hideShopName: a switch turned on for 50x40 is still on after
    // going to 40x20 and back.
    m_shopRow->setVisible(kind == labels::LabelKind::Label50x40);
}

void LabelSettingsDialog::print()
{
    // The job borrows m_lines and m_choice by reference, and its outcome is returned here once it
    // has run.
    const labels::BatchOutcome out = LoadingDialogManager::runWithLoadingDialog(
        this, [&] { return purchasedocs::printPurchaseLabels(pos::sqldb(), m_lines, m_choice, purchaseprinter::sender()); }, S::labelsPrinting());
    // Stored before the failure test, so sent() is current whether or not the batch ended well.
    // Each attempt replaces the number instead of adding to it.
    m_sent = out.sent;
    if (out.failure) {
        m_error->setText(printfailure::text(*out.failure));
        m_error->show();
        return;
    }
    accept();
}
