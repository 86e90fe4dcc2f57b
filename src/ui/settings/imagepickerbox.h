#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QTimer;

// An image of the settings page (the logo or the stamp): a label above an
// 80 by 80 box that shows the picture, or an add-photo sign when there is
// none. A click chooses an image file; a long press (or the context menu)
// removes the picture. Nothing is written before the page saves.
class ImagePickerBox : public QWidget {
    Q_OBJECT
public:
    ImagePickerBox(const QString& label, QWidget* parent);

    // Base64 text of the image file's bytes; none when there is no picture.
    const std::optional<QString>& image() const { return m_image; }
    void setImage(const std::optional<QString>& base64);
    void setLabel(const QString& label);

    // The image file chosen in the open-file dialog; a cancelled dialog or a
    // missing, empty or unreadable file changes nothing.
    void pickImage();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showImage();

    std::optional<QString> m_image;
    QLabel* m_label = nullptr;
    QLabel* m_box = nullptr;
    QTimer* m_longPress = nullptr;
    bool m_pressHandled = false;
};
