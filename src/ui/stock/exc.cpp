/*
 * Brings products in from a workbook and writes them out to one. An import reads the file twice:
 * chooseFile() takes only its first row, to fill the five column lists, and startImport() opens it
 * again and passes the reader with m_columns to stock::importProducts. An export builds the sheet
 * from the database, asks for a folder and writes the file there. m_isLoading, m_selectedFileName
 * and m_uploadedCount are the shared state, and showState() has to be called after a change to
 * them for the screen to follow.
 */
#include "ui/stock/exc.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/stock/productexport.h"
#include "domain/stock/productfilerights.h"
#include "platform/sound/scanbeep.h"
#include "platform/spreadsheet/xlsxreader.h"
#include "platform/spreadsheet/xlsxwriter.h"
#include "ui/products/sectionparts.h"
#include "ui/shell/home.h"
#include "ui/widgets/exportfiles.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor green(0x2e, 0x7d, 0x32);
const QColor darkGreen(0x1b, 0x5e, 0x20);
const QColor red(0xc6, 0x28, 0x28);
// Five seconds, for the messages that end an export.
constexpr int messageMs = 5000;

// The roles of the five column lists, in their order on screen.
QString roleLabel(int role)
{
    const QString labels[] = {S::Productbarcode(), S::Prdctnme(), S::Salepri(), S::Prchpri(), S::Quantity()};
    return labels[role];
}
// Has to match the labels in roleLabel() and the cases in roleOf(). With a sixth role, roleLabel()
// would read past the end of its array.
constexpr int roleCount = 5;

// Returns a reference into the columns, so callers can set or reset a choice in place. Role 4 and
// any number without a case mean the quantity.
std::optional<QString>& roleOf(stock::ImportColumns& c, int role)
{
    switch (role) {
    case 0:
        return c.barcode;
    case 1:
        return c.name;
    case 2:
        return c.salePrice;
    case 3:
        return c.purchasePrice;
    default:
        return c.quantity;
    }
}

// Sheet row numbers as the messages list them.
QString rowList(const QList<int>& rows)
{
    // Rows 2, 5 and 9 become "2, 5, 9"; an empty list gives an empty text.
    QStringList out;
    for (int r : rows)
        out << QString::number(r);
    return out.join(QStringLiteral(", "));
}

// A workbook is read only as far as the import can take its cells: a
// longer cell is refused by its length, whatever else it holds.
spreadsheet::ReadLimits importLimits()
{
    spreadsheet::ReadLimits limits;
    limits.cellChars = stock::importCellChars;
    return limits;
}

// Hands back two things: the frame as its result and the layout to fill through body. An empty
// title leaves the heading out, as progressCard() wants.
QFrame* card(const QString& title, QWidget* parent, QVBoxLayout*& body)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("card"));
    // The rule names the object because QLabel is a QFrame too: a plain QFrame rule would draw the
    // border around each label in the card as well.
    frame->setStyleSheet(QStringLiteral("QFrame#card { background: white; border: 1px solid #dde3ea; border-radius: 10px; }"));
    body = new QVBoxLayout(frame);
    body->setContentsMargins(16, 12, 16, 14);
    body->setSpacing(10);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, frame);
        heading->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold; color: #263238;"));
        body->addWidget(heading);
    }
    return frame;
}

QPushButton* actionButton(const char* name, const QString& label, icons::Glyph glyph, const QColor& colour,
                          QWidget* parent)
{
    auto* b = new QPushButton(QIcon(icons::pixmap(glyph, 22, Qt::white)), label, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumHeight(42);
    b->setIconSize(QSize(22, 22));
    // A fixed background hides the usual greyed look, so the disabled state needs its own rule.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                                    " padding: 0 18px; font-size: 15px; }"
                                    "QPushButton:disabled { background: #9e9e9e; }")
                         .arg(colour.name()));
    return b;
}

} // namespace

exc::exc(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("exc"));
    // A plain child widget does not paint its palette's window colour unless this is on.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xf4, 0xf6, 0xf8));
    setPalette(pal);

    // The name of an export: the moment the screen opened.
    m_openedDate = pos::arabicToEnglishNumbers(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    m_openedTime = pos::arabicToEnglishNumbers(stock::openedTimeText(QTime::currentTime()));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(sectionparts::titleBar(S::stock_importExportTitle(), QStringLiteral("assets/excel.png"),
                                           36, this));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto* cards = new QVBoxLayout(content);
    cards->setContentsMargins(24, 16, 24, 16);
    cards->setSpacing(16);
    // The order of these calls is the order on screen. Each of them also creates widgets that
    // showState() or the import uses later.
    cards->addWidget(fileCard());
    cards->addWidget(columnCard());
    cards->addWidget(progressCard());
    cards->addStretch(1);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    // Runs last because it needs widgets from the first and the third card. With no file chosen
    // yet, it leaves Import disabled.
    showState();
}

QWidget* exc::fileCard()
{
    QVBoxLayout* body = nullptr;
    QFrame* frame = card(S::stock_chooseExcelFile(), this, body);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_choose = actionButton("chooseFile", S::stock_chooseFile(), icons::Glyph::Attach, QColor(0x15, 0x65, 0xc0), frame);
    m_import = actionButton("importFile", S::stock_import(), icons::Glyph::Upload, green, frame);
    m_export = actionButton("exportFile", S::stock_export(), icons::Glyph::Download, QColor(0xef, 0x6c, 0x00), frame);
    connect(m_choose, &QPushButton::clicked, this, &exc::chooseFile);
    connect(m_import, &QPushButton::clicked, this, &exc::startImport);
    connect(m_export, &QPushButton::clicked, this, &exc::generateExcelFile2);
    buttons->addWidget(m_choose);
    buttons->addWidget(m_import);
    buttons->addWidget(m_export);
    buttons->addStretch(1);
    body->addLayout(buttons);
    m_fileName = new QLabel(frame);
    m_fileName->setObjectName(QStringLiteral("selectedFile"));
    // A file name is shown letter for letter, even if it holds something that looks like markup.
    m_fileName->setTextFormat(Qt::PlainText);
    m_fileName->setStyleSheet(QStringLiteral("color: #37474f; font-size: 14px;"));
    body->addWidget(m_fileName);
    return frame;
}

// Appends the lists in role order, so m_lists[role] is the list of that role. It must run only
// once, as a second call would append five more.
QWidget* exc::columnCard()
{
    QVBoxLayout* body = nullptr;
    QFrame* frame = card(S::stock_mapColumns(), this, body);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    for (int role = 0; role < roleCount; ++role) {
        auto* label = new QLabel(roleLabel(role), frame);
        label->setStyleSheet(QStringLiteral("font-weight: bold; color: #455a64;"));
        auto* list = new QComboBox(frame);
        list->setObjectName(QStringLiteral("column%1").arg(role));
        list->setMinimumWidth(170);
        list->setMinimumHeight(36);
        list->setPlaceholderText(QStringLiteral("—"));
        // activated is not sent when fillLists() sets an index from code, so only the user's
        // choice reaches columnChosen(). The role is captured by value because the loop goes on
        // changing it.
        connect(list, &QComboBox::activated, this, [this, role] { columnChosen(role); });
        m_lists.append(list);
        grid->addWidget(label, 0, role);
        grid->addWidget(list, 1, role);
    }
    body->addLayout(grid);
    return frame;
}

QWidget* exc::progressCard()
{
    QVBoxLayout* body = nullptr;
    QFrame* frame = card(QString(), this, body);
    m_progress = frame;
    auto* working = new QHBoxLayout;
    m_spinner = new QProgressBar(frame);
    // An empty range makes the bar a busy sign without a percentage, as no progress is reported
    // during an import.
    m_spinner->setRange(0, 0);
    m_spinner->setMaximumWidth(160);
    m_spinner->setTextVisible(false);
    m_working = new QLabel(S::stock_processing(), frame);
    working->addWidget(m_spinner);
    working->addWidget(m_working);
    working->addStretch(1);
    body->addLayout(working);
    m_count = new QLabel(frame);
    m_count->setObjectName(QStringLiteral("uploadedCount"));
    m_count->setStyleSheet(QStringLiteral("font-size: 15px; color: #263238;"));
    body->addWidget(m_count);
    m_skipped = new QLabel(frame);
    m_skipped->setObjectName(QStringLiteral("skippedRows"));
    m_skipped->setWordWrap(true);
    m_skipped->setStyleSheet(QStringLiteral("color: #546e7a;"));
    // Hidden until an import has skipped rows to tell about; the refused rows below work in the
    // same way.
    m_skipped->hide();
    body->addWidget(m_skipped);
    m_refused = new QLabel(frame);
    m_refused->setObjectName(QStringLiteral("refusedRows"));
    m_refused->setWordWrap(true);
    // The messages are joined with line breaks, which plain text keeps and rich text would turn
    // into spaces.
    m_refused->setTextFormat(Qt::PlainText);
    m_refused->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_refused->hide();
    body->addWidget(m_refused);
    return frame;
}

// Sets buttons, labels and the busy sign from the state alone.
void exc::showState()
{
    // Needs a file and no running import. The column choices are not part of this test;
    // startImport() looks at them.
    m_import->setEnabled(!m_selectedFileName.isEmpty() && !m_isLoading);
    m_choose->setEnabled(!m_isLoading);
    m_export->setEnabled(!m_isLoading);
    m_fileName->setVisible(!m_selectedFileName.isEmpty());
    m_fileName->setText(S::stock_chosenFile().arg(m_selectedFileName));
    m_spinner->setVisible(m_isLoading);
    m_working->setVisible(m_isLoading);
    m_count->setText(S::stock_uploadedCount().arg(m_uploadedCount));
}

void exc::fillLists()
{
    for (int role = 0; role < roleCount; ++role) {
        QComboBox* list = m_lists[role];
        list->clear();
        list->addItems(m_headers);
        // A choice stays while the new file has its header.
        std::optional<QString>& chosen = roleOf(m_columns, role);
        // Looks the choice up by its text. With "Name" chosen and the new headers "Code", "Price",
        // "Name", the index is 2; without "Name" among them it is -1, and the choice is dropped.
        const int at = chosen ? int(m_headers.indexOf(*chosen)) : -1;
        if (at < 0)
            chosen.reset();
        list->setCurrentIndex(at);
    }
}

// Keeps the header's text and not its position, so a choice survives a file whose columns stand in
// another order.
void exc::columnChosen(int role)
{
    // The index fits m_headers because fillLists() fills each list from it in the same order. An
    // index outside it clears the choice.
    const int at = m_lists[role]->currentIndex();
    std::optional<QString>& chosen = roleOf(m_columns, role);
    if (at >= 0 && at < m_headers.size())
        chosen = m_headers[at];
    else
        chosen.reset();
}

void exc::chooseFile()
{
    // Leaving the dialog without a file keeps the file and the headers chosen before.
    const QString path = exportfiles::openWorkbook(this);
    if (path.isEmpty())
        return;
    m_selectedFilePath = path;
    m_selectedFileName = QFileInfo(path).fileName();
    readDataFromXlsx(path);
    showState();
}

void exc::readDataFromXlsx(const QString& path)
{
    // The first row alone: the rest of the sheet is read by the import.
    auto reader = spreadsheet::SheetReader::open(path, importLimits());
    // A file that cannot be opened is turned into the same result type as a failed read, so the
    // one test below covers both.
    auto first = reader ? reader.value()->nextRow() : Result<std::optional<spreadsheet::CellRow>>(reader.failure());
    if (!first) {
        // The headers of the file before stay offered.
        snackbar::showError(this, first.failure().userText());
        return;
    }
    // A sheet without any row counts as a row without cells.
    m_headers = stock::headerChoices(first.value().value_or(spreadsheet::CellRow()));
    fillLists();
}

// Without a file, during an import or with columns missing it does nothing. The right is asked at
// each press, before the file is opened again.
void exc::startImport()
{
    if (m_selectedFileName.isEmpty() || m_isLoading || !m_columns.complete())
        return;
    if (!stock::allowed(stock::ProductFileAction::Import)) {
        Home::notacces(this);
        return;
    }
    readDataFromXlsx2(m_selectedFilePath);
}

// Runs the whole import before it returns, so the event loop cannot paint meanwhile; the direct
// repaint is what makes the busy sign appear.
void exc::readDataFromXlsx2(const QString& path)
{
    // A failed import then shows 0 and not the count of the import before.
    m_uploadedCount = 0;
    m_isLoading = true;
    m_skipped->hide();
    m_refused->hide();
    showState();
    // The import runs at once, in one unit of work: show its state first.
    m_progress->repaint();

    // Failures are collected here instead of returning at once, so each path passes the reset of
    // m_isLoading below. An early return would leave the buttons disabled.
    QString failure;
    // A new reader starts at the top of the sheet, so the import meets the header row again.
    auto reader = spreadsheet::SheetReader::open(path, importLimits());
    if (!reader) {
        failure = reader.failure().userText();
    } else {
        auto done = stock::importProducts(m_db, *reader.value(), m_columns, QDateTime::currentDateTime(), pos::decimalplaces);
        if (!done) {
            failure = done.failure().userText();
        } else {
            m_uploadedCount = done.value().written;
            // Why fewer products came than the file has rows.
            if (done.value().known > 0 || done.value().nameless > 0) {
                // One count above zero is enough to show both: 3 known and 0 nameless rows still
                // give the line.
                m_skipped->setText(S::importRowsSkipped().arg(done.value().known).arg(done.value().nameless));
                m_skipped->show();
            }
            // Each kind of refusal adds its own line. If rows 4 and 7 are in refused and row 9 in
            // longNames, the label gets two lines, one listing "4, 7" and one listing "9".
            QStringList refused;
            if (!done.value().refused.isEmpty())
                refused << S::importRowsRefused().arg(rowList(done.value().refused));
            // The bound fills the first place in the text and the rows the second, so a
            // translation has to number its places that way. The same holds for the long codes.
            if (!done.value().longNames.isEmpty())
                refused << S::importNamesTooLong().arg(stock::importNameBound).arg(rowList(done.value().longNames));
            if (!done.value().longCodes.isEmpty())
                refused << S::importCodesTooLong().arg(stock::importCodeBound).arg(rowList(done.value().longCodes));
            if (!done.value().unreadableCodes.isEmpty())
                refused << S::importCodesUnreadable().arg(rowList(done.value().unreadableCodes));
            if (!done.value().uncleanNames.isEmpty())
                refused << S::importNamesUnclean().arg(rowList(done.value().uncleanNames));
            if (!refused.isEmpty()) {
                m_refused->setText(refused.join(QLatin1Char('\n')));
                m_refused->show();
            }
        }
    }
    m_isLoading = false;
    showState();
    // The text doubles as the sign of failure. Rows that were skipped or refused do not count as
    // one: the message of success still comes, and the card tells about them.
    if (!failure.isEmpty()) {
        snackbar::showError(this, failure);
        return;
    }
    snackbar::show(this, S::stock_productsSaved().arg(m_uploadedCount),
                   darkGreen, 2000, QStringLiteral("Close"));
}

// The sheet is built before the folder is asked for, so a failed read is reported without making
// the user choose one. The file therefore holds the products as they were before the dialog
// opened.
void exc::generateExcelFile2()
{
    if (m_isLoading)
        return;
    if (!stock::allowed(stock::ProductFileAction::Export)) {
        Home::notacces(this);
        return;
    }
    auto sheet = stock::productSheet(m_db);
    if (!sheet) {
        snackbar::showError(this, sheet.failure().userText());
        return;
    }
    const QString folder = exportfiles::chooseFolder(this);
    // Cancelling does not return: it goes on to the tick and showState() just as a finished export
    // does, while a failed write leaves before them.
    if (folder.isEmpty()) {
        snackbar::show(this, QStringLiteral("The operation canceled"), red, messageMs);
    } else {
        // The date and time are those of the screen's opening, so two exports from one opening are
        // named from the same values.
        const QString path = folder + QLatin1Char('/') + stock::exportFileName(m_openedDate, m_openedTime);
        if (Status written = spreadsheet::writeWorkbook(path, {sheet.value()}); !written) {
            snackbar::showError(this, written.failure().userText());
            return;
        }
        // Set only after the write succeeded, so a failed or cancelled export leaves the earlier
        // path in place.
        m_exportPath = path;
        snackbar::show(this, QStringLiteral("Excel file generated and saved at: ") + path, green, messageMs);
    }
    exportexcel::play_tick();
    showState();
}
