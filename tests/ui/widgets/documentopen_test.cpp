// A document or page that nothing on the system can show: with a stand-in
// launcher that opens no file and no web page, the clients hub's debts
// document is still written and the red bar says where it is, and the home
// drawer's help entry says which page it could not open.
#include "base/bidi.h"
#include "base/texts/s.h"
#include "documents/engine/output.h"
#include "platform/urllauncher.h"
#include "support/screentest.h"
#include "ui/clients/cleint.h"
#include "ui/home/homedrawer.h"
#include "ui/home/homeentries.h"
#include "ui/widgets/hubtile.h"

#include <QDir>
#include <QFileInfo>

namespace {

class DocumentOpenTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        m_launcher = new urllauncher::RecordingLauncher({});
        m_before = urllauncher::setLauncher(std::unique_ptr<urllauncher::Launcher>(m_launcher));
    }

    void TearDown() override
    {
        urllauncher::setLauncher(std::move(m_before));
        ScreenTest::TearDown();
    }

    urllauncher::RecordingLauncher* m_launcher = nullptr;
    std::unique_ptr<urllauncher::Launcher> m_before;
};

TEST_F(DocumentOpenTest, ADocumentNothingCanShowIsToldInTheRedBarWithItsPlace)
{
    auto* hub = open<Cleint>(ScreenId::Cleint);
    ASSERT_NE(hub, nullptr);
    // The debts of the clients, as a document.
    pressKey(hub->tile(4), Qt::Key_Return);

    const QString path = doc::output::documentsPath(QStringLiteral("1.pdf"));
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(m_launcher->launched().size(), 1);
    EXPECT_EQ(m_launcher->launched().first().toLocalFile(), path);
    EXPECT_EQ(snackbarText(), S::documentNotOpened().arg(bidi::ltr(QDir::toNativeSeparators(path))));
}

TEST_F(DocumentOpenTest, AHelpPageNoBrowserOpensIsToldInTheRedBar)
{
    pos::islogin = 1;
    auto* home = open<ModernHomeScreen>(ScreenId::ModernHomeScreen);
    ASSERT_NE(home, nullptr);
    int help = -1;
    for (int i = 0; i < homeentries::drawerEntries().size(); ++i) {
        if (homeentries::drawerEntries().at(i).action == homeentries::Action::Help)
            help = i;
    }
    ASSERT_GE(help, 0);
    home->openDrawer();
    press(home->drawer()->entryButton(help));

    ASSERT_EQ(m_launcher->launched().size(), 1);
    const QString page = m_launcher->launched().first().toString();
    EXPECT_TRUE(page.endsWith(QStringLiteral("/en/downloads/windows"))) << page.toStdString();
    EXPECT_EQ(snackbarText(), S::helpPageNotOpened().arg(bidi::ltr(page)));
}

} // namespace
