#pragma once

#include <QColor>
#include <QPushButton>

#include <functional>

class QLabel;

// One entry of a report dialog: its title in a box framed in the entry's
// accent colour, ending in a red PDF sign, or in an "Excel" badge on the
// accent colour for an export. A click, or Space while it has the focus,
// runs its action directly.
class ReportItemTile : public QPushButton {
    Q_OBJECT
public:
    ReportItemTile(const QColor& accent, std::function<void()> action, const QString& title, bool isExcel = false,
                   QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    QLabel* m_title = nullptr;
};
