#pragma once

#include "base/result.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog of the product forms that adds a unit name or a category: a
// name field, a warning while that name exists, Cancel and Save. A tap
// outside does not close it. Save is off until a name that is not blank is
// typed; a name that exists shows the warning and keeps the dialog open; a
// failed insert shows a red bar and keeps it open; an added name closes it
// (Accepted) and empties the name.
class NameDialog : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString label;
        QString hint;
        QString exists;
        QString failed;
        int width = 450;
        // The field is framed in red while Save is off.
        bool redFrameWhileOff = false;
    };
    // What Save runs on the trimmed name: the new row id, 0 when the name
    // exists.
    using Add = std::function<Result<qint64>(const QString& name)>;

    // `name` is the form's dialog text, kept between openings; the add form
    // empties it and gives the field the focus as the dialog opens.
    NameDialog(QWidget* page, const Texts& texts, QString& name, bool freshOpening, Add add);

    void save();

    // Opens the dialog; when a name was added, runs `reload` and shows
    // `doneText` in a green bar.
    static void ask(QWidget* page, const Texts& texts, QString& name, bool freshOpening, Add add,
                    const std::function<void()>& reload, const QString& doneText);

private:
    void showState();

    QWidget* m_page;
    Texts m_texts;
    QString& m_name;
    Add m_add;
    bool m_saveOff = true;
    bool m_exists = false;
    QLineEdit* m_field = nullptr;
    QLabel* m_warning = nullptr;
    QPushButton* m_save = nullptr;
};
