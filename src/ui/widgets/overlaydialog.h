#pragma once

#include <QDialog>
#include <QPixmap>

class QFrame;

// The frame of the input dialogs of the selling and buying screens: a
// modal dialog over the whole window, the page behind dimmed, the content
// on a white rounded panel in the middle. A tap outside the panel closes it without effect, as Escape
// does. The page behind stays live: what it repaints while the dialog is
// open (its clock) shows through.
class OverlayDialog : public QDialog {
    Q_OBJECT
public:
    // `dim`: the opacity of the black over the page, 0 to 255.
    OverlayDialog(QWidget* context, int dim, QWidget* parent = nullptr);

    // Where the content goes.
    QFrame* panel() const { return m_panel; }

    // The window an overlay opened from `context` covers: the context's
    // window, or, for a small dialog standing over a window, that window.
    static QWidget* pageOf(QWidget* context);

    // Takes the page behind again, after the counter has shown a change.
    void refreshBackdrop();

    // A form that would lose what was typed stays open on a tap outside
    // and on Escape; only its own buttons close it.
    void keepOpenOutside() { m_keepOpen = true; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page = nullptr;
    // The small dialog the overlay was opened from, drawn in the backdrop
    // where it stands; the panel is centred on it.
    QWidget* m_under = nullptr;
    QFrame* m_panel = nullptr;
    QPixmap m_backdrop;
    int m_dim = 0;
    bool m_keepOpen = false;
    bool m_backdropQueued = false;
};
