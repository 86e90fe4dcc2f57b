#pragma once

#include "platform/printing/printprefs.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <array>

class CustomSwitch;
class PrinterPicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The print settings of this workstation: the invoice printer and the label
// printer, the paper type and the copies of sale invoices, the two footers,
// eight print switches and the 28 invoice captions. A picked printer is
// stored at once with the other one; the captions by their dialog; the rest
// only by Save, and dropped when the page is left without it.
class ModernAppPrinter : public QWidget {
    Q_OBJECT
public:
    // `picker` offers the system's printers; the screen's own when null.
    explicit ModernAppPrinter(PrinterPicker* picker = nullptr, QWidget* parent = nullptr);
    ~ModernAppPrinter() override;

    // Writes the thirteen keys; the success message after the last write,
    // the failure in the red bar.
    void saveSettings();
    // Opens the captions dialog over the screen.
    void showLabelsDialog();

protected:
    void changeEvent(QEvent* event) override;

private:
    enum class Which { Invoice, Label };

    void loadSettings();
    void loadPrinter();
    void pickPrinter(Which which);
    void showSuccessSnackbar();
    void retranslate();
    // The back arrow points to the start edge, the panels' arrows away from
    // it, whichever way the page reads.
    void pointArrows();
    // Shows the state in the controls.
    void refresh();

    QWidget* buildPrinterCard(Which which);
    QWidget* buildPaperSection();
    QWidget* buildTextSection();
    QWidget* buildSwitchSection();

    PrinterPicker* m_picker = nullptr;

    printprefs::ScreenSettings m_settings;
    QVariantMap m_invoiceRecord;
    QVariantMap m_labelRecord;
    QString m_invoiceCaption;
    QString m_labelCaption;

    QToolButton* m_back = nullptr;
    QList<QLabel*> m_forwardArrows;
    QLabel* m_title = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_captions = nullptr;
    QLabel* m_invoiceHeading = nullptr;
    QLabel* m_invoiceSelect = nullptr;
    QLabel* m_invoiceCaptionLabel = nullptr;
    QLabel* m_labelSelect = nullptr;
    QLabel* m_labelCaptionLabel = nullptr;
    std::array<QPushButton*, 4> m_paperButtons{};
    QComboBox* m_copies = nullptr;
    QLabel* m_salesFooterLabel = nullptr;
    QLabel* m_reportFooterLabel = nullptr;
    QLineEdit* m_salesFooter = nullptr;
    QLineEdit* m_reportFooter = nullptr;
    QLabel* m_barcodeSwitchLabel = nullptr;
    std::array<CustomSwitch*, 8> m_switches{};
};
