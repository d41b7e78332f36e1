// The maker's site is one address: the about box, the update check, the start screen's pages and
// the help and feedback popup's links all lie on it, on the default site and on another one that
// its setting names; nothing points to a host of its own.

#include "app/dlg_start.h"
#include "app/help_feedback_popup.h"
#include "foundation/settings/user_settings.h"
#include "help/dlg_about.h"
#include "help/maker_site.h"
#include "help/update_check.h"

#include "main_window_fixture.h"
#include "url_recorder.h"

#include <QDesktopServices>
#include <QLabel>
#include <QRegularExpression>
#include <QUrl>

namespace kelvora {
namespace {

using MakerSiteTest = test::AppContextFixture;

TEST_F(MakerSiteTest, EveryPageOfTheMakerLiesOnTheOneSiteItsSettingNames)
{
    const struct {
        const char* stored; // the setting; empty: none
        const char* site;
        const char* domain;
    } cases[] = {
        {"", "https://www.quillonworks.com", "quillonworks.com"},
        {"https://mirror.test/", "https://mirror.test", "mirror.test"},
        // Not a web address the browser and the check can take: the maker's own.
        {"ftp://mirror.test", "https://www.quillonworks.com", "quillonworks.com"},
    };
    test::UrlRecorder pages;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &pages, "open");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        UserSettings settings(QStringLiteral("Settings"));
        if (*c.stored)
            settings.setValue(makerSiteKey(), QString::fromLatin1(c.stored));
        else
            settings.remove(makerSiteKey());
        const QString site = QString::fromLatin1(c.site);
        const QString home = site + '/';
        QStringList addresses;

        DlgAbout about;
        const auto* web = about.findChild<QLabel*>(QStringLiteral("labelWeb"));
        ASSERT_NE(web, nullptr);
        const QRegularExpressionMatch href = QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(web->text());
        ASSERT_TRUE(href.hasMatch()) << web->text().toStdString();
        addresses << href.captured(1);
        addresses << UpdateCheck::defaultAddress();
        for (const HelpFeedbackLink link :
             {HelpFeedbackLink::Faq, HelpFeedbackLink::TutorialVideos, HelpFeedbackLink::TutorialBook,
              HelpFeedbackLink::UserForum, HelpFeedbackLink::HomePage})
            addresses << helpFeedbackLinkTarget(link);
        pages.urls.clear();
        for (const char* key : {"readTutorial", "viewTutorial", "userForum"}) {
            DlgStart start(nullptr);
            start.onLinkActivated(QString::fromLatin1(key));
        }
        ASSERT_EQ(pages.urls.size(), 3);
        addresses << pages.urls;
        for (const QString& address : addresses)
            EXPECT_TRUE(address == site || address.startsWith(home)) << address.toStdString();
        // The start screen and the popup lead to the same tutorial, video and forum pages.
        EXPECT_EQ(pages.urls, (QStringList{helpFeedbackLinkTarget(HelpFeedbackLink::TutorialBook),
                                           helpFeedbackLinkTarget(HelpFeedbackLink::TutorialVideos),
                                           helpFeedbackLinkTarget(HelpFeedbackLink::UserForum)}));
        EXPECT_EQ(helpFeedbackLinkTarget(HelpFeedbackLink::SupportEmail).toStdString(),
                  std::string("support@") + c.domain);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    UserSettings(QStringLiteral("Settings")).remove(makerSiteKey());
}

} // namespace
} // namespace kelvora
