// The help and feedback popup of the program's start, a month after the machine's first set-up:
// when it comes, where its links lead, and that a cleared "Keep showing" box ends it for good.

#include "program_scenario.h"

#include "app/help_feedback_popup.h"
#include "foundation/settings/user_settings.h"
#include "ui/toolkit/message_box_runner.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>

namespace kelvora::test {
namespace {

constexpr qint64 kDaySecs = 24 * 3600;
const QString kOpening = QStringLiteral("You now have worked with Kelvora for some time");

// The links of a rich text as a reader of the markup sees them: (text, target) in order.
QList<std::pair<QString, QString>> linksOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QList<std::pair<QString, QString>> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fragment = it.fragment(); fragment.charFormat().isAnchor())
                links.append({fragment.text(), fragment.charFormat().anchorHref()});
    return links;
}

class HelpFeedbackPopupScenarios : public ProgramScenario {
protected:
    void SetUp() override
    {
        m_firstSetup = SystemInitSettings().value("FirstSetupDate");
        ProgramScenario::SetUp();
    }
    void TearDown() override
    {
        ProgramScenario::TearDown();
        SystemInitSettings().setValue("FirstSetupDate", m_firstSetup);
        UserSpecialSettings().remove("EvaluationDialogHidden");
        UserSettings settings(QStringLiteral("Settings"));
        for (const HelpFeedbackLink link :
             {HelpFeedbackLink::Faq, HelpFeedbackLink::TutorialVideos, HelpFeedbackLink::TutorialBook,
              HelpFeedbackLink::UserForum, HelpFeedbackLink::SupportEmail, HelpFeedbackLink::HomePage})
            settings.remove(helpFeedbackLinkKey(link));
    }

    // The window again as at the next start, the machine set up that many days ago.
    void restartSetUpDaysAgo(qint64 days)
    {
        restartWithFirstSetup(QDateTime::currentSecsSinceEpoch() - days * kDaySecs);
    }
    // The same with the recorded first set-up time itself (0: none recorded).
    void restartWithFirstSetup(qint64 secs)
    {
        project().setUnmodified();
        ASSERT_TRUE(closeMainWindow());
        SystemInitSettings().setValue("FirstSetupDate", secs);
        openMainWindow();
    }

private:
    QVariant m_firstSetup;
};

// Thirty days after the set-up it does not come; after thirty-two it does, with its box kept
// checked again at the next start, and once the box is cleared never again.
TEST_F(HelpFeedbackPopupScenarios, AMonthAfterTheSetupItComesAtEachStartUntilItsBoxIsCleared)
{
    restartSetUpDaysAgo(30);
    EXPECT_TRUE(messages.requests.empty()) << messageTexts().join('|').toStdString();

    messages.expect(kOpening, QMessageBox::Ok, true);
    restartSetUpDaysAgo(32);
    ASSERT_EQ(messages.requests.size(), 1u);
    const MessageBoxRequest& popup = messages.requests[0];
    EXPECT_EQ(popup.caption, QStringLiteral("Kelvora - Options for Help and for Feedback"));
    EXPECT_EQ(popup.icon, QMessageBox::Information);
    EXPECT_EQ(popup.buttons, QMessageBox::Ok);
    EXPECT_EQ(popup.alwaysShowText, QStringLiteral("Keep showing this message when starting Kelvora"));
    EXPECT_TRUE(popup.alwaysShowChecked);
    EXPECT_FALSE(UserSpecialSettings().contains("EvaluationDialogHidden")) << "kept checked, nothing is written";

    // As the user sees it: rich text whose links open in the browser, the box checked.
    WidgetMessageBoxRunner::Built shown = WidgetMessageBoxRunner::build(nullptr, popup);
    auto* label = shown.box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_TRUE(label->openExternalLinks());
    ASSERT_NE(shown.alwaysShow, nullptr);
    EXPECT_TRUE(shown.alwaysShow->isChecked());

    messages.expect(kOpening, QMessageBox::Ok, false);
    restartSetUpDaysAgo(33);
    EXPECT_EQ(messages.requests.size(), 2u);
    EXPECT_TRUE(UserSpecialSettings().value("EvaluationDialogHidden").toBool());

    restartSetUpDaysAgo(34);
    EXPECT_EQ(messages.requests.size(), 2u) << "hidden for good: " << messageTexts().join('|').toStdString();
}

// Without a recorded first set-up (0) nothing says the month has not passed: it comes at every
// start until its box is cleared.
TEST_F(HelpFeedbackPopupScenarios, WithoutARecordedSetupItComesAtEachStartUntilItsBoxIsCleared)
{
    messages.expect(kOpening, QMessageBox::Ok, true);
    restartWithFirstSetup(0);
    messages.expect(kOpening, QMessageBox::Ok, false);
    restartWithFirstSetup(0);
    EXPECT_EQ(messages.requests.size(), 2u);
    EXPECT_TRUE(UserSpecialSettings().value("EvaluationDialogHidden").toBool());
    restartWithFirstSetup(0);
    EXPECT_EQ(messages.requests.size(), 2u) << "hidden for good: " << messageTexts().join('|').toStdString();
}

// Every link leads where its setting says, also a target with markup characters in it; the
// email links carry the feedback subject.
TEST_F(HelpFeedbackPopupScenarios, ItsLinksLeadWhereTheirSettingsSay)
{
    UserSettings settings(QStringLiteral("Settings"));
    settings.setValue(helpFeedbackLinkKey(HelpFeedbackLink::Faq), "https://help.test/faq?a=1&b=\"2\"<x>");
    settings.setValue(helpFeedbackLinkKey(HelpFeedbackLink::TutorialVideos), "https://help.test/videos");
    settings.setValue(helpFeedbackLinkKey(HelpFeedbackLink::TutorialBook), "https://help.test/book.pdf");
    settings.setValue(helpFeedbackLinkKey(HelpFeedbackLink::UserForum), "https://forum.test/");
    settings.setValue(helpFeedbackLinkKey(HelpFeedbackLink::SupportEmail), "desk@help.test");
    settings.setValue(helpFeedbackLinkKey(HelpFeedbackLink::HomePage), "https://home.test/");
    settings.sync();

    messages.expect(kOpening, QMessageBox::Ok, true);
    restartSetUpDaysAgo(40);
    ASSERT_EQ(messages.requests.size(), 1u);
    const QString email = QStringLiteral("mailto:desk@help.test?subject=Feedback%20on%20Kelvora");
    const QList<std::pair<QString, QString>> expected{
        {"FAQ", "https://help.test/faq?a=1&b=\"2\"<x>"},
        {"Tutorial videos", "https://help.test/videos"},
        {"Tutorial book", "https://help.test/book.pdf"},
        {"Kelvora user forum", "https://forum.test/"},
        {"email", email},
        {"email", email},
        {"Kelvora home page", "https://home.test/"},
    };
    EXPECT_EQ(linksOf(messages.requests[0].text), expected) << messages.requests[0].text.toStdString();
}

} // namespace
} // namespace kelvora::test
