#pragma once

#include <QWidget>

class BarcodeAwareTextField;
class QLabel;

// A field of the product forms: its label above, the text field, and the
// error text under it (hidden while empty). A tap in the field selects its
// whole text.
class LabelledField : public QWidget {
    Q_OBJECT
public:
    LabelledField(const QString& label, const QString& objectName, QWidget* parent);

    BarcodeAwareTextField* field() const { return m_field; }
    void setLabel(const QString& label);
    void setError(const QString& text);
    QString error() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_title = nullptr;
    BarcodeAwareTextField* m_field = nullptr;
    QLabel* m_error = nullptr;
};
