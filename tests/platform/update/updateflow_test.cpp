// An update from the signed manifest to the started installer, against the
// stand-in: downloads sized, unsized, cut, tampered and badly signed.
#include "platform/update/launcher.h"
#include "platform/update/updateflow.h"
#include "support/hosted/fakebackend.h"
#include "support/hosted/signingkey.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using support::Scripted;
using update::UpdateFlow;
using State = UpdateFlow::State;

struct Started {
    QStringList programs;
    QStringList folders;
};

// Takes the place of the real process start: it notes the request and answers with a fixed result.
// The launcher owns the starter once it is set, so the notes go to a Started outside it; with
// `succeed` false the request is still recorded.
class RecordingStarter : public launcher::ProgramStarter {
public:
    explicit RecordingStarter(Started& into, bool succeed = true) : m_into(into), m_succeed(succeed) {}
    bool startDetached(const QString& program, const QString& folder) override
    {
        m_into.programs << program;
        m_into.folders << folder;
        return m_succeed;
    }

private:
    Started& m_into;
    bool m_succeed;
};

class UpdateFlowTest : public ::testing::Test {
protected:
    // The running version is fixed at 1.0.5 so that 1.0.6 counts as newer, and the configured key
    // is this test's own, so the flow accepts what publish() signs.
    void SetUp() override
    {
        m_version = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.5"));
        // Comes to 204811 bytes: 10 for the first line, 204800 times x and a newline. The cuts at
        // 1000 bytes and the byte changed at index 20 fall well inside it.
        installer = QByteArray("#!/bin/sh\n") + QByteArray(200 * 1024, 'x') + "\n";
        support::loadConfig(dir, {{QStringLiteral("UPDATE_BASE_URL"), backend.baseUrl()},
                                  {QStringLiteral("UPDATE_PUBLIC_KEY"), QString::fromLatin1(key.publicKeyBase64())}});
        publish(QStringLiteral("1.0.6"), installer);
        backend.setFile(QStringLiteral("/files/setup.sh"), installer);
        launcher::setStarter(std::make_unique<RecordingStarter>(started));
    }
    void TearDown() override
    {
        launcher::setStarter(nullptr);
        QCoreApplication::setApplicationVersion(m_version);
    }

    // Puts a manifest describing `bytes` and its signature on the backend, but not the installer
    // itself, which is set separately. A null `signature`, the default, means signing with the
    // fixture's key; one passed in is served as it is, right or wrong.
    void publish(const QString& version, const QByteArray& bytes, const QByteArray& signature = {})
    {
        const QByteArray manifest = support::manifestFor(version, backend.baseUrl() + "/files/setup.sh", bytes);
        backend.setFile(manifestPath, manifest);
        backend.setFile(manifestPath + QStringLiteral(".sig"), signature.isNull() ? key.sign(manifest) : signature);
    }

    // Runs the event loop until the check ends or 5 seconds pass. The expectation does not stop
    // the test, so callers check the state they need.
    std::unique_ptr<UpdateFlow> prepared()
    {
        auto flow = std::make_unique<UpdateFlow>(network, root());
        flow->prepare();
        EXPECT_TRUE(QTest::qWaitFor([&] { return flow->state() != State::Checking; }, 5000));
        return flow;
    }

    // Works only because press() enters Downloading before it returns; otherwise the wait would
    // end at once on the old state.
    void download(UpdateFlow& flow)
    {
        flow.press();
        EXPECT_TRUE(QTest::qWaitFor([&] { return flow.state() != State::Downloading; }, 10000));
    }

    QString root() const { return dir.filePath(QStringLiteral("updates")); }

    // Every file under the downloads folder.
    QStringList filesLeft() const
    {
        QStringList out;
        QDirIterator it(root(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }

    QString m_version;
    QTemporaryDir dir;
    support::FakeBackend backend;
    support::SigningKey key;
    // Passed to the flows by reference, so a flow must be destroyed before it; the tests keep
    // theirs as locals, which end before the fixture.
    QNetworkAccessManager network;
    QByteArray installer;
    Started started;
    const QString manifestPath = QStringLiteral("/storage/v1/object/public/updates/manifest.json");
};

TEST_F(UpdateFlowTest, AVerifiedDownloadIsStartedFromItsPrivateFolder)
{
    auto flow = prepared();
    ASSERT_EQ(flow->state(), State::Ready);
    EXPECT_EQ(flow->version(), QStringLiteral("1.0.6"));

    std::vector<double> seen;
    // Connected after the check has ended, so only the download's changes are counted; more than
    // two means more than a start and an end were reported.
    QObject::connect(flow.get(), &UpdateFlow::changed, [&] { seen.push_back(flow->progress()); });
    download(*flow);
    ASSERT_EQ(flow->state(), State::Downloaded) << flow->failure().detail.toStdString();
    EXPECT_DOUBLE_EQ(flow->progress(), 1.0);
    EXPECT_GT(seen.size(), 2u);
    const QString file = flow->downloadedFile();
    EXPECT_TRUE(file.startsWith(root()));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), installer);
    // Without this header Qt asks for gzip and unpacks the answer itself, and the received bytes
    // could no longer be held against the announced length.
    EXPECT_EQ(backend.requestsTo(QStringLiteral("/files/setup.sh")).first().header("accept-encoding"), "identity");

    ASSERT_TRUE(flow->install().ok());
    EXPECT_EQ(flow->state(), State::Started);
    EXPECT_EQ(started.programs, QStringList{QFileInfo(file).absoluteFilePath()});
    EXPECT_EQ(started.folders, QStringList{QFileInfo(file).absolutePath()});
}

TEST_F(UpdateFlowTest, OnlyAWholeFileWithTheManifestsHashIsKept)
{
    QByteArray tampered = installer;
    // Index 20 is among the x's, so the length stays right and only the hash can tell.
    tampered[20] = 'y';
    // An answer without an announced length is accepted if the whole file arrives. "cut" stops
    // after 1000 bytes, "longer" sends 4 bytes too many with no length to give it away, and "wrong
    // length" announces 204821 but sends 204811.
    const struct {
        const char* what;
        Scripted answer;
        State end;
    } cases[] = {
        {"sized", [] { Scripted s; return s; }(), State::Downloaded},
        {"unsized", [] { Scripted s; s.framing = Scripted::Framing::CloseDelimited; return s; }(), State::Downloaded},
        {"chunked", [] { Scripted s; s.framing = Scripted::Framing::Chunked; return s; }(), State::Downloaded},
        {"cut", [] { Scripted s; s.cutAfter = 1000; return s; }(), State::Failed},
        {"cut unsized", [] { Scripted s; s.cutAfter = 1000; s.framing = Scripted::Framing::CloseDelimited; return s; }(), State::Failed},
        {"tampered", [&] { Scripted s; s.body = tampered; return s; }(), State::Failed},
        {"longer", [&] { Scripted s; s.body = installer + "more"; s.framing = Scripted::Framing::CloseDelimited; return s; }(), State::Failed},
        {"wrong length", [&] { Scripted s; s.announcedLength = installer.size() + 10; s.cutAfter = installer.size(); return s; }(), State::Failed},
        {"error status", [] { Scripted s; s.status = 404; s.body = "gone"; return s; }(), State::Failed},
    };
    for (const auto& c : cases) {
        Scripted answer = c.answer;
        // A null body stands for the real installer; the tampered, longer and error cases bring
        // their own.
        if (answer.body.isNull())
            answer.body = installer;
        // Serves one request: the retry after a failure gets the good file from SetUp, which is
        // why it can end in Downloaded.
        backend.script("GET", QStringLiteral("/files/setup.sh"), answer);
        auto flow = prepared();
        ASSERT_EQ(flow->state(), State::Ready) << c.what;
        download(*flow);
        EXPECT_EQ(flow->state(), c.end) << c.what;
        if (c.end == State::Failed) {
            // Also covers earlier rounds: the first three cases end with a kept file, which has to
            // be gone by now.
            EXPECT_TRUE(filesLeft().isEmpty()) << c.what;
            EXPECT_FALSE(flow->install().ok()) << c.what;
            // A failed download can be tried again.
            download(*flow);
            EXPECT_EQ(flow->state(), State::Downloaded) << c.what;
        }
    }
    EXPECT_TRUE(started.programs.isEmpty());
}

TEST_F(UpdateFlowTest, NoSignedManifestOfANewerVersionOffersNothing)
{
    support::SigningKey stranger;
    // The steps are stored as functions and run one per round, because each overwrites the same
    // manifest or signature on the backend.
    const struct {
        const char* what;
        std::function<void()> publishIt;
    } cases[] = {
        {"signed by another key", [&] {
             // Built from the same arguments as in publish(), so the foreign signature fits the
             // manifest served and only the key is wrong.
             const QByteArray m = support::manifestFor("1.0.6", backend.baseUrl() + "/files/setup.sh", installer);
             publish(QStringLiteral("1.0.6"), installer, stranger.sign(m));
         }},
        {"changed after signing", [&] {
             publish(QStringLiteral("1.0.6"), installer);
             // The signature still belongs to the 1.0.6 manifest.
             backend.setFile(manifestPath, support::manifestFor("1.0.7", backend.baseUrl() + "/files/setup.sh", installer));
         }},
        {"signature missing", [&] {
             publish(QStringLiteral("1.0.6"), installer);
             backend.setFile(manifestPath + ".sig", "");
         }},
        {"same version", [&] { publish(QStringLiteral("1.0.5"), installer); }},
        {"older version", [&] { publish(QStringLiteral("1.0.4"), installer); }},
    };
    for (const auto& c : cases) {
        c.publishIt();
        auto flow = prepared();
        EXPECT_EQ(flow->state(), State::NoUpdate) << c.what;
        flow->press();
        EXPECT_EQ(flow->state(), State::NoUpdate) << c.what;
    }
    EXPECT_TRUE(backend.requestsTo(QStringLiteral("/files/setup.sh")).isEmpty());

    // A manifest over plain HTTP to another host is refused even when signed.
    const QByteArray remote = support::manifestFor("1.0.6", "http://updates.example.com/setup.sh", installer);
    backend.setFile(manifestPath, remote);
    backend.setFile(manifestPath + ".sig", key.sign(remote));
    EXPECT_EQ(prepared()->state(), State::NoUpdate);
}

TEST_F(UpdateFlowTest, PressesDuringADownloadAndAReplacedFileChangeNothing)
{
    Scripted slow;
    slow.body = installer;
    // Keeps the download open long enough for the extra presses to land in it.
    slow.delayMs = 300;
    backend.script("GET", QStringLiteral("/files/setup.sh"), slow);
    auto flow = prepared();
    flow->press();
    ASSERT_EQ(flow->state(), State::Downloading);
    flow->press();
    flow->press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow->state() != State::Downloading; }, 10000));
    EXPECT_EQ(flow->state(), State::Downloaded);
    EXPECT_EQ(backend.requestsTo(QStringLiteral("/files/setup.sh")).size(), 1);

    // "Back" drops the file; the next press downloads again.
    const QString first = flow->downloadedFile();
    flow->back();
    EXPECT_EQ(flow->state(), State::Ready);
    EXPECT_FALSE(QFile::exists(first));
    download(*flow);
    ASSERT_EQ(flow->state(), State::Downloaded);

    // Swapped on disk after the check: it is not started.
    {
        // Opening for writing empties the file, and the block's end closes it, so the new content
        // is on disk before install() looks.
        QFile f(flow->downloadedFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho swapped\n");
    }
    EXPECT_FALSE(flow->install().ok());
    EXPECT_EQ(flow->state(), State::Failed);
    EXPECT_TRUE(started.programs.isEmpty());

    // A start the system refuses is reported and leaves the program running.
    launcher::setStarter(std::make_unique<RecordingStarter>(started, false));
    // Failed is not a dead end: the press inside download() fetches a fresh copy, so here only the
    // starter's refusal is left to fail install().
    download(*flow);
    EXPECT_FALSE(flow->install().ok());
    EXPECT_EQ(flow->state(), State::Failed);
}

TEST_F(UpdateFlowTest, TheDownloadedInstallerReallyStarts)
{
    const QString marker = dir.filePath(QStringLiteral("installer-ran"));
    // New content needs a new manifest, or the hash would not match. The quotes keep a marker path
    // with spaces in one piece.
    installer = "#!/bin/sh\necho ran > '" + marker.toUtf8() + "'\n";
    publish(QStringLiteral("1.0.6"), installer);
    backend.setFile(QStringLiteral("/files/setup.sh"), installer);
    launcher::setStarter(nullptr); // the process starter

    auto flow = prepared();
    download(*flow);
    ASSERT_EQ(flow->state(), State::Downloaded);
    ASSERT_TRUE(flow->install().ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));

    // Left for the next start, which clears it.
    EXPECT_FALSE(filesLeft().isEmpty());
    flow.reset();
    update::removeOldDownloads(root());
    EXPECT_TRUE(filesLeft().isEmpty());
}

} // namespace
