// A job the print system does not take is reported with the cause, and
// never as printed: a private CUPS scheduler started and stopped by the
// test, with queues refusing jobs, over their quota, paused, removed
// between the question and the job, then the scheduler stopped.
#include "platform/printing/printqueue.h"
#include "support/printscheduler.h"

#include <QTest>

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
        const char* reason;
    };
    ASSERT_TRUE(m_scheduler.addQueue(QStringLiteral("removed")));
    const Case cases[] = {
        {"over its quota", "quota", [] { return true; }, "Quota limit reached"},
        {"refusing jobs since the question", "roll",
         [&] { return m_scheduler.run(QStringLiteral("cupsreject"), {QStringLiteral("roll")}); }, "not accepting jobs"},
        {"removed since the question", "removed",
         [&] { return m_scheduler.run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("removed")}); },
         "does not exist"},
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
        EXPECT_TRUE(printed.failure().subject.contains(QLatin1String(c.reason), Qt::CaseInsensitive))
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

} // namespace
