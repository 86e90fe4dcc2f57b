// A job the print system does not take is reported with the cause, and
// never as printed: a private CUPS scheduler started and stopped by the
// test, with queues refusing jobs, over their quota, paused, removed
// between the question and the job, then the scheduler stopped; a job it
// took on a printer switched off is told a moment later.
#include "platform/printing/jobfollower.h"
#include "platform/printing/printqueue.h"
#include "support/printscheduler.h"

#include "base/bidi.h"
#include "base/texts/language.h"

#include <QElapsedTimer>
#include <QTest>

#include <thread>

#include <gtest/gtest.h>

#include <cups/cups.h>

namespace {

constexpr int waitMs = 15000;

class PrintQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(printqueue::available());
        const QString error = m_scheduler.start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_TRUE(m_scheduler.addQueue(QStringLiteral("roll")));
    }

    static Result<printqueue::Queue> open(const QString& queue = QStringLiteral("roll"))
    {
        return printqueue::Queue::open(queue, QStringLiteral("Caisse 1"));
    }

    // A document of about 2 KB: not a PDF a printer would like, but the
    // raw queues pass it on as it is.
    static QByteArray document()
    {
        return QByteArray("%PDF-1.4\n") + QByteArray(2048, 'x') + QByteArray("\n%%EOF\n");
    }

    static void expectFailure(const Status& s, const char* key)
    {
        ASSERT_FALSE(s.ok()) << "reported as printed";
        EXPECT_EQ(s.failure().key.toStdString(), key);
        EXPECT_EQ(s.failure().detail, QStringLiteral("Caisse 1"));
    }

    support::PrintScheduler m_scheduler;
};

TEST_F(PrintQueueTest, EachRefusalOfThePrintServiceSaysItsCause)
{
    {
        auto ready = open();
        ASSERT_TRUE(ready.ok()) << ready.failure().key.toStdString();
        EXPECT_FALSE(ready.value().paused());
        EXPECT_TRUE(ready.value().print(QStringLiteral("Ticket 1"), document()).ok());
    }

    ASSERT_TRUE(m_scheduler.run(QStringLiteral("cupsreject"), {QStringLiteral("roll")}));
    expectFailure(open().failure(), "printerNotAccepting");

    ASSERT_TRUE(m_scheduler.run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("roll")}));
    expectFailure(open().failure(), "printerNotInstalled");

    m_scheduler.stop();
    expectFailure(open().failure(), "printServiceDown");
}

// The scheduler refuses the job itself: the queue's quota used up, the
// queue made to refuse jobs or removed after it was asked. Each says the
// scheduler's own reason, and leaves no job behind.
TEST_F(PrintQueueTest, AJobTheSchedulerRefusesSaysItsReasonAndLeavesNoJob)
{
    ASSERT_TRUE(m_scheduler.addQueue(QStringLiteral("quota"), nullptr,
                                     {QStringLiteral("job-quota-period=86400"), QStringLiteral("job-k-limit=1")}));
    {
        // The first job fills the quota of one kilobyte.
        auto first = open(QStringLiteral("quota"));
        ASSERT_TRUE(first.ok());
        ASSERT_TRUE(first.value().print(QStringLiteral("Ticket 1"), document()).ok());
    }
    struct Case {
        const char* name;
        const char* queue;
        std::function<bool()> between; // what happens between the question and the job
        const char* reason;             // the message of the reason, in the program's words
    };
    ASSERT_TRUE(m_scheduler.addQueue(QStringLiteral("removed")));
    const Case cases[] = {
        {"over its quota", "quota", [] { return true; }, "printReasonQuota"},
        {"refusing jobs since the question", "roll",
         [&] { return m_scheduler.run(QStringLiteral("cupsreject"), {QStringLiteral("roll")}); }, "printReasonNotAccepting"},
        {"removed since the question", "removed",
         [&] { return m_scheduler.run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("removed")}); },
         "printReasonGone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString queue = QString::fromLatin1(c.queue);
        const qsizetype before = m_scheduler.jobs(queue).size();
        auto asked = open(queue);
        ASSERT_TRUE(asked.ok()) << asked.failure().key.toStdString();
        ASSERT_TRUE(c.between());
        const Status printed = asked.value().print(QStringLiteral("Ticket 2"), document());
        expectFailure(printed, "printRefused");
        EXPECT_EQ(printed.failure().subject, bidi::isolate(Failure::ofKey(QString::fromLatin1(c.reason)).userText()))
            << printed.failure().subject.toStdString();
        // The reason stands in the message the user reads.
        EXPECT_TRUE(printed.failure().userText().contains(printed.failure().subject));
        EXPECT_EQ(m_scheduler.jobs(queue).size(), before);
    }
}

// A paused queue (disabled, or stopped by the scheduler after a fault)
// takes the job and holds it: the job is kept in the queue, the print says
// the printer is paused, and the job comes out once the queue is resumed.
// Paused between the question and the job, the same.
TEST_F(PrintQueueTest, APausedQueueHoldsTheJobAndSaysSo)
{
    for (bool pausedFirst : {true, false}) {
        SCOPED_TRACE(pausedFirst ? "paused before the question" : "paused after the question");
        if (pausedFirst) {
            ASSERT_TRUE(m_scheduler.run(QStringLiteral("cupsdisable"), {QStringLiteral("roll")}));
        }
        auto asked = open();
        ASSERT_TRUE(asked.ok()) << asked.failure().key.toStdString();
        EXPECT_EQ(asked.value().paused(), pausedFirst);
        if (!pausedFirst) {
            ASSERT_TRUE(m_scheduler.run(QStringLiteral("cupsdisable"), {QStringLiteral("roll")}));
        }
        expectFailure(asked.value().print(QStringLiteral("Ticket 3"), document()), "printerPaused");

        const auto jobs = m_scheduler.jobs(QStringLiteral("roll"));
        ASSERT_FALSE(jobs.isEmpty());
        const int held = jobs.last().id;
        EXPECT_EQ(jobs.last().state, IPP_JSTATE_PENDING);
        ASSERT_TRUE(m_scheduler.run(QStringLiteral("cupsenable"), {QStringLiteral("roll")}));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (const auto& j : m_scheduler.jobs(QStringLiteral("roll")))
                    if (j.id == held)
                        return j.state == IPP_JSTATE_COMPLETED;
                return false;
            },
            waitMs));
    }
}

// The resolution a job is printed at is the queue's own default, whatever
// else its driver lists; a queue that tells none leaves the document's.
TEST_F(PrintQueueTest, TheResolutionIsTheQueuesDefault)
{
    const QList<QSizeF> papers{{595.28, 841.89}};
    const support::TestDriver drivers[] = {
        {QStringLiteral("Label 203"), {203}, 203, papers},
        {QStringLiteral("Office 300"), {300}, 300, papers},
        {QStringLiteral("Many 150-1200"), {150, 203, 300, 600, 1200}, 203, papers},
        {QStringLiteral("Roll 180"), {180}, 180, papers},
    };
    for (const auto& driver : drivers) {
        SCOPED_TRACE(driver.model.toStdString());
        ASSERT_TRUE(m_scheduler.addQueue(QStringLiteral("q"), &driver));
        auto queue = open(QStringLiteral("q"));
        ASSERT_TRUE(queue.ok());
        EXPECT_EQ(queue.value().dotsPerInch(72.0), driver.defaultResolution);
    }
    auto raw = open();
    ASSERT_TRUE(raw.ok());
    EXPECT_EQ(raw.value().dotsPerInch(203.0), 203.0);
}

// A page the queue has no paper for is refused before any job, with that
// reason; a roll takes a custom size and the blank its printer leaves.
TEST_F(PrintQueueTest, APageSizeTheQueueRefusesIsNamed)
{
    const QSizeF label40x20(113.39, 56.69);
    const QSizeF label50x40(141.73, 113.39);
    const QSizeF a4(595.28, 841.89);
    const QSizeF roll(226.77, 700.0);
    const support::TestDriver labelsOnly{QStringLiteral("Labels"), {203}, 203, {label40x20, label50x40}};
    const support::TestDriver custom{QStringLiteral("Custom"), {203}, 203, {}, true};
    // A roll of 80 mm by 3 m, of which the printer leaves 4 mm blank each side.
    const support::TestDriver longRoll{QStringLiteral("Roll"), {203}, 203, {{226.77, 8503.94}}, false, 11.34};
    ASSERT_TRUE(m_scheduler.addQueue(QStringLiteral("labels"), &labelsOnly));
    ASSERT_TRUE(m_scheduler.addQueue(QStringLiteral("custom"), &custom));
    ASSERT_TRUE(m_scheduler.addQueue(QStringLiteral("long"), &longRoll));

    auto labels = open(QStringLiteral("labels"));
    ASSERT_TRUE(labels.ok());
    EXPECT_TRUE(labels.value().paper(label40x20, false).ok());
    EXPECT_TRUE(labels.value().paper(label50x40, false).ok());
    for (const auto& [size, isRoll] : {std::pair{a4, false}, std::pair{roll, true}}) {
        auto refused = labels.value().paper(size, isRoll);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().key.toStdString(), "printerRefusesPageSize");
        EXPECT_EQ(refused.failure().detail, QStringLiteral("Caisse 1"));
    }

    auto customSizes = open(QStringLiteral("custom"));
    ASSERT_TRUE(customSizes.ok());
    EXPECT_TRUE(customSizes.value().paper(roll, true).ok());
    EXPECT_TRUE(customSizes.value().paper(label40x20, false).ok());
    EXPECT_TRUE(customSizes.value().print(QStringLiteral("Ticket 4"), document()).ok());

    auto rolls = open(QStringLiteral("long"));
    ASSERT_TRUE(rolls.ok());
    auto taken = rolls.value().paper(roll, true);
    ASSERT_TRUE(taken.ok());
    EXPECT_NEAR(taken.value().left(), 11.34, 0.1);
    EXPECT_NEAR(taken.value().right(), 11.34, 0.1);
    // Only a roll is printed on a longer paper.
    EXPECT_FALSE(rolls.value().paper(roll, false).ok());
    EXPECT_TRUE(rolls.value().print(QStringLiteral("Ticket 5"), document()).ok());

    // A raw queue tells no papers and takes every page.
    auto raw = open();
    ASSERT_TRUE(raw.ok());
    EXPECT_TRUE(raw.value().paper(a4, false).ok());
}

// The reasons the print service gives, by their status or keyword, are
// said in the program's words in each of its languages; one it does not
// know keeps the service's own text.
TEST_F(PrintQueueTest, KnownReasonsAreSaidInTheProgramsWords)
{
    struct Refusal {
        int status;
        const char* serviceText;
        const char* key; // none: the service's text stays
    };
    const Refusal refusals[] = {
        {IPP_STATUS_ERROR_NOT_POSSIBLE, "Quota limit reached", "printReasonQuota"},
        {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, "Destination \"roll\" is not accepting jobs", "printReasonNotAccepting"},
        {IPP_STATUS_ERROR_NOT_FOUND, "The printer or class does not exist", "printReasonGone"},
        {IPP_STATUS_ERROR_FORBIDDEN, "Forbidden", "printReasonForbidden"},
        {IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, "Unsupported format", "printReasonFormat"},
        {IPP_STATUS_ERROR_REQUEST_ENTITY, "Request too large", "printReasonTooLarge"},
        {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "Service unavailable", "printReasonBusy"},
        {IPP_STATUS_ERROR_INTERNAL, "Something odd", nullptr},
    };
    struct State {
        QStringList reasons;
        bool late;
        const char* key; // none: nothing stops the printer
    };
    const State states[] = {
        {{"offline-report"}, false, "printReasonOffline"},
        {{"connecting-to-device"}, true, "printReasonOffline"},
        {{"connecting-to-device"}, false, nullptr}, // every job connects a moment
        {{"media-empty-error"}, false, "printReasonNoPaper"},
        {{"media-needed"}, false, "printReasonNoPaper"},
        {{"media-jam-error"}, false, "printReasonJam"},
        {{"door-open-report"}, false, "printReasonCoverOpen"},
        {{"marker-supply-empty-error"}, false, "printReasonNoSupply"},
        {{"paused"}, false, "printReasonPaused"},
        {{"toner-low-warning", "media-low-report"}, true, nullptr},
        {{"none"}, true, nullptr},
    };
    for (const char* code : {"ar", "en", "fr"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(texts::load(texts::Locale{QString::fromLatin1(code), {}}));
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(r.serviceText);
            const QString said = printqueue::refusalReason(r.status, QString::fromUtf8(r.serviceText));
            if (!r.key) {
                EXPECT_EQ(said, QString::fromUtf8(r.serviceText));
                continue;
            }
            EXPECT_EQ(said, Failure::ofKey(QString::fromLatin1(r.key)).userText());
            if (QLatin1String(code) != QLatin1String("en")) {
                EXPECT_FALSE(said.contains(QString::fromUtf8(r.serviceText), Qt::CaseInsensitive));
            }
        }
        for (const State& st : states) {
            SCOPED_TRACE(st.reasons.join(QLatin1Char(',')).toStdString());
            const QString said = printqueue::JobFollower::stoppingReason(st.reasons, st.late);
            EXPECT_EQ(said, st.key ? Failure::ofKey(QString::fromLatin1(st.key)).userText() : QString());
        }
    }
    texts::load(texts::Locale{QStringLiteral("en"), {}});
}

// A queue missing for a moment, as while the scheduler reloads its queues,
// is asked again before it is said gone.
TEST_F(PrintQueueTest, AQueueMissingWhileTheSchedulerReloadsIsAskedAgain)
{
    ASSERT_TRUE(m_scheduler.run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("roll")}));
    bool added = false;
    std::thread back([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        added = m_scheduler.addQueue(QStringLiteral("roll"));
    });
    auto asked = open();
    back.join();
    ASSERT_TRUE(added);
    ASSERT_TRUE(asked.ok()) << asked.failure().key.toStdString();
    EXPECT_TRUE(asked.value().print(QStringLiteral("Ticket 6"), document()).ok());
}

// A job taken by the scheduler for a printer that is switched off waits in
// its queue, and is told a moment later with the reason, once for all the
// printer's jobs; a job that prints is not told.
TEST_F(PrintQueueTest, AJobForAPrinterSwitchedOffIsToldAfterABound)
{
    support::DriverlessPrinter printer;
    const QString answering = printer.start();
    ASSERT_TRUE(answering.isEmpty()) << answering.toStdString();
    ASSERT_TRUE(m_scheduler.addDriverlessQueue(QStringLiteral("counter"), printer));

    printqueue::JobFollower& follower = printqueue::JobFollower::instance();
    const int bound = follower.bound();
    follower.setBound(2000);
    std::vector<Failure> told;
    QObject context;
    QObject::connect(&follower, &printqueue::JobFollower::notPrinting, &context, [&](const Failure& f) { told.push_back(f); });

    // A page a raster printer's filters can read.
    const QByteArray pdf("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                         "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                         "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 142 113]/Contents 4 0 R>>endobj\n"
                         "4 0 obj<</Length 17>>stream\n10 10 50 50 re f\nendstream endobj\n"
                         "trailer<</Root 1 0 R>>\n%%EOF\n");
    {
        // Printed while the printer is on: not told.
        auto on = open(QStringLiteral("counter"));
        ASSERT_TRUE(on.ok());
        ASSERT_TRUE(on.value().print(QStringLiteral("Ticket 7"), pdf).ok());
        EXPECT_TRUE(QTest::qWaitFor([&] { return follower.following() == 0; }, waitMs));
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(printer.documents(), 1);
    }

    printer.stop();
    auto off = open(QStringLiteral("counter"));
    ASSERT_TRUE(off.ok());
    QElapsedTimer since;
    since.start();
    ASSERT_TRUE(off.value().print(QStringLiteral("Ticket 8"), pdf).ok());
    ASSERT_TRUE(off.value().print(QStringLiteral("Ticket 9"), pdf).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, waitMs));
    EXPECT_LT(since.elapsed(), 12000);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].key, QStringLiteral("printNotOut"));
    EXPECT_EQ(told[0].subject, Failure::ofKey(QStringLiteral("printReasonOffline")).userText());
    EXPECT_EQ(told[0].detail, QStringLiteral("Caisse 1"));
    // Both jobs are told by that one message, and wait in the queue.
    EXPECT_EQ(follower.following(), 0);
    const auto jobs = m_scheduler.jobs(QStringLiteral("counter"));
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_LT(jobs[1].state, IPP_JSTATE_STOPPED);
    EXPECT_LT(jobs[2].state, IPP_JSTATE_STOPPED);
    follower.setBound(bound);
}

} // namespace
