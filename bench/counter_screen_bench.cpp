// The counter screen itself on the shop of one year (reportvolume::Span:
// 100,000 products), offscreen: its first open of the run, cold (target
// under 100 ms), the opens after it, and each letter typed into its product
// search from the key to the drop-down painted (target under 50 ms a
// letter). The keys are posted to the field as a cashier's keyboard sends
// them, a pause longer than the barcode reader's gap apart, and run through
// the event loop and the search's own timer, never by calling the search;
// then the letters of a name at a cashier's paces, 30 to 130 ms apart, and a
// scanner's burst of a code, with the searches each ran.
// Run it in a process of its own for a cold first open.
#include "benchdata.h"
#include "benchreport.h"
#include "reportvolume.h"

#include "base/prefs.h"
#include "platform/barcode/barcodescannerservice.h"
#include "support/users.h"
#include "ui/counter/productsearchfield.h"
#include "ui/counter/shop.h"
#include "ui/scanning/searchresults.h"
#include "ui/screens/allscreens.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QElapsedTimer& clock()
{
    static QElapsedTimer c = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return c;
}

double nowMs()
{
    return double(clock().nsecsElapsed()) / 1e6;
}

// Runs the event loop until `done` holds or `limitMs` have passed.
template <typename Done>
bool spinUntil(Done done, double limitMs = 5000)
{
    const double end = nowMs() + limitMs;
    while (!done()) {
        if (nowMs() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

void spinFor(double ms)
{
    const double end = nowMs() + ms;
    spinUntil([end] { return nowMs() >= end; }, ms + 1000);
}

// Whether a paint event reached the widget watched or a widget inside it
// since the last reset.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* popup) : m_popup(popup) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w == m_popup || m_popup->isAncestorOf(w))
                painted = true;
        }
        return false;
    }

private:
    QWidget* m_popup;
};

// The counter made and shown, to the end of its first paint.
std::unique_ptr<QWidget> openCounter()
{
    std::unique_ptr<QWidget> shop(screens::make(ScreenId::Shop, {0, {}}));
    PaintWatch watch(shop.get());
    shop->resize(1366, 768);
    shop->show();
    spinUntil([&] { return watch.painted; });
    return shop;
}

// The file bound and opened, and a window of text painted first: the
// program opens and checks its data file at its start and shows its home
// screen before the counter, so the connection is open and the fonts are
// loaded by then.
void bindFile()
{
    static const bool bound = [] {
        SqlDb::bindPath(benchdata::freshCopy(reportvolume::oneYearFile()));
        if (Status opened = SqlDb().intialDb(); !opened) {
            std::fprintf(stderr, "cannot open the data file: %s\n", qPrintable(opened.failure().detail));
            std::abort();
        }
        support::resetLoginState();
        QLabel before(QStringLiteral("إبحث عن منتج 123"));
        PaintWatch watch(&before);
        before.show();
        spinUntil([&] { return watch.painted; });
        return true;
    }();
    (void)bound;
}

// The counter opened on the bound file, its search field focused, with the
// field and the drop-down the keys go to (null where the counter has none).
struct CounterSearch {
    std::unique_ptr<QWidget> shop;
    ProductSearchField* field = nullptr;
    SearchResultsPopup* popup = nullptr;
};

CounterSearch openSearch()
{
    bindFile();
    CounterSearch s{openCounter()};
    s.field = s.shop->findChild<ProductSearchField*>();
    s.popup = s.shop->findChild<SearchResultsPopup*>();
    if (s.field != nullptr)
        s.field->setFocus(Qt::OtherFocusReason);
    return s;
}

// Registered first: the first open of the run.
void CounterOpen_first(benchmark::State& state)
{
    bindFile();
    for (auto _ : state) {
        const double start = nowMs();
        std::unique_ptr<QWidget> shop = openCounter();
        state.SetIterationTime((nowMs() - start) / 1e3);
        state.PauseTiming();
        spinFor(50);
        shop.reset();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.ResumeTiming();
    }
}
BENCHMARK(CounterOpen_first)->Name("counterOpen/first")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1);

void CounterOpen_again(benchmark::State& state)
{
    bindFile();
    for (auto _ : state) {
        const double start = nowMs();
        std::unique_ptr<QWidget> shop = openCounter();
        state.SetIterationTime((nowMs() - start) / 1e3);
        spinFor(50);
        shop.reset();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
BENCHMARK(CounterOpen_again)->Name("counterOpen/again")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One iteration types the four letters of typed(kind) into the search;
// its time is that of one letter, its slowest letter a counter.
void CounterKeystroke(benchmark::State& state)
{
    auto [shop, field, popup] = openSearch();
    if (field == nullptr || popup == nullptr) {
        state.SkipWithError("no search field or drop-down");
        return;
    }
    PaintWatch watch(popup);
    const QStringList& letters = benchdata::typed(int(state.range(0)));
    const double pauseMs = double(BarcodeScannerService::maxGapMs) + 30;
    double slowest = 0;
    double lastKey = -1e9;
    for (auto _ : state) {
        double total = 0;
        QString before;
        for (const QString& text : letters) {
            spinUntil([&] { return nowMs() - lastKey >= pauseMs; });
            watch.painted = false;
            const QString key = text.mid(before.size());
            before = text;
            const double start = nowMs();
            lastKey = start;
            for (const QChar c : key) {
                QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c)));
                QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c)));
            }
            if (!spinUntil([&] { return watch.painted && field->text() == text; })) {
                state.SkipWithError("the drop-down was never painted");
                return;
            }
            const double took = nowMs() - start;
            total += took;
            slowest = std::max(slowest, took);
        }
        state.SetIterationTime(total / double(letters.size()) / 1e3);
        state.PauseTiming();
        field->selectAll();
        QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
        spinUntil([&] { return field->text().isEmpty(); });
        spinFor(pauseMs);
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(CounterKeystroke)->Name("counterKeystroke/letter")->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// What the drop-down shows: when each search ran, on how many letters of the
// field, and when the drop-down was next painted after it.
class SearchWatch : public QObject {
public:
    SearchWatch(QWidget* popup, QLineEdit* field) : m_popup(popup), m_field(field)
    {
        auto* table = popup->findChild<QTableView*>();
        // The Enter of a code closes the drop-down, which shows it again
        // without a search.
        connect(table->model(), &QAbstractItemModel::modelReset, this, [this] {
            if (m_inEnter)
                return;
            ++searches;
            m_searched = int(m_field->text().size());
        });
        qApp->installEventFilter(this);
    }
    ~SearchWatch() override { qApp->removeEventFilter(this); }

    void reset(int letters)
    {
        paintedAt = QList<double>(letters, -1);
        searches = 0;
        m_searched = 0;
    }
    bool allPainted() const { return !paintedAt.contains(-1); }

    // For each letter typed, when the drop-down was first painted with the
    // rows of a search that read it; -1 while not yet.
    QList<double> paintedAt;
    int searches = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_field && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
            m_inEnter = event->type() == QEvent::KeyPress;
        if (watched == m_field && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
            m_inEnter = event->type() == QEvent::KeyPress;
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w == m_popup || m_popup->isAncestorOf(w)) {
                for (int i = 0; i < m_searched && i < paintedAt.size(); ++i) {
                    if (paintedAt[i] < 0)
                        paintedAt[i] = nowMs();
                }
            }
        }
        return false;
    }

private:
    QWidget* m_popup;
    QLineEdit* m_field;
    int m_searched = 0;
    bool m_inEnter = false;
};

void postKey(QWidget* to, Qt::Key key, const QString& text)
{
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// The four letters of a name typed `range(0)` ms apart, each key on its
// time whether the one before has shown its rows or not: each letter's time
// from its key to the drop-down painted with the rows of a search that read
// it. The iteration's time is the mean of its letters; counters: the
// slowest letter and the searches run for the four.
void CounterKeystrokeGap(benchmark::State& state)
{
    auto [shop, field, popup] = openSearch();
    if (field == nullptr || popup == nullptr) {
        state.SkipWithError("no search field or drop-down");
        return;
    }
    SearchWatch watch(popup, field);
    const double gapMs = double(state.range(0));
    const QString name = benchdata::typed(0).last();
    double slowest = 0;
    int searches = 0;
    for (auto _ : state) {
        watch.reset(int(name.size()));
        QList<double> keyAt;
        const double start = nowMs();
        for (int i = 0; i < name.size(); ++i) {
            spinUntil([&] { return nowMs() - start >= gapMs * i; });
            keyAt << nowMs();
            postKey(field, Qt::Key_unknown, name.mid(i, 1));
        }
        if (!spinUntil([&] { return watch.allPainted(); }, 2000)) {
            state.SkipWithError("a letter's rows were never painted");
            return;
        }
        double total = 0;
        for (int i = 0; i < name.size(); ++i) {
            const double took = watch.paintedAt[i] - keyAt[i];
            total += took;
            slowest = std::max(slowest, took);
        }
        searches = std::max(searches, watch.searches);
        state.SetIterationTime(total / double(name.size()) / 1e3);
        state.PauseTiming();
        field->selectAll();
        postKey(field, Qt::Key_Backspace, QString());
        spinUntil([&] { return field->text().isEmpty(); });
        spinFor(300);
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["searches"] = searches;
}
BENCHMARK(CounterKeystrokeGap)
    ->Name("counterKeystroke/gapMs")
    ->Arg(30)
    ->Arg(60)
    ->Arg(90)
    ->Arg(130)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// A scanner's burst into the search field: a product's 13 digits
// `range(0)` ms apart and Enter as far after. Its time runs from the Enter
// to the line in the cart; counters: the searches the burst ran (one at
// most: its first key's), also in the half second after it.
void CounterScanBurst(benchmark::State& state)
{
    auto [shop, field, popup] = openSearch();
    auto* counter = qobject_cast<Shop*>(shop.get());
    if (field == nullptr || popup == nullptr || counter == nullptr) {
        state.SkipWithError("no search field, drop-down or cart");
        return;
    }
    SearchWatch watch(popup, field);
    const double gapMs = double(state.range(0));
    const QString code = QString::number(benchdata::firstBarcode + 1);
    int searches = 0;
    for (auto _ : state) {
        watch.reset(0);
        const auto pieces = [counter] {
            double n = 0;
            for (const auto& line : counter->state().cartLines)
                n += line.quantity;
            return n;
        };
        const double before = pieces();
        const double start = nowMs();
        for (int i = 0; i < code.size(); ++i) {
            spinUntil([&] { return nowMs() - start >= gapMs * i; });
            postKey(field, Qt::Key_unknown, code.mid(i, 1));
        }
        spinUntil([&] { return nowMs() - start >= gapMs * code.size(); });
        const double enter = nowMs();
        postKey(field, Qt::Key_Return, QStringLiteral("\r"));
        if (!spinUntil([&] { return pieces() > before; }, 2000)) {
            state.SkipWithError("the code never reached the cart");
            return;
        }
        state.SetIterationTime((nowMs() - enter) / 1e3);
        state.PauseTiming();
        spinFor(500);
        searches = std::max(searches, watch.searches);
        state.ResumeTiming();
    }
    state.counters["searches"] = searches;
}
BENCHMARK(CounterScanBurst)
    ->Name("counterScan/burstGapMs")
    ->Arg(5)
    ->Arg(20)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/pos-bench-XXXXXX"));
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    allscreens::install();
    prefs::useFile(QDir(home.path()).filePath(QStringLiteral("preferences.ini")));
    return runWithRatios(argc, argv);
}
