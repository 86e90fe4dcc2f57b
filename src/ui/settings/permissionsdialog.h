#pragma once

#include "domain/account/permissionform.h"

#include <QDialog>

class CustomSwitch;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The permissions of one user: nine categories down the side, the chosen
// category's main switch and its entries beside them. Every change stays in
// the dialog until Save writes all the user's flags at once; they take
// effect at that user's next login. A write that fails keeps the dialog open
// and says so.
class PermissionsDialogg : public QDialog {
    Q_OBJECT
public:
    PermissionsDialogg(const QString& userName, qint64 userId, QWidget* parent);

    const account::PermissionForm& form() const { return m_form; }
    QString selectedCategory() const { return m_selected; }
    void selectCategory(const QString& key);

private:
    void buildCategoryList(QVBoxLayout* into);
    void refresh();
    // Lays out the tiles of the selected category; showEntries() shows the
    // values on them.
    void rebuildEntries();
    void showEntries();
    void save();

    qint64 m_userId;
    account::PermissionForm m_form;
    QString m_selected = QStringLiteral("sales");

    QList<QPushButton*> m_categoryButtons;
    QLabel* m_categoryTitle = nullptr;
    QLabel* m_status = nullptr;
    CustomSwitch* m_main = nullptr;
    struct Tile {
        QString key;
        QFrame* frame = nullptr;
        QLabel* tick = nullptr;
        QLabel* label = nullptr;
        CustomSwitch* sw = nullptr;
    };
    QList<Tile> m_tiles;
    QWidget* m_entries = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_failure = nullptr;
    QPushButton* m_save = nullptr;
};
