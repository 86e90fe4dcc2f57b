/*
 * Settles which data file the program works with, then leads on to the splash page. The
 * constructor builds the widgets, fills in the texts and lets nav() sort the stored path into
 * none, missing or found; a found one starts the hand-over timer. Picking, creating and refusing a
 * file only change the path fields and m_refusal, from which refresh() works out what is visible.
 * The timer and the continue button both pass through openChosen(), which binds the path and tries
 * to open the database, and m_handedOver keeps the page from leading on twice.
 */
#include "ui/shell/newscreen.h"

#include "base/bidi.h"
#include "base/texts/s.h"
#include "data/datafilecheck.h"
#include "data/sqldb.h"
#include "platform/networkshare.h"
#include "ui/shell/frirsrtscreen.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/widgets/filepicker.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QDir>
#include <QEasingCurve>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

// Three spellings of the extension, for file dialogs that match the pattern by case; a mixture
// such as .BelvoQ would not match there.
const QString Newscreen::kFileFilter = QStringLiteral("BELVOQ (*.BELVOQ *.Belvoq *.belvoq)");

namespace {

// Caps the width of the content column and also, less 120, gives the width at which refresh()
// breaks the path.
constexpr int kMaxWidth = 800;
constexpr int kFadeMs = 800;
constexpr int kSlideMs = 600;

const QColor kBlue(0x19, 0x76, 0xD2);
const QColor kGreen(0x43, 0xA0, 0x47);
const QColor kGrey(0x9E, 0x9E, 0x9E);
const QColor kOrange(0xEF, 0x6C, 0x00);

QLabel* iconLabel(icons::Glyph glyph, int size, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(icons::pixmap(glyph, size, color));
    label->setFixedSize(size, size);
    return label;
}

QLabel* textLabel(const QString& text, int pointSize, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    label->setWordWrap(true);
    return label;
}

// A coloured strip with an icon and a text.
QWidget* strip(icons::Glyph glyph, const QColor& color, QLabel* text, QWidget* parent)
{
    auto* w = new QFrame(parent);
    // QLabel derives from QFrame, so the first rule would draw a border and a fill around the icon
    // and the text as well; the second rule takes them off again. The fill is the strip's own
    // colour at alpha 30 of 255, which needs the HexArgb form because the plain name drops the
    // alpha.
    w->setStyleSheet(QStringLiteral("QFrame { background: %1; border: 1px solid %2; border-radius: 8px; }"
                                    "QLabel { border: none; background: transparent; color: %2; }")
                         .arg(QColor(color.red(), color.green(), color.blue(), 30).name(QColor::HexArgb),
                             color.name()));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(iconLabel(glyph, 22, color, w));
    // The callers make this label without a parent; from here on the strip owns it.
    text->setParent(w);
    // Beside the icon in either direction.
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(text, 1);
    return w;
}

// Sets the whole style sheet anew, so refresh() can call it again and again to recolour a button.
// When `outlined`, the colour named `background` is used for the text and the border, on white.
void styleButton(QPushButton* button, const QColor& background, bool outlined = false)
{
    if (outlined) {
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 2px solid %1; border-radius: 8px;"
                                             " padding: 10px 22px; background: white; font-weight: bold; }")
                                  .arg(background.name()));
    } else {
        button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none;"
                                             " border-radius: 8px; padding: 10px 22px; font-weight: bold; }"
                                             "QPushButton:disabled { background: %2; }")
                                  .arg(background.name(), kGrey.name()));
    }
}

// The header's logo: a blue rounded square with white arrows.
QPixmap logo()
{
    QPixmap pm(80, 80);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kBlue);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, 80, 80), 18, 18);
    // Centred: (80 - 40) / 2 = 20 on both axes.
    p.drawPixmap(20, 20, icons::pixmap(icons::Glyph::SwapArrows, 40, Qt::white));
    return pm;
}

// The path on at most two lines, the second cut with an ellipsis.
QString twoLines(const QString& text, const QFontMetrics& fm, int width)
{
    if (width <= 0 || fm.horizontalAdvance(text) <= width)
        return text;
    // Starts at 1 so that the first line gets a character even when the width is too small for
    // one. With a fixed-width font and room for 10 characters, a path of 25 stops at cut = 10,
    // since 11 no longer fit; the other 15 are elided to the same width. The break may fall inside
    // a folder name.
    int cut = 1;
    while (cut < text.size() && fm.horizontalAdvance(text.left(cut + 1)) <= width)
        ++cut;
    return text.left(cut) + QLatin1Char('\n') + fm.elidedText(text.mid(cut), Qt::ElideRight, width);

}

} // namespace

Newscreen::Newscreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Newscreen"));
    m_handOver.setSingleShot(true);
    m_handOver.setInterval(kHandOverMs);
    connect(&m_handOver, &QTimer::timeout, this, &Newscreen::handOver);
    // The widgets must exist before retranslate() and nav(), for both end in refresh(), which
    // writes to them without a null check.
    buildView();
    retranslate();
    // May start the timer, but a timeout needs the event loop, and by then MyApp has pushed this
    // page.
    nav();
    startAnimations();
}

void Newscreen::nav()
{
    const QString stored = frirsrtscreen::getpathFromPrefs().value_or(QString());
    if (stored.isEmpty()) {
        refresh();
        return;
    }
    // A file that is gone (a share or a stick that is not there) must not be
    // replaced silently by a new empty file: the user decides.
    if (!QFileInfo(stored).isFile()) {
        // m_chosenPath stays empty, so refresh() shows the warning together with the buttons to
        // pick or create a file, and the timer is not started. A stored path that now names a
        // folder ends up here too.
        m_missingPath = stored;
        refresh();
        return;
    }
    m_chosenPath = stored;
    refresh();
    m_handOver.start();
}

void Newscreen::selectFile()
{
    // Changing the file stops a pending hand-over: only the final choice is used.
    m_handOver.stop();
    // Set and shown before the dialog opens, because openFile() returns only with the user's
    // answer; until then the select button is disabled and shows the choosing text.
    m_busy = true;
    refresh();
    const QString start = !m_chosenPath.isEmpty() ? QFileInfo(m_chosenPath).absolutePath()
        : !m_missingPath.isEmpty()                ? QFileInfo(m_missingPath).absolutePath()
                                                  : QDir::homePath();
    const QString picked = filepicker::openFile(this, QString(), start, kFileFilter);
    if (!picked.isEmpty()) {
        m_chosenPath = QDir::toNativeSeparators(picked);
        // Must be emptied along with the choice: refresh() prefers the missing path to a refusal,
        // so if this file is refused later, the old warning would hide the reason.
        m_missingPath.clear();
        m_refusal.clear();
        // The path stays shown and usable for this run even when the store
        // could not keep it; the user is told that it was not kept.
        showStoreFailure(frirsrtscreen::storeChosenPath(m_chosenPath));
    }
    // A cancelled dialog keeps the earlier path, but the timer stays stopped: from here on the
    // page is left with the continue button.
    m_busy = false;
    refresh();
}

void Newscreen::createFile()
{
    m_handOver.stop();
    // A missing file's own path is offered first, so that the new file can take its place under
    // the same name.
    const QString start = !m_missingPath.isEmpty() ? m_missingPath
                                                   : QDir::home().filePath(QStringLiteral("belvoqpos.Belvoq"));
    const QString path =
        filepicker::saveFile(this, S::createDataFile(), start, kFileFilter, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    // The dialog was told not to ask about an existing file, so such a path arrives here unasked.
    // On failure the fields stay as they were, and the page still shows the warning it had.
    const Status created = SqlDb::createDataFile(path);
    if (!created.ok()) {
        snackbar::showError(this, S::createDataFileFailed() + created.failure().userText());
        return;
    }
    // The new file is treated like a picked one: shown and stored, but not opened before the user
    // continues.
    m_chosenPath = QDir::toNativeSeparators(path);
    m_missingPath.clear();
    m_refusal.clear();
    showStoreFailure(frirsrtscreen::storeChosenPath(m_chosenPath));
    refresh();
}

void Newscreen::showStoreFailure(const Status& stored)
{
    if (!stored)
        snackbar::showError(this, S::dataFileChooseFailed() + stored.failure().userText());
}

void Newscreen::continueToSplash()
{
    // The continue button is merely coloured grey while no file is chosen, not disabled, so a
    // click without a path ends here.
    if (m_chosenPath.isEmpty() || m_handedOver)
        return;
    // Stopped before the file is opened: openChosen() may show a question whose event loop would
    // let the timer fire and start a second opening.
    m_handOver.stop();
    if (!openChosen())
        return;
    m_handedOver = true;
    // The splash takes this page's place here, while handOver() pushes it instead.
    screens::replace(this, ScreenId::SplashScreen);
}

void Newscreen::handOver()
{
    if (m_chosenPath.isEmpty() || m_handedOver)
        return;
    // After a refusal m_handedOver stays false, so the user can pick another file and continue
    // with the button.
    if (!openChosen())
        return;
    m_handedOver = true;
    screens::push(this, ScreenId::SplashScreen);
}

bool Newscreen::openChosen()
{
    // Must come first: intialDb() is given no path and works on the one bound here.
    SqlDb::bindPath(m_chosenPath);
    Status opened = SqlDb().intialDb();
    // Another program's file becomes a data file only on the user's word,
    // asked here, before anything is written to it.
    if (!opened && opened.failure().key == QLatin1String("dataFileOtherProgram") && askMakeOurs()) {
        // The permission is noted for this path, then the same opening is tried again; a failure
        // of the second try goes through the checks below like one of the first.
        SqlDb::allowOtherProgramFile(m_chosenPath);
        opened = SqlDb().intialDb();
    }
    // A file with nothing in it becomes a new shop only on the user's word.
    const bool empty = !opened && opened.failure().key == QLatin1String("dataFileHoldsNoShop");
    // `opened` may already hold the second try's result, so one call can ask both questions:
    // another program's file, accepted by the user, may then turn out to hold no shop, which leads
    // to a third try.
    if (empty && askMakeNewShop()) {
        SqlDb::allowEmptyFile(m_chosenPath);
        opened = SqlDb().intialDb();
    }
    // Answering no to the empty-file question leaves the failure in `opened`, so it lands here and
    // counts as a refusal.
    if (!opened && (datafilecheck::isRefusal(opened.failure()) || opened.failure().key == QLatin1String("dataFileHoldsNoShop"))) {
        // The file stays as it was; the user picks another one.
        m_refusedPath = m_chosenPath;
        m_refusal = opened.failure().userText();
        // Emptied only after the path was copied for the warning. An empty choice is what makes
        // refresh() bring back the pick and create buttons. The stored path is not touched here.
        m_chosenPath.clear();
        refresh();
        return false;
    }
    // Any other failure (the disk, another workstation) is the splash's
    // to report, as it reports the start-time steps.
    if (opened)
        tellOnceWhenOnNetworkShare(SqlDb::boundPath());
    // True does not promise an open database: failures other than refusals get here as well,
    // without the network note.
    return true;
}

namespace {

// Whether the user agrees to make a data file of the file chosen: the
// question `text`, the button `yesText`; Cancel is the default. The names
// are the box's and its two buttons'.
bool askToMake(QWidget* parent, const char* name, const QString& text, const QString& yesText, const char* yesName,
               const char* noName)
{
    QMessageBox box(QMessageBox::Question, S::alert(), text, QMessageBox::NoButton, parent);
    box.setObjectName(QString::fromLatin1(name));
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(yesText, QMessageBox::AcceptRole);
    yes->setObjectName(QString::fromLatin1(yesName));
    QPushButton* no = box.addButton(S::Cancel(), QMessageBox::RejectRole);
    no->setObjectName(QString::fromLatin1(noName));
    // Enter thus keeps the file as it is. Escape or closing the box does not count as yes either,
    // since only a click on `yes` passes the comparison below.
    box.setDefaultButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace

bool Newscreen::askMakeOurs()
{
    return askToMake(this, "otherProgramFile",
                     S::dataFileOtherProgram() + QStringLiteral("\n\n") + S::dataFileOtherProgramQuestion(),
                     S::dataFileMakeOurs(), "makeOurs", "keepAsItIs");
}

bool Newscreen::askMakeNewShop()
{
    return askToMake(this, "emptyFile", S::dataFileHoldsNoShop(), S::dataFileMakeNewShop(), "makeNewShop", "keepEmptyFile");
}

void Newscreen::tellOnceWhenOnNetworkShare(const QString& path)
{
    // One flag for the whole run, not for each page. It is set only once a share was found, so a
    // local file opened first does not use up the note. When it cannot be told whether the path is
    // on a share, value_or(false) treats it as local.
    static bool told = false;
    if (told || networkshare::isOnNetworkShare(path).value_or(false) == false)
        return;
    told = true;
    // Hung on the window and not on this page, because the callers move on to the splash right
    // afterwards.
    snackbar::show(window(), S::dataFileOnNetworkShare(), kOrange, 15000, S::OK());
}

void Newscreen::buildView()
{
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("Newscreen { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                 " stop:0 #eef3fb, stop:1 #dbe6f5); }"));

    m_content = new QWidget(this);
    m_content->setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addSpacing(48);
    column->addWidget(buildMainCard());
    column->addSpacing(32);
    column->addWidget(buildActionButtons());

    // The two equal stretches keep the content centred vertically. The layout is kept as a member
    // because the slide animation moves the content through its margins.
    m_outer = new QVBoxLayout(this);
    m_outer->addStretch(1);
    m_outer->addWidget(m_content, 0, Qt::AlignHCenter);
    m_outer->addStretch(1);
}

QWidget* Newscreen::buildHeader()
{
    auto* header = new QWidget(this);
    auto* column = new QVBoxLayout(header);
    column->setSpacing(8);
    auto* mark = new QLabel(header);
    mark->setPixmap(logo());
    column->addWidget(mark, 0, Qt::AlignHCenter);
    auto* product = textLabel(QStringLiteral("BELVOQPOS"), 32, true, header);
    product->setAlignment(Qt::AlignCenter);
    column->addWidget(product);
    m_subtitle = textLabel(QString(), 14, false, header);
    m_subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(m_subtitle);
    return header;
}

QWidget* Newscreen::buildMainCard()
{
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("mainCard"));
    // Chosen by object name, so that the white fill and the round corners stay with the card and
    // do not reach the frames inside it.
    card->setStyleSheet(QStringLiteral("QFrame#mainCard { background: white; border-radius: 16px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 40));
    card->setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    m_localOnly = new QLabel;
    column->addWidget(strip(icons::Glyph::Info, kGreen, m_localOnly, card));
    column->addSpacing(32);

    m_missingText = new QLabel;
    m_missingText->setObjectName(QStringLiteral("missingText"));
    m_missingText->setWordWrap(true);
    m_missingStrip = strip(icons::Glyph::Warning, kOrange, m_missingText, card);
    m_missingStrip->setObjectName(QStringLiteral("missingFile"));
    column->addWidget(m_missingStrip);

    // Both sections are built once and stay in the card; refresh() shows one or the other,
    // depending on whether a path is chosen.
    column->addWidget(buildFileSelectionSection());
    column->addWidget(buildSelectedPathSection());
    return card;
}

QWidget* Newscreen::buildFileSelectionSection()
{
    m_selection = new QWidget(this);
    m_selection->setObjectName(QStringLiteral("selectionSection"));
    auto* column = new QVBoxLayout(m_selection);
    column->setSpacing(12);
    column->addWidget(iconLabel(icons::Glyph::FolderOpen, 64, kBlue, m_selection), 0, Qt::AlignHCenter);
    m_selectionTitle = textLabel(QString(), 18, true, m_selection);
    m_selectionTitle->setAlignment(Qt::AlignCenter);
    // One line each: the card widens to them, so that a longer text of
    // another language is never folded over the icon above it.
    m_selectionTitle->setWordWrap(false);
    column->addWidget(m_selectionTitle);
    m_fileHint = textLabel(QString(), 12, false, m_selection);
    m_fileHint->setObjectName(QStringLiteral("fileHint"));
    m_fileHint->setAlignment(Qt::AlignCenter);
    m_fileHint->setWordWrap(false);
    column->addWidget(m_fileHint);

    m_selectButton = new QPushButton(m_selection);
    m_selectButton->setObjectName(QStringLiteral("selectFile"));
    m_selectButton->setIcon(icons::pixmap(icons::Glyph::Upload, 20, Qt::white));
    styleButton(m_selectButton, kBlue);
    connect(m_selectButton, &QPushButton::clicked, this, &Newscreen::selectFile);
    column->addWidget(m_selectButton, 0, Qt::AlignHCenter);

    m_createButton = new QPushButton(m_selection);
    m_createButton->setObjectName(QStringLiteral("createFile"));
    m_createButton->setIcon(icons::pixmap(icons::Glyph::Add, 20, kBlue));
    styleButton(m_createButton, kBlue, true);
    connect(m_createButton, &QPushButton::clicked, this, &Newscreen::createFile);
    column->addWidget(m_createButton, 0, Qt::AlignHCenter);
    return m_selection;
}

QWidget* Newscreen::buildSelectedPathSection()
{
    m_selected = new QWidget(this);
    m_selected->setObjectName(QStringLiteral("selectedSection"));
    auto* column = new QVBoxLayout(m_selected);
    column->setSpacing(12);
    m_chosenNote = new QLabel;
    column->addWidget(strip(icons::Glyph::Check, kGreen, m_chosenNote, m_selected));

    auto* box = new QFrame(m_selected);
    // As in strip(), the QLabel rule undoes what the QFrame rule would give the labels inside.
    box->setStyleSheet(QStringLiteral("QFrame { background: #f5f7fa; border: 1px solid #dde3ea; border-radius: 8px; }"
                                      "QLabel { border: none; background: transparent; }"));
    auto* boxColumn = new QVBoxLayout(box);
    m_pathCaption = textLabel(QString(), 12, true, box);
    boxColumn->addWidget(m_pathCaption);
    // No word wrap here: the line break comes from twoLines(), which can also split a path that
    // has no spaces.
    m_pathLabel = new QLabel(box);
    m_pathLabel->setObjectName(QStringLiteral("chosenPath"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(12);
    m_pathLabel->setFont(mono);
    // A path reads from left to right even when the page is laid out for Arabic.
    m_pathLabel->setLayoutDirection(Qt::LeftToRight);
    m_pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxColumn->addWidget(m_pathLabel);
    column->addWidget(box);
    return m_selected;
}

QWidget* Newscreen::buildActionButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(16);
    layout->addStretch(1);

    m_changeButton = new QPushButton(row);
    m_changeButton->setObjectName(QStringLiteral("changeFile"));
    m_changeButton->setIcon(icons::pixmap(icons::Glyph::Refresh, 20, kBlue));
    styleButton(m_changeButton, kBlue, true);
    // The same slot as the select button; with a file chosen, its dialog starts in that file's
    // folder.
    connect(m_changeButton, &QPushButton::clicked, this, &Newscreen::selectFile);
    layout->addWidget(m_changeButton);

    // Gets no style here, because its colour depends on the choice; refresh() sets it, first
    // during construction.
    m_continueButton = new QPushButton(row);
    m_continueButton->setObjectName(QStringLiteral("continue"));
    m_continueButton->setIcon(icons::pixmap(icons::Glyph::Forward, 20, Qt::white));
    connect(m_continueButton, &QPushButton::clicked, this, &Newscreen::continueToSplash);
    layout->addWidget(m_continueButton);

    layout->addStretch(1);
    return row;
}

void Newscreen::refresh()
{
    const bool chosen = !m_chosenPath.isEmpty();
    // A chosen path hides the warning whatever the other fields hold. With no choice and a missing
    // path, the strip and the pick section show while the path section and the change button are
    // hidden; with all three fields empty, the pick section stands alone.
    m_missingStrip->setVisible(!chosen && (!m_missingPath.isEmpty() || !m_refusal.isEmpty()));
    // The missing-file message is read anew on each call and so follows a language change, whereas
    // m_refusal is finished text and stays in the language it was made in.
    if (!m_missingPath.isEmpty())
        m_missingText->setText(S::storedDataFileMissing() + QLatin1Char('\n') + m_missingPath);
    else if (!m_refusal.isEmpty())
        m_missingText->setText(m_refusal + QLatin1Char('\n') + m_refusedPath);
    m_selection->setVisible(!chosen);
    m_selected->setVisible(chosen);
    m_changeButton->setVisible(chosen);

    m_selectButton->setEnabled(!m_busy);
    // Set here and not in retranslate(), since the text depends on m_busy as well as on the
    // language.
    m_selectButton->setText(m_busy ? S::dataFileChoosing() : S::dataFileChoose());

    m_pathLabel->setToolTip(m_chosenPath);
    // Breaks at 800 - 120 = 680 pixels. The tool tip keeps the full path for when the second line
    // is cut.
    m_pathLabel->setText(twoLines(m_chosenPath, m_pathLabel->fontMetrics(), kMaxWidth - 120));
    styleButton(m_continueButton, chosen ? kGreen : kGrey);
}

void Newscreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Newscreen::retranslate()
{
    m_subtitle->setText(S::dataFileSubtitle());
    m_localOnly->setText(S::dataFileLocalOnly());
    m_selectionTitle->setText(S::dataFileChooseTitle());
    // The extension is passed through bidi::ltr() as a piece of its own, because in right-to-left
    // text its leading dot would otherwise move to the other end.
    m_fileHint->setText(S::dataFileHintStart() + bidi::ltr(QStringLiteral(".BELVOQ")) + S::dataFileHintEnd());
    m_chosenNote->setText(S::dataFileChosen());
    m_pathCaption->setText(S::dataFilePath());
    m_changeButton->setText(S::dataFileChange());
    m_continueButton->setText(S::Continue());
    m_createButton->setText(S::createDataFile());
    // Needed for the texts not set above: the select button's and the missing-file warning's.
    refresh();
}

void Newscreen::startAnimations()
{
    auto* opacity = new QGraphicsOpacityEffect(m_content);
    opacity->setOpacity(0.0);
    // The content now owns the effect, so setting nullptr at the end of the fade also deletes it.
    m_content->setGraphicsEffect(opacity);
    auto* fade = new QPropertyAnimation(opacity, "opacity", this);
    fade->setDuration(kFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::InOutCubic);
    // The effect only costs while it runs.
    connect(fade, &QPropertyAnimation::finished, m_content, [this] { m_content->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);

    auto* slide = new QVariantAnimation(this);
    slide->setDuration(kSlideMs);
    slide->setStartValue(0.3);
    slide->setEndValue(0.0);
    // OutBack runs past its end value before settling, so the value drops below 0 for a while.
    slide->setEasingCurve(QEasingCurve::OutBack);
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const int shift = int(v.toDouble() * m_content->sizeHint().height());
        // Margins cannot push upwards, so a negative shift becomes a bottom margin. For a content
        // height of 600, the start value 0.3 gives a top margin of 180, and -0.02 during the
        // overshoot gives a bottom margin of 12. Given enough room, the content moves by half of
        // that, as the stretches share the rest.
        m_outer->setContentsMargins(0, qMax(0, shift), 0, qMax(0, -shift));
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}
