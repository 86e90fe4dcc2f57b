/*
 * Edits the rights of one user in a dialog: a list of categories, and for the chosen one a main
 * switch and a grid of entries. What it shows comes from m_form, loaded in the constructor; a
 * switch changes m_form and calls refresh, and the database is written only in save. Choosing a
 * category sets m_selected and rebuilds the entry tiles, while refresh reuses them. m_selected
 * must name a known category throughout, since rebuildEntries and refresh use the category found
 * for it without a test.
 */
#include "ui/settings/permissionsdialog.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "ui/settings/pageaccess.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/icons.h"

#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QColor kInk(0x37474F);

icons::Glyph categoryGlyph(const QString& key)
{
    // Built once, on the first call. A key that is not listed gets the folder, the same glyph as
    // inventory.
    static const QHash<QString, icons::Glyph> glyphs{
        {QStringLiteral("sales"), icons::Glyph::Cart},          {QStringLiteral("purchases"), icons::Glyph::Receipt},
        {QStringLiteral("inventory"), icons::Glyph::FolderOpen}, {QStringLiteral("suppliers"), icons::Glyph::SwapArrows},
        {QStringLiteral("customers"), icons::Glyph::Person},    {QStringLiteral("cashier"), icons::Glyph::NumberSign},
        {QStringLiteral("expenses"), icons::Glyph::Upload},     {QStringLiteral("reports"), icons::Glyph::Info},
        {QStringLiteral("settings"), icons::Glyph::Menu},
    };
    return glyphs.value(key, icons::Glyph::FolderOpen);
}

QLabel* iconLabel(icons::Glyph glyph, int size, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(icons::pixmap(glyph, size, color));
    // Lets a click on the icon reach the category button beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

PermissionsDialogg::PermissionsDialogg(const QString& userName, qint64 userId, QWidget* parent)
    : QDialog(parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("permissionsDialog"));
    setModal(true);
    setWindowTitle(S::rightsTitle());
    resize(900, 700);

    auto* header = new QHBoxLayout;
    header->addWidget(iconLabel(icons::Glyph::Check, 36, QColor(0x1565C0), this));
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(S::rightsTitle(), this);
    QFont tf = title->font();
    tf.setPointSize(16);
    tf.setBold(true);
    title->setFont(tf);
    titles->addWidget(title);
    auto* who = new QLabel(userName, this);
    who->setObjectName(QStringLiteral("userName"));
    who->setAlignment(Qt::AlignCenter);
    title->setAlignment(Qt::AlignCenter);
    who->setStyleSheet(QStringLiteral("color: #607D8B;"));
    titles->addWidget(who);
    header->addLayout(titles);
    header->addStretch(1);
    auto* close = new QPushButton(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QString(), this);
    close->setObjectName(QStringLiteral("close"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close);

    auto* side = new QFrame(this);
    side->setObjectName(QStringLiteral("categories"));
    side->setFixedWidth(200);
    side->setStyleSheet(QStringLiteral("#categories { background: #F5F7FA; border-radius: 8px; }"));
    auto* sideLayout = new QVBoxLayout(side);
    // Must run before the first refresh, which takes one button per category from
    // m_categoryButtons.
    buildCategoryList(sideLayout);
    sideLayout->addStretch();

    auto* detail = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    m_categoryTitle = new QLabel(this);
    m_categoryTitle->setObjectName(QStringLiteral("categoryTitle"));
    QFont cf = m_categoryTitle->font();
    cf.setPointSize(15);
    cf.setBold(true);
    m_categoryTitle->setFont(cf);
    top->addWidget(m_categoryTitle, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    top->addWidget(m_status);
    // Reads m_selected when the switch is used, so this one switch serves whichever category is
    // showing.
    m_main = new CustomSwitch(false, [this](bool on) {
        m_form.setMain(m_selected, on);
        refresh();
    }, this);
    m_main->setObjectName(QStringLiteral("mainSwitch"));
    top->addWidget(m_main);
    detail->addLayout(top);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_entries = new QWidget(scroll);
    m_grid = new QGridLayout(m_entries);
    m_grid->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_entries);
    detail->addWidget(scroll, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(side);
    body->addLayout(detail, 1);

    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("failure"));
    m_failure->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_failure->setWordWrap(true);
    // Hidden until there is something to report; a failed load and a failed save share this label.
    m_failure->hide();

    auto* cancel = new QPushButton(S::Cancel(), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    m_save = new QPushButton(S::Save(), this);
    m_save->setObjectName(QStringLiteral("save"));
    cancel->setMinimumWidth(120);
    m_save->setMinimumWidth(120);
    m_save->setStyleSheet(QStringLiteral("QPushButton { background: #1565C0; color: white; padding: 6px 24px; }"
                                         "QPushButton:disabled { background: #B0BEC5; }"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &PermissionsDialogg::save);
    auto* footer = new QHBoxLayout;
    footer->addWidget(m_failure, 1);
    footer->addStretch();
    footer->addWidget(cancel);
    footer->addWidget(m_save);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body, 1);
    layout->addLayout(footer);

    // Saving the values of a row that could not be read would wipe it.
    auto loaded = account::PermissionForm::load(pos::sqldb(), userId);
    if (loaded) {
        m_form = loaded.value();
    } else {
        // Stays off for the life of the dialog: only save turns the button on again, and save is
        // reached only through this button. The categories can still be opened, showing the values
        // of the untouched m_form.
        m_save->setEnabled(false);
        m_failure->setText(S::permissionsNotLoaded());
        m_failure->show();
    }
    // The tiles must exist before refresh, which ends by setting their state in showEntries.
    rebuildEntries();
    refresh();
}

void PermissionsDialogg::buildCategoryList(QVBoxLayout* into)
{
    for (const account::PermissionCategory& c : account::permissionCategories()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("category_") + c.key);
        // The button's size hint comes from its own text and icon, here none, so the minimum
        // height makes room for the row laid out inside.
        b->setMinimumHeight(44);
        auto* row = new QHBoxLayout(b);
        row->setContentsMargins(10, 2, 10, 2);
        row->addWidget(iconLabel(categoryGlyph(c.key), 22, kInk, b));
        auto* label = new QLabel(c.label, b);
        // refresh finds this label and the dot by their object names within the button, so the
        // names must stay the same in both places.
        label->setObjectName(QStringLiteral("label"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label);
        auto* dot = new QLabel(QStringLiteral("●"), b);
        dot->setObjectName(QStringLiteral("dot"));
        dot->setStyleSheet(QStringLiteral("color: #43A047;"));
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(dot);
        row->addStretch(1);
        const QString key = c.key;
        connect(b, &QPushButton::clicked, this, [this, key] { selectCategory(key); });
        into->addWidget(b);
        // Keeps the order of permissionCategories(), because refresh pairs button i with category
        // i.
        m_categoryButtons << b;
    }
}

void PermissionsDialogg::selectCategory(const QString& key)
{
    // Keeps m_selected valid: an unknown key changes nothing, and the category on show remains.
    if (!account::permissionCategory(key))
        return;
    m_selected = key;
    rebuildEntries();
    refresh();
}

void PermissionsDialogg::refresh()
{
    const auto& categories = account::permissionCategories();
    for (int i = 0; i < categories.size(); ++i) {
        // The list must hold a button for each category; the index is not tested against its
        // length.
        QPushButton* b = m_categoryButtons[i];
        const bool selected = categories[i].key == m_selected;
        b->setStyleSheet(selected ? QStringLiteral("QPushButton { background: white; border: 1px solid #90CAF9; "
                                                   "border-radius: 8px; }")
                                  : QStringLiteral("QPushButton { background: transparent; border: none; }"));
        auto* label = b->findChild<QLabel*>(QStringLiteral("label"));
        QFont f = label->font();
        f.setBold(selected);
        label->setFont(f);
        // The dot shows that the category's main right is on, whether or not the category is
        // selected.
        b->findChild<QLabel*>(QStringLiteral("dot"))->setVisible(m_form.mainValue(categories[i].key));
    }

    const account::PermissionCategory* c = account::permissionCategory(m_selected);
    const bool on = m_form.mainValue(m_selected);
    m_categoryTitle->setText(c->label);
    m_status->setText(on ? S::rightsOn() : S::rightsOff());
    m_status->setStyleSheet(on ? QStringLiteral("background: #E8F5E9; color: #2E7D32; padding: 4px 10px; border-radius: 8px;")
                               : QStringLiteral("background: #FFEBEE; color: #C62828; padding: 4px 10px; border-radius: 8px;"));
    // Needed after a change of category too, since the one main switch then has to show another
    // category's value.
    m_main->setValue(on);
    showEntries();
}

void PermissionsDialogg::rebuildEntries()
{
    // Only a category button calls this, never a switch of the grid.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        // A layout item does not own its widget, so both are deleted. The frame takes its tick,
        // label and switch with it.
        delete item->widget();
        delete item;
    }
    // The old tiles point to the frames just deleted; showEntries would use them if they stayed.
    m_tiles.clear();
    const account::PermissionCategory* c = account::permissionCategory(m_selected);
    for (int i = 0; i < c->entries.size(); ++i) {
        const account::PermissionEntry& e = c->entries[i];
        Tile t;
        t.key = e.key;
        t.frame = new QFrame(m_entries);
        t.frame->setObjectName(QStringLiteral("entry_") + e.key);
        t.frame->setMinimumHeight(60);
        auto* row = new QHBoxLayout(t.frame);
        t.tick = new QLabel(t.frame);
        row->addWidget(t.tick);
        t.label = new QLabel(e.label, t.frame);
        t.label->setWordWrap(true);
        row->addWidget(t.label, 1);
        // Copies held by the callback: the switch keeps writing to the category and key it was
        // made for, without depending on m_selected or on the loop's reference.
        const QString category = m_selected;
        const QString key = e.key;
        t.sw = new CustomSwitch(false, [this, category, key](bool value) {
            m_form.setSub(category, key, value);
            // Redraws everything from m_form, so any effect of setSub beyond this entry shows as
            // well.
            refresh();
        }, t.frame);
        t.sw->setObjectName(QStringLiteral("switch"));
        row->addWidget(t.sw);
        // Two tiles to a row: entry 3 goes to row 1, column 1, and a fifth entry starts row 2.
        m_grid->addWidget(t.frame, i / 2, i % 2);
        m_tiles << t;
    }
}

void PermissionsDialogg::showEntries()
{
    const bool mainOn = m_form.mainValue(m_selected);
    for (const Tile& t : std::as_const(m_tiles)) {
        const bool on = m_form.subValue(m_selected, t.key);
        // The selector has to match the object name given in rebuildEntries, or the tile loses its
        // border and background.
        t.frame->setStyleSheet(QStringLiteral("#entry_%1 { border: 1px solid #CFD8DC; border-radius: 8px; background: %2; }")
                                   .arg(t.key, on ? QStringLiteral("#F1F8E9") : QStringLiteral("white")));
        t.tick->setPixmap(icons::pixmap(icons::Glyph::Check, 20, on ? QColor(0x43A047) : QColor(0xB0BEC5)));
        QFont f = t.label->font();
        f.setBold(on);
        t.label->setFont(f);
        // With the main switch off the entries turn grey and their switches are disabled, but the
        // tick, the bold text and the switch position still follow subValue.
        t.label->setStyleSheet(mainOn ? QString() : QStringLiteral("color: #9E9E9E;"));
        t.sw->setValue(on);
        t.sw->setEnabled(mainOn);
    }
}

void PermissionsDialogg::save()
{
    // Clears the message of an earlier attempt, so that it does not stand beside a new result.
    m_failure->hide();
    // The right to save is tested again at each click. A null flag with AdminOnly reserves the
    // action to administrators; on refusal the dialog stays open with its changes.
    if (!pageaccess::permittedNow(this, nullptr, account::Guard::AdminOnly))
        return;
    m_save->setEnabled(false);
    const Status saved = m_form.save(pos::sqldb(), m_userId);
    // Turned on again after success and failure alike, so a failed save can be repeated with the
    // same m_form.
    m_save->setEnabled(true);
    if (!saved) {
        // A failure without a key gets the general message; otherwise its own text is shown.
        m_failure->setText(saved.failure().key.isEmpty() ? S::permissionsNotSaved() : saved.failure().userText());
        m_failure->show();
        return;
    }
    // Reached only after a successful write, so an accepted dialog means stored rights; cancel and
    // close end in reject.
    accept();
}
