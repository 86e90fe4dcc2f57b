/*
 * Builds the modal close question and reports the answer in two ways: choice() keeps it, and
 * closeChosen or copyChosen announces it. Staying has no signal of its own beyond the dialog's
 * rejection. Both constructor flags are read only while the dialog is built, so one already open
 * does not follow a later sign-in or the end of an upload.
 */
#include "ui/home/closeconfirmation.h"

#include "base/texts/s.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CloseConfirmation::CloseConfirmation(QWidget* parent, bool offerCopy, bool uploading)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("closeConfirmation"));
    setModal(true);
    // The dialog deletes itself once closed, so it must be created with new, and choice() must be
    // read before that deletion.
    setAttribute(Qt::WA_DeleteOnClose);

    const QString question = S::homeCloseQuestion();
    setWindowTitle(question);
    auto* title = new QLabel(question, this);
    QFont f = title->font();
    f.setPointSize(16);
    f.setBold(true);
    title->setFont(f);

    m_stay = new QPushButton(this);
    m_stay->setObjectName(QStringLiteral("stay"));
    m_stay->setFlat(true);
    // Escape and the window's close button also end in reject(), and since m_choice starts as
    // Stay, each of these ways out means staying.
    connect(m_stay, &QPushButton::clicked, this, &QDialog::reject);

    auto* close = new QPushButton(S::homeCloseProgram(), this);
    close->setObjectName(QStringLiteral("closeProgram"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] {
        // The choice is stored before accept(), so a slot on accepted() or finished() already
        // reads it; closeChosen follows once the dialog is dismissed.
        m_choice = Choice::Close;
        accept();
        Q_EMIT closeChosen();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_stay);
    buttons->addWidget(close);
    if (offerCopy) {
        auto* copy = new QPushButton(S::homeCopyAndClose(), this);
        copy->setObjectName(QStringLiteral("copyAndClose"));
        copy->setFlat(true);
        QFont cf = copy->font();
        cf.setPointSize(18);
        cf.setBold(true);
        copy->setFont(cf);
        connect(copy, &QPushButton::clicked, this, [this] {
            m_choice = Choice::CopyAndClose;
            accept();
            Q_EMIT copyChosen();
        });
        buttons->addWidget(copy);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    if (uploading) {
        auto* busy = new QProgressBar(this);
        busy->setObjectName(QStringLiteral("uploadProgress"));
        // Equal limits of 0 make the bar a moving busy indicator, as no percentage is known here.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: red; }"));
        layout->addWidget(busy);
    }
    layout->addLayout(buttons);
    // The stay button was created without text and gets its first label here, by the same path as
    // a language change.
    retranslate();
}

void CloseConfirmation::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void CloseConfirmation::retranslate()
{
    m_stay->setText(S::Cancel());
}
