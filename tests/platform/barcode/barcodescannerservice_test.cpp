// The keyboard-wedge reader fed with key streams at given moments: a burst
// ended by Enter within 100 ms of each key is a code, slower typing is not;
// the keys it takes never reach the focused field, and a barcode-aware
// field gets them instead while it has the focus.
#include "platform/barcode/barcodescannerservice.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

enum class Kind { Down, Up, Repeat };

struct Key {
    QString text;        // the character text the key press carries
    Qt::Key key;         // its logical key
    double atMs;         // when it comes
    Kind kind = Kind::Down;
};

Key ch(char c, double atMs)
{
    const Qt::Key key = c >= '0' && c <= '9' ? Qt::Key(Qt::Key_0 + (c - '0'))
                        : c >= 'a' && c <= 'z' ? Qt::Key(Qt::Key_A + (c - 'a'))
                                               : Qt::Key_unknown;
    return {QString(QLatin1Char(c)), key, atMs};
}
Key enter(double atMs)
{
    return {QStringLiteral("\r"), Qt::Key_Return, atMs};
}

class BarcodeReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_reader = new BarcodeScannerService([this](const QString& code) { m_codes << code; }, m_window.get());
        m_reader->setClock([this] { return m_nowUs; });
        m_plain = new QLineEdit(m_window.get());
        m_aware = new BarcodeAwareTextField(m_reader, m_window.get());
        layout->addWidget(m_plain);
        layout->addWidget(m_aware);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        m_plain->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(m_plain->hasFocus());
        m_reader->startListening();
    }

    // Sends each key to the focused widget at its moment; a key press is
    // followed by its release.
    void feed(const std::vector<Key>& keys)
    {
        for (const Key& k : keys) {
            m_nowUs = qint64(k.atMs * 1000);
            QWidget* target = QApplication::focusWidget();
            if (k.kind == Kind::Up) {
                QKeyEvent up(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text);
                QApplication::sendEvent(target, &up);
                continue;
            }
            QKeyEvent down(QEvent::KeyPress, k.key, Qt::NoModifier, k.text, k.kind == Kind::Repeat);
            QApplication::sendEvent(target, &down);
            QKeyEvent up(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text, k.kind == Kind::Repeat);
            QApplication::sendEvent(target, &up);
        }
    }

    std::unique_ptr<QWidget> m_window;
    BarcodeScannerService* m_reader = nullptr;
    QLineEdit* m_plain = nullptr;
    BarcodeAwareTextField* m_aware = nullptr;
    QStringList m_codes;
    qint64 m_nowUs = 0;
};

TEST_F(BarcodeReaderTest, KeyStreamsAtTheirMoments)
{
    struct Case {
        const char* name;
        std::vector<Key> keys;
        QStringList codes;
        QString fieldText; // what reached the focused plain field
    };
    const Key f5{QString(), Qt::Key_F5, 0};
    const Key shift{QString(), Qt::Key_Shift, 0};
    auto at = [](Key k, double ms) {
        k.atMs = ms;
        return k;
    };
    const std::vector<Case> cases = {
        {"a scan: keys 20 ms apart", {ch('1', 0), ch('2', 20), ch('3', 40), enter(60)}, {"123"}, ""},
        {"two scans", {ch('4', 0), ch('5', 10), enter(20), ch('6', 500), ch('7', 510), enter(520)}, {"45", "67"}, ""},
        {"a gap of 150 ms drops the keys before it",
         {ch('1', 0), ch('2', 20), ch('3', 170), ch('4', 190), enter(200)}, {"34"}, ""},
        {"Enter 150 ms late delivers nothing", {ch('1', 0), ch('2', 20), enter(170)}, {}, ""},
        {"exactly 100 ms keeps the code", {ch('1', 0), ch('2', 100), enter(200)}, {"12"}, ""},
        {"100.9 ms counts as 100", {ch('1', 0), ch('2', 100.9), enter(201.8)}, {"12"}, ""},
        {"101 ms is a gap", {ch('1', 0), ch('2', 101), enter(110)}, {"2"}, ""},
        {"slow typing is no code", {ch('1', 0), ch('2', 400), ch('3', 800), enter(1200)}, {}, ""},
        {"Enter alone", {enter(0), enter(30)}, {}, ""},
        {"keypad Enter without text", {ch('8', 0), {QString(), Qt::Key_Enter, 10}}, {"8"}, ""},
        {"a letter from its label when the press has no text",
         {ch('9', 0), {QString(), Qt::Key_B, 10}, enter(20)}, {"9B"}, ""},
        // A key without a character passes on but counts for the gap.
        {"a function key keeps the burst going", {ch('1', 0), at(f5, 90), ch('2', 180), enter(200)}, {"12"}, ""},
        {"the scanner's shift before a capital", {at(shift, 0), {QStringLiteral("A"), Qt::Key_A, 20}, enter(30)},
         {"A"}, ""},
        // Releases and repeats are the focused field's.
        {"repeats and releases pass on",
         {ch('1', 0), {QStringLiteral("1"), Qt::Key_1, 10, Kind::Repeat}, {QStringLiteral("5"), Qt::Key_5, 15, Kind::Up},
          enter(20)},
         {"1"}, "1"},
        {"a repeat does not count for the gap",
         {ch('1', 0), {QStringLiteral("1"), Qt::Key_1, 90, Kind::Repeat}, ch('2', 150), enter(160)}, {"2"}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_codes.clear();
        m_plain->clear();
        // Start each stream long after the last.
        std::vector<Key> keys = c.keys;
        const double start = double(m_nowUs) / 1000 + 10000;
        for (Key& k : keys)
            k.atMs += start;
        feed(keys);
        EXPECT_EQ(m_codes, c.codes);
        EXPECT_EQ(m_plain->text(), c.fieldText);
        // Nothing is left over for the next Enter.
        m_codes.clear();
        feed({enter(double(m_nowUs) / 1000 + 1)});
        EXPECT_TRUE(m_codes.isEmpty());
    }
}

// Keys stamped by the window system when they were typed, read by the
// program at other moments (a busy program reads the rest of a code in one
// burst after a pause): the stamps decide what is one code.
TEST_F(BarcodeReaderTest, StampedKeysAreTimedWhenTyped)
{
    struct Stamped {
        char c;        // '\n' for Enter
        quint32 stamp; // the window system's milliseconds
        double readMs; // when the program reads it
    };
    struct Case {
        const char* name;
        std::vector<Stamped> keys;
        QStringList codes;
    };
    // Stamps start near the top of the window system's 32-bit clock in one
    // case, which then turns over inside the code.
    const quint32 top = 0xffffffffu - 40;
    const std::vector<Case> cases = {
        {"typed 30 ms apart, read after a pause of 400 ms",
         {{'1', 1000, 0}, {'2', 1030, 30}, {'3', 1060, 430}, {'4', 1090, 430}, {'\n', 1120, 431}}, {"1234"}},
        {"typed 150 ms apart, read at once", {{'1', 2000, 0}, {'2', 2150, 1}, {'\n', 2160, 2}}, {"2"}},
        {"the stamps turn over", {{'5', top, 0}, {'6', top + 30, 30}, {'7', top + 60, 60}, {'\n', top + 90, 90}},
         {"567"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_codes.clear();
        const double start = double(m_nowUs) / 1000 + 10000;
        for (const Stamped& k : c.keys) {
            m_nowUs = qint64((start + k.readMs) * 1000);
            const bool isEnter = k.c == '\n';
            QKeyEvent down(QEvent::KeyPress, isEnter ? Qt::Key_Return : Qt::Key(Qt::Key_0 + (k.c - '0')),
                           Qt::NoModifier, isEnter ? QStringLiteral("\r") : QString(QLatin1Char(k.c)));
            down.setTimestamp(k.stamp);
            QApplication::sendEvent(QApplication::focusWidget(), &down);
        }
        EXPECT_EQ(m_codes, c.codes);
    }
}

TEST_F(BarcodeReaderTest, StartingAndStoppingTwiceChangesNothing)
{
    m_reader->startListening();
    feed({ch('1', 0), ch('2', 10)});
    // Stopping forgets the code begun.
    m_reader->stopListening();
    m_reader->stopListening();
    EXPECT_FALSE(m_reader->isListening());
    feed({ch('7', 20)});
    EXPECT_EQ(m_plain->text(), QStringLiteral("7"));
    m_reader->startListening();
    feed({enter(30), ch('3', 40), enter(50)});
    EXPECT_EQ(m_codes, QStringList({QStringLiteral("3")}));
    EXPECT_EQ(m_plain->text(), QStringLiteral("7"));

    m_reader->dispose();
    feed({ch('4', 60), enter(70)});
    EXPECT_EQ(m_codes, QStringList({QStringLiteral("3")}));
    EXPECT_EQ(m_plain->text(), QStringLiteral("74"));
}

TEST_F(BarcodeReaderTest, BarcodeAwareFieldTakesTheScanWhileFocused)
{
    m_aware->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(m_aware->hasFocus());
    EXPECT_FALSE(m_reader->isListening());
    feed({ch('1', 0), ch('2', 10), ch('3', 20), enter(30)});
    EXPECT_TRUE(m_codes.isEmpty());
    EXPECT_EQ(m_aware->text(), QStringLiteral("123"));

    // Focus elsewhere: scans are codes again.
    m_plain->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(m_reader->isListening());
    feed({ch('4', 100), ch('5', 110), enter(120)});
    EXPECT_EQ(m_codes, QStringList({QStringLiteral("45")}));
    EXPECT_EQ(m_aware->text(), QStringLiteral("123"));
    EXPECT_TRUE(m_plain->text().isEmpty());

    // A field whose reader is gone still works as a field.
    delete m_reader;
    m_reader = nullptr;
    m_aware->setFocus();
    QApplication::processEvents();
    feed({ch('6', 200)});
    EXPECT_EQ(m_aware->text(), QStringLiteral("1236"));
    m_plain->setFocus();
    QApplication::processEvents();
}

TEST_F(BarcodeReaderTest, SelectAllLetsTheFirstKeyReplaceTheValue)
{
    m_reader->stopListening();
    m_plain->setText(QStringLiteral("12.50"));
    barcodescanner::feildsellectall(m_plain);
    feed({ch('3', 0)});
    EXPECT_EQ(m_plain->text(), QStringLiteral("3"));
}

} // namespace
