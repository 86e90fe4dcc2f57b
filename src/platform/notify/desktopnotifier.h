#pragma once

#include <QString>

#include <memory>

// Desktop notifications: a title, a body and an image, grouped under a tag.
namespace notify {

struct Notice {
    QString tag;
    QString title;
    QString body;
    QString imagePath;
};

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // Shows the notice; a notice that cannot be shown is lost (and logged).
    virtual void show(const Notice& notice) = 0;
};

// The notifier over the desktop's freedesktop notification service on the
// session bus; without that service, notices go to the log.
std::unique_ptr<DesktopNotifier> makeFreedesktopNotifier();

// The notifier of the run (the freedesktop one until set). Tests give their
// own recorder.
DesktopNotifier& notifier();
void setNotifier(std::unique_ptr<DesktopNotifier> notifier);

} // namespace notify
