/*
 * Builds the settings page and moves values between its controls and a settings form. Construction
 * makes the controls with defaults; setida() then runs from the event loop, loads the form and
 * fills the controls through the maps keyed by column and switch name. Text fields, images and
 * decimal places reach the form in gather(), just before a save, while switches change the form at
 * the moment they are clicked. Language and autostart bypass the form and act at once. Until a
 * load succeeds the form is empty, which blocks both switching and saving.
 */
#include "ui/settings/settingsscreen.h"

#include "base/assets.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/languagemanager.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "platform/autostartmanager.h"
#include "ui/settings/imagepickerbox.h"
#include "ui/settings/pageaccess.h"
#include "ui/shell/myapp.h"
#include "ui/shell/pagebar.h"
#include "ui/shell/screens.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The text columns the page edits, each with its field.
using OptionalText = std::optional<QString> settings::ShopSettings::*;
const QList<std::pair<QString, OptionalText>>& optionalTextColumns()
{
    // Each key must equal a name given to field() in buildColumn1(), since setida() and gather()
    // use the looked-up pointer without a null test. The currency column "omla" is not here
    // because its member is a plain string, not an optional, so both methods handle it on its own.
    static const QList<std::pair<QString, OptionalText>> columns{
        {QStringLiteral("Storename"), &settings::ShopSettings::Storename},
        {QStringLiteral("address"), &settings::ShopSettings::address},
        {QStringLiteral("phone"), &settings::ShopSettings::phone},
        {QStringLiteral("omlapart"), &settings::ShopSettings::omlapart},
        {QStringLiteral("nd"), &settings::ShopSettings::nd},
        {QStringLiteral("nst"), &settings::ShopSettings::nst},
        {QStringLiteral("nai"), &settings::ShopSettings::nai},
        {QStringLiteral("ntihsa"), &settings::ShopSettings::ntihsa},
    };
    return columns;
}

// A row that inverts its switch when it is clicked anywhere.
class TapRow : public QFrame {
public:
    TapRow(std::function<void()> onTap, QWidget* parent)
        : QFrame(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must fall inside the row, so pressing and then dragging off it cancels the
        // click. The base class gets the event afterwards in either case.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

constexpr int kSavedShowMs = 2000;
constexpr int kFailedShowMs = 3000;

} // namespace

SettingsScreen::SettingsScreen(const QStringList& startPages, QWidget* parent)
    : QWidget(parent)
    , m_startPages(startPages)
{
    setObjectName(QStringLiteral("SettingsScreen"));
    // The answer is kept and acted on at the end of the constructor, not here, so that the widgets
    // are built and the member pointers are set even for an account that is turned away.
    const bool admitted = pageaccess::admitOrLeave(this, &pos::salison44, account::Guard::Standard);

    // The page's own picture beside its title, the settings entry's of the
    // drawer: no control.
    m_bar = new PageBar(QIcon(assets::path(QStringLiteral("drawer/settings.png"))), this);
    m_bar->setTitle(S::Settings());
    m_save = new QPushButton(QIcon(icons::pixmap(icons::Glyph::Check, 22, Qt::white)), S::settingsSaveAll());
    m_save->setObjectName(QStringLiteral("saveSettings"));
    m_save->setMinimumHeight(36);
    m_save->setStyleSheet(QStringLiteral("QPushButton { background: #2E7D32; color: white; border-radius: 8px; "
                                         "padding: 4px 16px; font-weight: bold; }"
                                         "QPushButton:disabled { background: #B0BEC5; }"));
    // Stays off until setida() has read the stored rows.
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &SettingsScreen::_realsaveSettings);
    m_bar->addEnd(m_save);

    m_loadFailure = new QLabel(this);
    m_loadFailure->setObjectName(QStringLiteral("loadFailure"));
    m_loadFailure->setWordWrap(true);
    m_loadFailure->setAlignment(Qt::AlignCenter);
    m_loadFailure->setStyleSheet(QStringLiteral("background: #FFEBEE; color: #C62828; padding: 8px;"));
    m_loadFailure->hide();

    auto* columns = new QWidget;
    auto* c = new QHBoxLayout(columns);
    c->addWidget(buildColumn1(), 1, Qt::AlignTop);
    c->addWidget(buildColumn2(), 1, Qt::AlignTop);
    c->addWidget(buildColumn3(), 1, Qt::AlignTop);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(columns);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(m_loadFailure);
    layout->addWidget(scroll, 1);

    // Without admission the controls are hidden and no load is scheduled, so the form stays empty
    // and saving stays blocked. Otherwise the load waits for the event loop, by which time the
    // constructor has returned and the controls it fills exist. The timer is tied to this page, so
    // nothing runs if the page is destroyed first.
    if (!admitted) {
        scroll->hide();
        return;
    }
    // The page shows its defaults first and the stored values a moment later.
    QTimer::singleShot(0, this, &SettingsScreen::setida);
}

QWidget* SettingsScreen::section(const QString& title, const QList<QWidget*>& rows)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("section"));
    card->setStyleSheet(QStringLiteral("#section { background: white; border: 1px solid #E0E0E0; border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(card);
    auto* t = new QLabel(title, card);
    QFont f = t->font();
    f.setPointSize(13);
    f.setBold(true);
    t->setFont(f);
    t->setStyleSheet(QStringLiteral("color: #0D47A1;"));
    layout->addWidget(t);
    // The rows arrive without a parent; the card takes them over here and deletes them with
    // itself.
    for (QWidget* row : rows) {
        row->setParent(card);
        layout->addWidget(row);
    }
    return card;
}

QWidget* SettingsScreen::labelledRow(const QString& label, QWidget* control)
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(label, row));
    control->setParent(row);
    control->setMinimumHeight(32);
    layout->addWidget(control);
    return row;
}

// Makes one option row and registers its switch in m_switches, from where setida() fills it. The
// key is also the name the form knows the option by, so a changed key must match there too. Row
// and switch both lead to toggleSwitch(); the switch's own bool is ignored because the new value
// is worked out from the form.
QWidget* SettingsScreen::switchRow(const QString& key, const QString& label)
{
    auto* row = new TapRow([this, key] { toggleSwitch(key); }, nullptr);
    row->setObjectName(QStringLiteral("row_") + key);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* text = new QLabel(label, row);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    auto* sw = new CustomSwitch(false, [this, key](bool) { toggleSwitch(key); }, row);
    sw->setObjectName(QStringLiteral("switch_") + key);
    layout->addWidget(sw);
    m_switches.insert(key, sw);
    return row;
}

QWidget* SettingsScreen::autostartRow()
{
    // The handler reads m_autostart when the row is clicked, not when it is created, so it is fine
    // that the switch is made further down. Unlike switchRow(), this row is not entered in
    // m_switches: its value comes from the system and not from the form.
    auto* row = new TapRow([this] { changeAutostart(!m_autostart->value()); }, nullptr);
    row->setObjectName(QStringLiteral("row_autostart"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* text = new QLabel(S::AutoStartwithWindows(), row);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    m_autostart = new CustomSwitch(false, [this](bool on) { changeAutostart(on); }, row);
    m_autostart->setObjectName(QStringLiteral("switch_autostart"));
    layout->addWidget(m_autostart);
    return row;
}

QWidget* SettingsScreen::buildColumn1()
{
    m_language = new QComboBox;
    m_language->setObjectName(QStringLiteral("language"));
    m_language->addItems({QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("fr")});
    // Only a choice of the user acts, not the page showing the stored code.
    connect(m_language, &QComboBox::activated, this, &SettingsScreen::changeLanguage);

    // Creates a field and files it under its column name, which is how setida() and gather() find
    // it. A second call with the same name would replace the first entry.
    const auto field = [this](const QString& column) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("field_") + column);
        m_fields.insert(column, edit);
        return edit;
    };
    QLineEdit* phone = field(QStringLiteral("phone"));
    // This is a hint for on-screen keyboards, not a validator, so other characters can still be
    // typed.
    phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    m_numpart = new QComboBox;
    m_numpart->setObjectName(QStringLiteral("numpart"));
    // The number is stored as item data as well as text, so that setida() can search for it and
    // gather() can read it back as an integer.
    for (int places = 0; places <= 5; ++places)
        m_numpart->addItem(QString::number(places), places);

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section(S::thelanguage(), {labelledRow(S::thelanguage(), m_language)}));
    layout->addWidget(section(S::StoreInformation(), {labelledRow(S::Storename(), field(QStringLiteral("Storename"))),
                                                      labelledRow(S::Addresss(), field(QStringLiteral("address"))),
                                                      labelledRow(S::Phonenumber(), phone)}));
    layout->addWidget(section(S::FinancialSettings(), {labelledRow(S::currency(), field(QStringLiteral("omla"))),
                                                       labelledRow(S::currencyPart(), field(QStringLiteral("omlapart"))),
                                                       labelledRow(S::numberofparts(), m_numpart)}));
    layout->addWidget(
        section(S::TaxInformation(),
                {labelledRow(QStringLiteral(" ") + S::Tin() + QStringLiteral(" (NIF)"), field(QStringLiteral("nd"))),
                 labelledRow(QStringLiteral(" ") + S::Crn() + QStringLiteral(" (RC)"), field(QStringLiteral("nst"))),
                 labelledRow(S::Clttainum(), field(QStringLiteral("nai"))),
                 labelledRow(S::Cltta(), field(QStringLiteral("ntihsa")))}));
    layout->addStretch();
    return column;
}

QWidget* SettingsScreen::buildColumn2()
{
    m_logo = new ImagePickerBox(S::logoimg(), nullptr);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_stamp = new ImagePickerBox(S::sigator(), nullptr);
    m_stamp->setObjectName(QStringLiteral("stamp"));
    auto* images = new QWidget;
    auto* i = new QHBoxLayout(images);
    m_logo->setParent(images);
    m_stamp->setParent(images);
    i->addWidget(m_logo);
    i->addWidget(m_stamp);

    m_startPage = new QComboBox;
    m_startPage->setObjectName(QStringLiteral("startPage"));
    // The position in this list is what is stored as `initalpage`, so reordering the names would
    // change the meaning of values already saved.
    m_startPage->addItems(m_startPages);

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section(S::logoimg(), {images}));
    layout->addWidget(section(S::InventorySettings(),
                              {switchRow(QStringLiteral("ison"), S::es1()), switchRow(QStringLiteral("ison2"), S::es2()),
                               switchRow(QStringLiteral("ison25"), S::es61()),
                               switchRow(QStringLiteral("ison13"), S::es13())}));
    layout->addWidget(section(S::NotificationsandAlerts(),
                              {switchRow(QStringLiteral("ison17"), S::EnableSounds()),
                               switchRow(QStringLiteral("ison21"), S::EnableLowStockNotifications()),
                               switchRow(QStringLiteral("ison22"), S::EnableExpiryNotifications()),
                               switchRow(QStringLiteral("ison23"), S::EnableLatePaymentCustomerNotifications()),
                               autostartRow(),
                               labelledRow(S::settingsStartPage(), m_startPage)}));
    layout->addStretch();
    return column;
}

QWidget* SettingsScreen::buildColumn3()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section(
        S::SalesSettings(),
        {switchRow(QStringLiteral("ison3"), S::es3()), switchRow(QStringLiteral("ison4"), S::es4()),
         switchRow(QStringLiteral("ison5"), S::es5()), switchRow(QStringLiteral("ison6"), S::es6()),
         switchRow(QStringLiteral("ison7"), S::es7()), switchRow(QStringLiteral("ison8"), S::es8()),
         switchRow(QStringLiteral("ison9"), S::es9()),
         switchRow(QStringLiteral("ison26"), S::Displaytheautomaticallypaidamountonthesalespurchasescreen()),
         switchRow(QStringLiteral("ison11"), S::es11()), switchRow(QStringLiteral("ison12"), S::es12()),
         switchRow(QStringLiteral("ison14"), S::es14()),
         switchRow(QStringLiteral("ison15"), S::DisplayProductsAsVerticalList()),
         switchRow(QStringLiteral("ison19"), S::es19()),
         switchRow(QStringLiteral("ison24"), S::ProductDuplicationinSalesandPurchaseScreen()),
         switchRow(QStringLiteral("ison34"), S::settingsShowUnit()),
         switchRow(QStringLiteral("ison33"), S::settingsShowTax()),
         switchRow(QStringLiteral("ison35"), S::settingsShowFavourites())}));
    layout->addStretch();
    return column;
}

// Gives false while no form is loaded, the same state the switches are built with.
bool SettingsScreen::switchValue(const QString& key) const
{
    return m_form && m_form->switchOn(key);
}

void SettingsScreen::toggleSwitch(const QString& key)
{
    // Before the rows are read there is nothing to change.
    if (!m_form)
        return;
    // The form holds the true value: it is inverted first, then the switch is set from what the
    // form reports. The change stays in memory until the page is saved. A key with no switch on
    // the page still changes the form, as the lookup gives null and the drawing is skipped.
    m_form->setSwitch(key, !m_form->switchOn(key));
    if (CustomSwitch* sw = m_switches.value(key))
        sw->setValue(m_form->switchOn(key));
}

// Shows the workstation's choices before it reads the database, so start page, autostart and
// language are right even when the load below fails.
void SettingsScreen::setida()
{
    const int startPage = int(prefs::integerOr(QStringLiteral("initalpage"), 0));
    // A stored index outside the list falls back to the first page: with nine pages, 8 is kept
    // while 9 or -1 becomes 0. The next save passes on whatever index the box shows.
    m_startPage->setCurrentIndex(startPage >= 0 && startPage < m_startPage->count() ? startPage : 0);
    m_autostart->setValue(AutoStartManager::isAutoStartEnabled());
    m_languageCode = LanguageManager::loadLanguage().languageCode;
    // findText() gives -1 for a code that is not in the box, and the maximum with 0 turns that
    // into the first entry, "ar".
    m_language->setCurrentIndex(std::max(0, m_language->findText(m_languageCode)));

    auto form = settings::SettingsForm::load(pos::sqldb());
    if (!form) {
        // The technical detail goes to the log, while the page shows the failure's own text, or a
        // general one if it has no key. Returning here leaves the form as it was and Save switched
        // off.
        qWarning() << "settings: cannot load:" << form.failure().detail;
        showLoadFailure(form.failure().key.isEmpty() ? S::settingsNotLoaded() : form.failure().userText());
        return;
    }
    m_form = form.value();
    const settings::ShopSettings& v = m_form->values;
    // A column without a value is shown as an empty field.
    for (const auto& [column, member] : optionalTextColumns())
        m_fields.value(column)->setText((v.*member).value_or(QString()));
    m_fields.value(QStringLiteral("omla"))->setText(v.omla);
    // A count that is not among the entries gives -1, which leaves the box without a selection: a
    // stored 7 shows blank, and gather() then sees the index -1 and keeps the 7.
    const int places = m_numpart->findData(v.numpart);
    m_numpart->setCurrentIndex(places);
    m_logo->setImage(v.store_image);
    m_stamp->setImage(v.signator);
    // The switches are filled from the form by key, so a row added through switchRow() is covered
    // without a change here.
    for (auto it = m_switches.cbegin(); it != m_switches.cend(); ++it)
        it.value()->setValue(m_form->switchOn(it.key()));
    m_save->setEnabled(true);
}

void SettingsScreen::showLoadFailure(const QString& text)
{
    m_save->setEnabled(false);
    m_loadFailure->setText(text);
    m_loadFailure->show();
}

// Needs a loaded form, as m_form is used without a test; _realsaveSettings() checks that first.
// The switches are not read here because toggleSwitch() has already put them in the form.
void SettingsScreen::gather()
{
    settings::ShopSettings& v = m_form->values;
    // Each of these members holds a value afterwards, so a column that had none now carries the
    // field's text, even if that is empty.
    for (const auto& [column, member] : optionalTextColumns())
        v.*member = m_fields.value(column)->text();
    v.omla = m_fields.value(QStringLiteral("omla"))->text();
    // A stored count outside 0 to 5 stays until another is chosen.
    if (m_numpart->currentIndex() >= 0)
        v.numpart = m_numpart->currentData().toInt();
    v.store_image = m_logo->image();
    v.signator = m_stamp->image();
}

void SettingsScreen::_realsaveSettings()
{
    // The method is public and can be called without the button, so it checks the state itself.
    // The button's state matters besides the form: after a failed reload an earlier form is still
    // there, but Save is off.
    if (!m_form || !m_save->isEnabled())
        return;
    // The permission is asked for again at each save, not just when the page opens. It comes
    // before gather(), so a refusal leaves the form's values untouched.
    if (!pageaccess::permittedNow(this, &pos::salison44, account::Guard::Standard))
        return;
    gather();
    // The start page is not part of the form's values and is passed beside them as its index in
    // the box. If the write fails, the fields keep what was typed and Save stays on, so the user
    // can try again.
    const Status saved = m_form->save(pos::sqldb(), m_startPage->currentIndex());
    if (!saved) {
        qWarning() << "settings: cannot save:" << saved.failure().detail;
        snackbar::show(this, QStringLiteral("✖ ") + settings::saveFailedMessage(m_languageCode), QColor(0xC62828),
                       kFailedShowMs);
        return;
    }
    snackbar::show(this, QStringLiteral("✔ ") + settings::savedMessage(m_languageCode), QColor(0x2E7D32), kSavedShowMs);
}

// Takes effect at once, without Save. The switch is set from a fresh query and not from `on`, so
// after a failed change it returns to the real state, and the error is shown after that.
void SettingsScreen::changeAutostart(bool on)
{
    const Status changed = AutoStartManager::setAutoStart(on);
    // The switch shows what the system holds now.
    m_autostart->setValue(AutoStartManager::isAutoStartEnabled());
    if (!changed)
        snackbar::showError(this, changed.failure().userText());
}

// Applies and stores the language at once, without Save. The restart comes last because it removes
// this page: the new locale must be in force, and the code stored, before the next screens are
// built.
void SettingsScreen::changeLanguage(int index)
{
    const QString code = m_language->itemText(index);
    m_languageCode = code;
    MyApp::setLocale(this, texts::Locale{code, {}});
    LanguageManager::saveLanguage(code);
    // The shell starts again in the new language: splash, home screen,
    // login. Edits not saved are dropped with this page.
    screens::pushAndRemoveAll(this, ScreenId::SplashScreen);
}
