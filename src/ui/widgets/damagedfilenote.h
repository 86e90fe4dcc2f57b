#pragma once

#include <QLabel>

// The line a screen of figures shows beside them once the data file was
// found damaged on this workstation: the figures may lack the rows of the
// pages that no longer read. Hidden while the file is taken for whole.
class DamagedFileNote : public QLabel {
    Q_OBJECT
public:
    explicit DamagedFileNote(QWidget* parent = nullptr);

    // Shows the line when a statement or a check of this run met damage in
    // the data file; call it after each read of the figures.
    void refresh();

protected:
    void changeEvent(QEvent* event) override;
};
