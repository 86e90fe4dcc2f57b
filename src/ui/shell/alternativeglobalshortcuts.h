#pragma once

#include <QWidget>

#include <array>
#include <functional>

// Wraps a screen and binds F1 to F7 to seven actions of it, whatever widget
// has the focus. A key runs its action once when it goes down; held keys,
// key-up and other keys are left to the widgets. Modifiers play no part.
class AlternativeGlobalShortcuts : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    // onF1 .. onF7, all required.
    using Actions = std::array<Action, 7>;

    // Where the keys reach the screen.
    enum class Scope {
        // While the screen is anywhere in the navigator, dialogs and pages
        // above it included.
        Everywhere,
        // While the screen's page is on top, or a dialog of the screen's own
        // is open above it.
        OnTop,
        // Only while the screen itself holds the focus, with no dialog at all
        // above it (a posting screen, where a key must never run twice).
        ScreenOnly,
    };

    AlternativeGlobalShortcuts(QWidget* child, Actions actions, Scope scope = Scope::Everywhere, QWidget* parent = nullptr);
    ~AlternativeGlobalShortcuts() override;

    // A rebuilt screen's new actions take effect at the next key.
    void setActions(Actions actions);
    QWidget* child() const { return m_child; }

    // Runs the action of `key` when the key event aimed at `target` belongs
    // to this screen; false when it does not (the event goes on).
    bool handle(int key, QWidget* target);

private:
    bool reaches(QWidget* target) const;

    QWidget* m_child = nullptr;
    Actions m_actions;
    Scope m_scope;
};
