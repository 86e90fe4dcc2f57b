#pragma once

#include <QDialog>

// The dialogs of a client or supplier delete, headed by the warning picture, in bold
// 18-point text: the refusal, closed by its one green "متابعة", and the
// confirmation, with a red "تراجع" that rejects and a green "متابعة" that
// accepts. Escape and a tap outside leave either open.
class PartyDeleteDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Refusal, Confirmation };

    PartyDeleteDialog(Kind kind, const QString& text, QWidget* parent);

    // Opens it over `parent` and returns at once; it deletes itself once closed.
    static PartyDeleteDialog* open(Kind kind, const QString& text, QWidget* parent);

    void reject() override {}
};
