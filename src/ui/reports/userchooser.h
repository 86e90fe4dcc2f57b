#pragma once

#include "base/result.h"
#include "ui/widgets/overlaydialog.h"

#include <QList>
#include <QString>

#include <functional>

class QListWidget;
class ReportRunner;
class SqlDb;

// The seller pick of the sales by user report: "اختر مستخدم" over a list
// 25 % of the window wide and 50 % high, one numbered line per user in
// alternating shades. The first line is the sales saved with nobody logged
// in ("بدون مستخدم", id 0), then every user of the users table by its
// display name alone. A tap (or Enter) on a line runs the report of that
// user; the chooser stays open for another pick. A tap outside closes it.
class UserChooser : public OverlayDialog {
    Q_OBJECT
public:
    struct User {
        qint64 id = 0;
        QString name;
    };
    using Run = std::function<void(const User& user, UserChooser& chooser)>;

    // The name of the entry of the sales saved with nobody logged in.
    static QString nobody();

    // The pseudo-user first, then every user of `db` by id with its
    // deciphered display name. A failed read or decipherment fails.
    static Result<QList<User>> users(SqlDb& db);

    UserChooser(QWidget* context, const QSize& screenSize, const QList<User>& users, Run run);

    QListWidget* list() const { return m_list; }
    const QList<User>& shownUsers() const { return m_users; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick(int row);

    QListWidget* m_list = nullptr;
    QList<User> m_users;
    Run m_run;
};
