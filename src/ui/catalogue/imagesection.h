#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
struct ProductFormState;

// The picture of the product forms: a box that opens the file picker (an
// upload sign while there is no picture, the picture stretched over 250 by
// 250 points while there is one) and a delete button shown only while a
// picture is held. Nothing on disk changes until the product is saved.
class ImageSection : public QWidget {
    Q_OBJECT
public:
    ImageSection(ProductFormState& state, QWidget* parent);

    // The file the user picks, empty when the picker is cancelled. Tests
    // put a picker of their own.
    using FilePicker = std::function<QString(QWidget* parent)>;
    static void setFilePicker(FilePicker picker);

    // A tap on the box: a picked file becomes the picture; a cancelled
    // picker keeps the one held.
    void pick();
    // The delete button: the form holds no picture any more.
    void drop();
    void showState();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    ProductFormState& m_state;
    QLabel* m_heading = nullptr;
    QToolButton* m_box = nullptr;
    QToolButton* m_delete = nullptr;
};
