/*
 * Builds the print settings page around m_settings and the two printer records, which hold the
 * state that the controls show. The constructor makes all widgets first and only then fills in
 * texts, arrows, printers and settings, because those steps write through the widget pointers.
 * Small handlers put a user's change into m_settings, and refresh copies the state back into the
 * captions, paper buttons, copies box and switches. Printers take another path: pickPrinter
 * updates the global in printerapp, then the record and the screen, then the store.
 */
#include "ui/settings/modernappprinter.h"

#include "base/texts/s.h"
#include "platform/printing/printerapp.h"
#include "platform/printing/printerpicker.h"
#include "ui/settings/invoicecaptionsdialog.h"
#include "ui/settings/printerpickerdialog.h"
#include "ui/shell/navigator.h"
#include "ui/widgets/colors.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString noPrinter()
{
    return S::printerNone();
}

// The paper buttons in their order, with the paper type each sets.
struct PaperButton {
    const char* label;
    int paperType;
};
// buildPaperSection and refresh walk this table with the indexes of m_paperButtons, so both need
// the same length, four. The paper types do not follow the button order: the second button, A4,
// sets 1, not 2.
constexpr PaperButton paperButtons[] = {{"A5", 4}, {"A4", 1}, {"Roll 80", 2}, {"Roll 58", 3}};

// The labels of the eight switches; `bool8`'s is a message of its own.
QString switchLabel(int i)
{
    switch (i) {
    case 0: return S::printerShowClientAddress();
    case 1: return S::printerShowClientDebt();
    case 2: return S::printerShowExpiry();
    case 3: return S::printerShowProductNumber();
    case 4: return S::printerShowDescription();
    case 5: return S::printerPrintOnSave();
    case 6: return S::printerShowDiscount();
    // Index 7 lands here and gets an empty text; buildSwitchSection keeps that label in
    // m_barcodeSwitchLabel, and retranslate fills it.
    default: return QString();
    }
}

QString frameColour()
{
    // darker(130) divides the HSV brightness by 1.3, so 208 becomes 160; name() gives the #rrggbb
    // text that the style sheets take.
    return pos::primarycolor().darker(130).name();
}

QFont boldFont(const QFont& base, int pointSize)
{
    QFont f = base;
    f.setBold(true);
    // Callers pass 0 to keep the size of the base font; setPointSize does not accept zero or less.
    if (pointSize > 0)
        f.setPointSize(pointSize);
    return f;
}

// A framed section: the icon and the title above the content
// (`_buildSection`).
QFrame* section(const QString& title, icons::Glyph glyph, QWidget* content, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("printSection"));
    // The rule is bound to the object name, so the border stays on the frame; without a selector
    // the widgets inside would get it too.
    frame->setStyleSheet(QStringLiteral("#printSection { border: 2px solid %1; border-radius: 12px; background: white; }")
                             .arg(frameColour()));
    auto* layout = new QVBoxLayout(frame);
    // With an empty title the glyph is not drawn either, as in the printer cards and the footer
    // section.
    if (!title.isEmpty()) {
        auto* head = new QHBoxLayout;
        auto* icon = new QLabel(frame);
        icon->setPixmap(icons::pixmap(glyph, 22, pos::primarycolor().darker(200)));
        auto* label = new QLabel(title, frame);
        label->setFont(boldFont(label->font(), 14));
        head->addWidget(icon);
        head->addWidget(label);
        head->addStretch();
        layout->addLayout(head);
    }
    // The builders make the content without a parent; adding it here gives it to the frame.
    layout->addWidget(content);
    return frame;
}

// A small framed button with a text label and a tooltip
// (`_buildAdvancedButton`).
QPushButton* advancedButton(const QColor& colour, const QString& name, QWidget* parent)
{
    // Made without text: retranslate sets text and tooltip, so a language change reaches both.
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; padding: 6px 14px; "
                                    "background: white; color: %1; font-weight: bold; }")
                         .arg(colour.name()));
    return b;
}

// The label at one end of a row and the control at the other
// (`_buildSettingRow`, `_buildSwitchTile`).
QWidget* settingRow(QLabel* label, QWidget* control, QWidget* parent)
{
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("switchTile"));
    row->setStyleSheet(QStringLiteral("#switchTile { border: 1px solid #E0E0E0; border-radius: 8px; }"));
    auto* layout = new QHBoxLayout(row);
    label->setFont(boldFont(label->font(), 0));
    label->setWordWrap(true);
    // The stretch of 1 gives the label the spare width and pushes the control to the far end.
    // Adding the two here also moves them from their first parent into this row.
    layout->addWidget(label, 1);
    layout->addWidget(control);
    return row;
}

} // namespace

ModernAppPrinter::ModernAppPrinter(PrinterPicker* picker, QWidget* parent)
    : QWidget(parent)
    , m_picker(picker)
    , m_invoiceCaption(noPrinter())
    , m_labelCaption(noPrinter())
{
    setObjectName(QStringLiteral("ModernAppPrinter"));
    if (!m_picker) {
        // One picker shared by the pages that are given none, made when the first of them opens. A
        // picker passed in is not owned and must live as long as the page.
        static SystemPrinterPicker systemPicker;
        m_picker = &systemPicker;
    }

    // App bar: back, title, Save and the captions button.
    QWidget* bar = pos::primaryBar(this);
    auto* back = new QToolButton(bar);
    m_back = back;
    back->setObjectName(QStringLiteral("back"));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] {
        // Looked up on the click because the page may not be on a navigator while it is being
        // made; without one the click does nothing.
        if (Navigator* nav = Navigator::of(this))
            nav->maybePop();
    });
    m_title = new QLabel(bar);
    m_title->setFont(boldFont(m_title->font(), 16));
    m_save = advancedButton(QColor(0x2E, 0x7D, 0x32), QStringLiteral("printSave"), bar);
    m_captions = advancedButton(QColor(0x15, 0x65, 0xC0), QStringLiteral("printCaptions"), bar);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(back);
    barLayout->addWidget(m_title, 1);
    barLayout->addWidget(m_save);
    barLayout->addWidget(m_captions);
    connect(m_save, &QPushButton::clicked, this, &ModernAppPrinter::saveSettings);
    connect(m_captions, &QPushButton::clicked, this, &ModernAppPrinter::showLabelsDialog);

    // The body, fading in.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("printBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setSpacing(16);
    auto* cards = new QHBoxLayout;
    cards->addWidget(buildPrinterCard(Which::Invoice));
    cards->addWidget(buildPrinterCard(Which::Label));
    bodyLayout->addLayout(cards);
    bodyLayout->addWidget(buildPaperSection());
    bodyLayout->addWidget(buildTextSection());
    bodyLayout->addWidget(buildSwitchSection());
    bodyLayout->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);

    auto* fade = new QGraphicsOpacityEffect(body);
    // Set before the effect is attached, so the body is not painted opaque before the animation
    // starts.
    fade->setOpacity(0.0);
    body->setGraphicsEffect(fade);
    auto* fadeIn = new QPropertyAnimation(fade, "opacity", this);
    fadeIn->setDuration(800);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    // InCubic cubes the elapsed share of the time: after 400 of the 800 ms the opacity is 0.5 *
    // 0.5 * 0.5 = 0.125, so most of the fade falls in the second half.
    fadeIn->setEasingCurve(QEasingCurve::InCubic);
    // The effect goes once the body is opaque: text stays sharp.
    connect(fadeIn, &QPropertyAnimation::finished, body, [body] { body->setGraphicsEffect(nullptr); });
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);

    // These calls need every widget built above. Both loads end in refresh: the one in loadPrinter
    // still shows the initial m_settings, and loadSettings then replaces them with the stored
    // ones.
    retranslate();
    pointArrows();
    loadPrinter();
    loadSettings();
}

// Nothing to delete by hand: the controls are child widgets, and m_picker is not owned.
ModernAppPrinter::~ModernAppPrinter() = default;

// Builds either card from the same code: `which` selects the object names, the members that later
// updates write to, and the printer that a click hands to pickPrinter.
QWidget* ModernAppPrinter::buildPrinterCard(Which which)
{
    const bool invoice = which == Which::Invoice;
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    // The invoice heading stays empty here because retranslate fills it through m_invoiceHeading.
    auto* heading = new QLabel(invoice ? QString() : S::printerBarcode(), content);
    heading->setFont(boldFont(heading->font(), 14));
    layout->addWidget(heading);

    auto* panel = new QPushButton(content);
    panel->setObjectName(invoice ? QStringLiteral("invoicePrinterPanel") : QStringLiteral("labelPrinterPanel"));
    panel->setCursor(Qt::PointingHandCursor);
    // A push button takes its size hint from its own text and icon, here none, and not from a
    // layout inside it; the minimum height makes room for the two lines.
    panel->setMinimumHeight(64);
    panel->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: 1px solid #E0E0E0; border-radius: 8px; "
                                        "background: #FAFAFA; } QPushButton:hover { background: #F0F7FF; }"));
    auto* inside = new QHBoxLayout(panel);
    auto* icon = new QLabel(panel);
    icon->setPixmap(icons::pixmap(icons::Glyph::Receipt, 28, pos::primarycolor().darker(200)));
    auto* texts = new QVBoxLayout;
    auto* select = new QLabel(panel);
    select->setFont(boldFont(select->font(), 0));
    auto* caption = new QLabel(panel);
    caption->setObjectName(invoice ? QStringLiteral("invoicePrinterCaption") : QStringLiteral("labelPrinterCaption"));
    caption->setStyleSheet(QStringLiteral("color: #616161;"));
    texts->addWidget(select);
    texts->addWidget(caption);
    auto* arrow = new QLabel(panel);
    m_forwardArrows.append(arrow);
    // The labels cover the button, so they let the mouse through: a click on one of them lands on
    // the panel.
    for (QLabel* l : {icon, select, caption, arrow})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(icon);
    inside->addLayout(texts, 1);
    inside->addWidget(arrow);
    layout->addWidget(panel);
    connect(panel, &QPushButton::clicked, this, [this, which] { pickPrinter(which); });

    // refresh and retranslate use these pointers without a null test, so both cards must exist
    // before either runs.
    if (invoice) {
        m_invoiceHeading = heading;
        m_invoiceSelect = select;
        m_invoiceCaptionLabel = caption;
    } else {
        m_labelSelect = select;
        m_labelCaptionLabel = caption;
    }
    return section(QString(), icons::Glyph::Receipt, content, this);
}

QWidget* ModernAppPrinter::buildPaperSection()
{
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);

    auto* sizes = new QWidget(content);
    auto* sizesLayout = new QVBoxLayout(sizes);
    auto* sizesTitle = new QLabel(S::printerPaperSize(), sizes);
    sizesTitle->setFont(boldFont(sizesTitle->font(), 0));
    sizesLayout->addWidget(sizesTitle);
    auto* buttons = new QHBoxLayout;
    for (size_t i = 0; i < m_paperButtons.size(); ++i) {
        const PaperButton& p = paperButtons[i];
        auto* b = new QPushButton(QString::fromLatin1(p.label), sizes);
        b->setObjectName(QStringLiteral("paper%1").arg(p.paperType));
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(40);
        b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #BDBDBD; border-radius: 8px; background: white; } "
                                        "QPushButton:checked { background: %1; border: 2px solid %2; font-weight: bold; }")
                             .arg(pos::primarycolor().name(), frameColour()));
        const int value = p.paperType;
        // The buttons are in no group, so Qt toggles only the clicked one and refresh sets all
        // four. A click on A4 while it is chosen unchecks it, paperType stays 1, and refresh
        // checks it again.
        connect(b, &QPushButton::clicked, this, [this, value] {
            m_settings.paperType = value;
            refresh();
        });
        buttons->addWidget(b);
        m_paperButtons[i] = b;
    }
    sizesLayout->addLayout(buttons);

    auto* copies = new QWidget(content);
    auto* copiesLayout = new QVBoxLayout(copies);
    auto* copiesTitle = new QLabel(S::printerCopies(), copies);
    copiesTitle->setFont(boldFont(copiesTitle->font(), 0));
    copiesLayout->addWidget(copiesTitle);
    m_copies = new QComboBox(copies);
    m_copies->setObjectName(QStringLiteral("printCopies"));
    m_copies->setMinimumHeight(40);
    for (int n = 1; n <= 4; ++n)
        m_copies->addItem(QString::number(n), n);
    // activated comes from the user's choice and not from setCurrentIndex, so refresh causes no
    // write here. The number is the item's data, not its index: index 2 holds 3 copies.
    connect(m_copies, &QComboBox::activated, this, [this](int index) {
        m_settings.copies = m_copies->itemData(index).toInt();
    });
    copiesLayout->addWidget(m_copies);
    copiesLayout->addStretch();

    layout->addWidget(sizes, 2);
    layout->addWidget(copies, 1);
    return section(S::printerPaperSettings(), icons::Glyph::Receipt, content, this);
}

QWidget* ModernAppPrinter::buildTextSection()
{
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    // `label` and `field` are references to the member pointers, so one call makes the widgets and
    // also sets the members that retranslate and loadSettings use. The column gets its parent when
    // addLayout takes it.
    const auto input = [content](QLabel*& label, QLineEdit*& field, const QString& name) {
        auto* column = new QVBoxLayout;
        label = new QLabel(content);
        label->setFont(boldFont(label->font(), 0));
        field = new QLineEdit(content);
        field->setObjectName(name);
        field->setMinimumHeight(36);
        column->addWidget(label);
        column->addWidget(field);
        return column;
    };
    layout->addLayout(input(m_salesFooterLabel, m_salesFooter, QStringLiteral("salesFooter")));
    layout->addLayout(input(m_reportFooterLabel, m_reportFooter, QStringLiteral("reportFooter")));
    // textEdited reports typing but not setText, so loadSettings can fill the fields without
    // running these handlers.
    connect(m_salesFooter, &QLineEdit::textEdited, this, [this](const QString& t) { m_settings.salesFooter = t; });
    connect(m_reportFooter, &QLineEdit::textEdited, this, [this](const QString& t) { m_settings.reportFooter = t; });
    return section(QString(), icons::Glyph::Pencil, content, this);
}

QWidget* ModernAppPrinter::buildSwitchSection()
{
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(switchLabel(i), content);
        if (i == 7)
            m_barcodeSwitchLabel = label;
        // `i` is captured by value because the switch is used long after the loop ends. It counts
        // from 0 and the object name from 1: i = 5 is bool6, print on save, in row 1 of column 1.
        auto* control = new CustomSwitch(false, [this, i](bool on) {
            m_settings.switches[size_t(i)] = on;
            refresh();
        }, content);
        control->setObjectName(QStringLiteral("bool%1").arg(i + 1));
        m_switches[size_t(i)] = control;
        // bool1 .. bool4 in the first column, bool5 .. bool8 in the second.
        grid->addWidget(settingRow(label, control, content), i % 4, i / 4);
    }
    return section(S::printerDisplaySettings(), icons::Glyph::Check, content, this);
}

void ModernAppPrinter::changeEvent(QEvent* event)
{
    // Language and direction are separate events: one replaces the texts, the other turns the
    // arrows, and the base class still receives both.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::LayoutDirectionChange)
        pointArrows();
    QWidget::changeEvent(event);
}

void ModernAppPrinter::pointArrows()
{
    // Scaling x by -1 mirrors a picture. The glyphs are drawn afresh on each call, so a second
    // call in the same direction does not flip the arrows back.
    const QTransform mirror = QTransform().scale(isRightToLeft() ? -1 : 1, 1);
    m_back->setIcon(icons::pixmap(icons::Glyph::Back, 24, Qt::black).transformed(mirror));
    for (QLabel* arrow : std::as_const(m_forwardArrows))
        arrow->setPixmap(icons::pixmap(icons::Glyph::Forward, 20, QColor(0x75, 0x75, 0x75)).transformed(mirror));
}

void ModernAppPrinter::retranslate()
{
    // The constructor sets these texts through this method too, so a label added here must already
    // be built when that call comes.
    m_title->setText(S::PrintingSettings());
    m_save->setText(S::save());
    m_save->setToolTip(S::save());
    m_captions->setText(S::CustomizeInvoiceLabels());
    m_captions->setToolTip(S::CustomizeInvoiceLabels());
    m_invoiceHeading->setText(S::printer());
    m_invoiceSelect->setText(S::SelectPrinter());
    m_labelSelect->setText(S::SelectPrinter());
    m_salesFooterLabel->setText(S::TextSalBil());
    m_reportFooterLabel->setText(S::TextReport());
    m_barcodeSwitchLabel->setText(S::DisplayBarcodeBelowInvoice());
}

void ModernAppPrinter::loadSettings()
{
    // Replaces m_settings as a whole, so a call after the constructor would drop unsaved changes.
    // The footers are filled here and not in refresh, since typing already keeps m_settings in
    // step.
    m_settings = printprefs::loadSettings();
    m_salesFooter->setText(m_settings.salesFooter);
    m_reportFooter->setText(m_settings.reportFooter);
    refresh();
}

void ModernAppPrinter::loadPrinter()
{
    // A stored text that is not JSON leaves its printer unchosen here as it
    // does at start; the other one still loads.
    const auto restore = [](const Result<QVariantMap>& map, const char* key) {
        if (!map) {
            qWarning().noquote() << key << map.failure().detail;
            return QVariantMap();
        }
        return map.value();
    };
    // The maps are kept beside the captions because a pick hands both to the store in one call,
    // including the one that did not change.
    m_invoiceRecord = restore(printerapp::getMapFromSharedPreferences(), "Printermap");
    m_labelRecord = restore(printerapp::getMapFromSharedPreferences2(), "Printermap2");
    // The caption of a stored printer is its queue's name, as after a
    // pick: queues of one model are told apart by it.
    const auto captionOf = [](const QVariantMap& map) {
        const auto record = PrinterRecord::fromMap(map);
        if (!record)
            return noPrinter();
        return record->name;
    };
    m_invoiceCaption = captionOf(m_invoiceRecord);
    m_labelCaption = captionOf(m_labelRecord);
    refresh();
}

void ModernAppPrinter::pickPrinter(Which which)
{
    // With an empty result the records, the captions and the store stay as they are.
    const std::optional<PrinterRecord> picked = m_picker->pick(this);
    if (!picked)
        return;
    if (which == Which::Invoice) {
        // Set before the store is written: if the write fails, the new printer stays in memory and
        // on the screen, and the error is shown.
        printerapp::invoicePrinter = *picked;
        m_invoiceRecord = picked->toMap();
        m_invoiceCaption = picked->name;
    } else {
        printerapp::barcodePrinter = *picked;
        m_labelRecord = picked->toMap();
        m_labelCaption = picked->name;
    }
    refresh();
    if (Status stored = printerapp::saveMapToSharedPreferences(m_invoiceRecord, m_labelRecord); !stored)
        snackbar::showError(this, stored.failure().userText());
}

void ModernAppPrinter::saveSettings()
{
    // Writes m_settings without reading the controls, since their handlers have already put each
    // change there. A failure leaves m_settings as it is, so Save can be pressed again.
    const Status saved = printprefs::saveSettings(m_settings);
    if (!saved) {
        snackbar::showError(this, saved.failure().userText());
        return;
    }
    showSuccessSnackbar();
}

void ModernAppPrinter::showLabelsDialog()
{
    // open() returns at once, so the dialog lives on the heap and is deleted when it closes.
    // captionFields() is called at each opening, so no cancelled edit carries over.
    auto* dialog = new InvoiceCaptionsDialog(printprefs::captionFields(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &InvoiceCaptionsDialog::saved, this, &ModernAppPrinter::showSuccessSnackbar);
    dialog->open();
}

void ModernAppPrinter::showSuccessSnackbar()
{
    // Shared by saveSettings and the captions dialog's saved signal, so both report success in the
    // same way.
    snackbar::show(this, S::printerSaved(), QColor(0x2E, 0x7D, 0x32), 3000);
}

void ModernAppPrinter::refresh()
{
    m_invoiceCaptionLabel->setText(m_invoiceCaption);
    m_labelCaptionLabel->setText(m_labelCaption);
    for (size_t i = 0; i < m_paperButtons.size(); ++i)
        m_paperButtons[i]->setChecked(paperButtons[i].paperType == m_settings.paperType);
    // findData turns the number into an index: 3 copies give index 2. A number outside 1 to 4
    // gives -1, and the box then shows no choice while m_settings keeps the number.
    m_copies->setCurrentIndex(m_copies->findData(m_settings.copies));
    for (size_t i = 0; i < m_switches.size(); ++i)
        m_switches[i]->setValue(m_settings.switches[i]);
}
