#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QStackedLayout;

// The page stack of the main window. Only the top page is shown; a page that
// leaves the stack is deleted. Screens reach the navigator that holds them
// with Navigator::of(this), from the page itself, any widget inside it or a
// dialog parented to one of those.
//
// Escape, Alt+Left (the system's back key) and Backspace that no widget of
// the top page takes are the window's back action: they leave a page pushed
// over another one, as its back arrow does (the page's pop handler asks
// first). The first page stays: the window's close request ends the program.
class Navigator : public QWidget {
    Q_OBJECT
public:
    // Asked before a page is popped on a back request; false keeps it.
    using PopHandler = std::function<bool()>;
    // Asked before the last page is popped; true lets it go.
    using LastPageGuard = std::function<bool(QWidget* context)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator that holds `context`, or nullptr.
    static Navigator* of(const QWidget* context);

    void push(QWidget* page);
    // Puts `page` in place of the page that holds `from` (the top page when
    // `from` is null). The replaced page is deleted.
    void replace(const QWidget* from, QWidget* page);
    // Removes every page and pushes `page` as the only one.
    void pushAndRemoveAll(QWidget* page);
    // Pops the top page. The last page goes only when the last-page guard
    // agrees; then the stack is empty and lastPagePopped() is emitted.
    bool pop();
    // A back request: the top page's pop handler decides first.
    bool maybePop();

    // The handler lives as long as `page`.
    void setPopHandler(QWidget* page, PopHandler handler);
    void setLastPageGuard(LastPageGuard guard);

    QWidget* top() const;
    int depth() const { return int(m_pages.size()); }
    const QList<QWidget*>& pages() const { return m_pages; }
    // The page of this navigator that holds `w`, or nullptr.
    QWidget* pageOf(const QWidget* w) const;
    // True when `w` lies inside the top page.
    bool isOnTop(const QWidget* w) const;

    // Whether `event` is a request to go back.
    static bool isBackKey(const QKeyEvent& event);

Q_SIGNALS:
    void changed();
    void lastPagePopped();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPage(QWidget* page);
    void removePage(QWidget* page);
    void focusTop();

    QStackedLayout* m_layout = nullptr;
    QList<QWidget*> m_pages;
    struct Handler {
        PopHandler fn;
        QMetaObject::Connection watch;
    };
    void dropPopHandler(const QWidget* page);

    QHash<const QWidget*, Handler> m_popHandlers;
    LastPageGuard m_lastPageGuard;
};
