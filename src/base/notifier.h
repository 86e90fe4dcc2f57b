#pragma once

#include <QObject>

// The process-wide change notifier: domain code reports, after a commit, what
// it changed; visible screens reload what they show. Bulk jobs report once.
class Notifier : public QObject {
    Q_OBJECT
public:
    enum class Topic {
        Sales,
        Purchases,
        Stock,
        Products,
        Clients,
        Suppliers,
        CashBox,
        Settings,
        Users,
    };
    Q_ENUM(Topic)

    static Notifier& instance();
    static void notify(Topic topic) { Q_EMIT instance().changed(topic); }

Q_SIGNALS:
    void changed(Notifier::Topic topic);
};
