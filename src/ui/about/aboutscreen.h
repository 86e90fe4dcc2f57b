#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QPushButton;
class QStackedWidget;

// The program, its maker's message and the ways to reach the maker: the
// support number's chat and three social pages, from the configuration.
class AboutScreen : public QWidget {
    Q_OBJECT
public:
    explicit AboutScreen(QWidget* parent = nullptr);

    // Opens links (the system's browser); tests record them instead.
    static void setLinkOpener(std::function<bool(const QUrl&)> opener);

    // The chat link of the support number with the greeting.
    static QUrl whatsAppLink();
    bool wide() const;
    QPushButton* contactButton(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* contactButtons(bool small);
    void launchWhatsAppsp();
    void launchInBrowser(const QString& link);

    QStackedWidget* m_buttons = nullptr;
};
