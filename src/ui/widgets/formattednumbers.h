#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

// A number in a highlighted box: red, bold, size 28, on light green.
class FormattedNumberWidget : public QLabel {
    Q_OBJECT
public:
    FormattedNumberWidget(double value, int decimals, QWidget* parent = nullptr);
    void setNumber(double value, int decimals);
};

// A number as plain text in the caller's font and colour.
class FormattedNumbertext : public QLabel {
    Q_OBJECT
public:
    FormattedNumbertext(double value, int decimals, const QFont& font, const QColor& color = Qt::black,
        QWidget* parent = nullptr);
    void setNumber(double value, int decimals);
};
