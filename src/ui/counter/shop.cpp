#include "ui/counter/shop.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/counterstartup.h"
#include "domain/counter/pricing.h"
#include "domain/counter/scan.h"
#include "platform/barcode/barcodescannerservice.h"
#include "ui/counter/priceselector.h"
#include "ui/shared/dialogs.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString& saleDate()
{
    static QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    return date;
}

enum Column { Position, Product, Price, Quantity, ColumnCount };

} // namespace

QString Shop::dateStr()
{
    return saleDate();
}

void Shop::setDateStr(const QString& date)
{
    saleDate() = date;
}

Shop::Shop(qint64 factId, QWidget* parent)
    : QWidget(parent)
    , m_factId(factId)
    , m_scans([this](const QString& code) { handleBarcodeScan(code); })
{
    setObjectName(QStringLiteral("Shop"));

    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    m_factNumber = new QLabel(this);
    m_factNumber->setObjectName(QStringLiteral("factNumber"));
    header->addWidget(m_factNumber);
    header->addStretch();
    m_priceSelector = new PriceSelector(this);
    header->addWidget(m_priceSelector);
    layout->addLayout(header);

    m_cart = new QTableWidget(0, ColumnCount, this);
    m_cart->setObjectName(QStringLiteral("cartTable"));
    m_cart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cart->setFocusPolicy(Qt::NoFocus);
    m_cart->verticalHeader()->hide();
    m_cart->horizontalHeader()->setSectionResizeMode(Product, QHeaderView::Stretch);
    layout->addWidget(m_cart);

    connect(m_priceSelector, &PriceSelector::levelTapped, this, [this](int level) {
        if (Status done = counter::handlePriceSelection(pos::sqldb(), m_state, level); !done)
            showFailure(done.failure());
        rebuild();
    });

    // Every read is made before the reader starts, so that the first scan
    // already meets the shop's settings.
    const counter::CounterStart start =
        counter::initState(pos::sqldb(), m_state, m_factId, QDateTime::currentDateTime());
    for (const Failure& f : start.failures)
        qWarning().noquote() << "counter start-up:" << f.detail;
    pos::decimalplaces = m_state.decimalplaces;
    setDateStr(start.dateStr);

    m_barcodeService = new BarcodeScannerService([this](const QString& code) { m_scans.push(code); }, this);
    m_barcodeService->startListening();

    retranslate();
    rebuild();
}

Shop::~Shop()
{
    m_barcodeService->dispose();
}

void Shop::rebuild()
{
    m_factNumber->setText(QStringLiteral("# %1").arg(m_state.factNumber));
    m_factNumber->setProperty("editMode", m_state.editMode);
    m_priceSelector->showLevel(m_state.priceLevel, m_state.priceMode);

    const int places = m_state.decimalplaces;
    m_cart->setRowCount(int(m_state.cartLines.size()));
    for (int row = 0; row < m_state.cartLines.size(); ++row) {
        const CartLine& line = m_state.cartLines.at(row);
        const QString cells[ColumnCount] = {
            QString::number(row + 1),
            line.productName(),
            money::moneyText(places, line.ppp - line.rimis),
            money::decimalText(line.quantity),
        };
        for (int column = 0; column < ColumnCount; ++column)
            m_cart->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

void Shop::handleBarcodeScan(const QString& code)
{
    auto scanned = counter::handleBarcodeScan(pos::sqldb(), m_state, code);
    if (!scanned) {
        showFailure(scanned.failure());
        return;
    }
    switch (scanned.value().outcome) {
    case counter::ScanOutcome::Ignored:
        return;
    case counter::ScanOutcome::Added:
        rebuild();
        return;
    case counter::ScanOutcome::Short:
        showShortage();
        return;
    case counter::ScanOutcome::AskPack:
        askPackOpening(scanned.value());
        return;
    }
}

void Shop::askPackOpening(const counter::ScanResult& asked)
{
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("packQuestion"));
    box.setWindowTitle(S::alert());
    box.setText(S::LessQunt2() + asked.packUnit);
    QPushButton* no = box.addButton(S::No(), QMessageBox::RejectRole);
    QPushButton* ok = box.addButton(S::OK(), QMessageBox::AcceptRole);
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() != ok)
        return;
    if (Status opened = counter::openPackAndAdd(pos::sqldb(), m_state, asked); !opened) {
        if (opened.failure().key == QLatin1String("LessQunt"))
            showShortage();
        else
            showFailure(opened.failure());
        return;
    }
    rebuild();
}

void Shop::showShortage()
{
    dialogs::showMessage(this, S::alert(), S::LessQunt(), S::save());
}

void Shop::showFailure(const Failure& failure)
{
    qWarning().noquote() << "counter:" << failure.detail;
    dialogs::showError(this, S::alert(), failure.userText());
}

void Shop::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Shop::showEvent(QShowEvent* event)
{
    // A counter under another page takes no scans.
    m_barcodeService->startListening();
    QWidget::showEvent(event);
}

void Shop::hideEvent(QHideEvent* event)
{
    m_barcodeService->stopListening();
    QWidget::hideEvent(event);
}

void Shop::retranslate()
{
    m_cart->setHorizontalHeaderLabels({QStringLiteral("#"), S::product(), S::Price(), S::Quantity()});
    rebuild();
}
