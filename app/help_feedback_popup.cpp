/*
 * Shows a rich text message about help and feedback once a month has passed since the first
 * set-up, until the user clears its check box. showHelpAndFeedbackPopupIfDue gathers the hidden
 * flag, the set-up time and the clock, and leaves the decision to helpAndFeedbackPopupDue, which
 * reads no state itself. The text is joined from translated sentences holding [[...]]
 * placeholders, which withLinks swaps for HTML links. A link's target is the stored user setting,
 * or a default derived from the kLinks table.
 */
#include "app/help_feedback_popup.h"

#include "app/first_run.h"
#include "app/main_control_text.h"
#include "foundation/settings/user_settings.h"
#include "help/maker_site.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QDateTime>
#include <QUrl>

#include <array>

namespace kelvora {

namespace {

const char* const kHiddenKey = "EvaluationDialogHidden";
// 31 days are 2678400 seconds; the ull suffix keeps the product in the 64-bit unsigned type of the
// timestamps.
constexpr std::uint64_t kMonthSecs = 31ull * 24 * 3600;

struct LinkSetting {
    HelpFeedbackLink link;
    const char* key;
    const char* page; // on the maker's site; the support address's name at its domain
};

// The maker's pages: the start screen's tutorial, video and forum pages are the same ones.
constexpr std::array<LinkSetting, 6> kLinks{{
    {HelpFeedbackLink::Faq, "FaqAddress", "/support/faq.php"},
    {HelpFeedbackLink::TutorialVideos, "TutorialVideosAddress", "/support/videos.php"},
    {HelpFeedbackLink::TutorialBook, "TutorialBookAddress", "/download/manuals.php"},
    {HelpFeedbackLink::UserForum, "UserForumAddress", "/forum/forum.php"},
    {HelpFeedbackLink::SupportEmail, "SupportEmailAddress", "support"},
    {HelpFeedbackLink::HomePage, "HomePageAddress", ""},
}};

const LinkSetting& settingOf(HelpFeedbackLink link)
{
    for (const LinkSetting& setting : kLinks)
        if (setting.link == link)
            return setting;
    // Reached only for a link without a row in kLinks, which would then share the FAQ's key and
    // page; a new enumerator therefore needs its own row.
    return kLinks.front();
}

QString defaultTarget(HelpFeedbackLink link)
{
    // For the support address this is only the part before the @, so it is joined to the domain
    // and not made into a page address. The home page's row is empty and gives the bare site
    // address.
    const QString page = QString::fromLatin1(settingOf(link).page);
    if (link == HelpFeedbackLink::SupportEmail)
        return page + u'@' + makerSiteDomain();
    return page.isEmpty() ? makerSiteAddress() : makerSitePage(page);
}

// A stored target is the user's text: it goes into the markup escaped, so that a quote ends
// no attribute.
QString link(const QString& text, const QString& target)
{
    return ::Txt::getHtmlLink(text, target.toHtmlEscaped(), QStringLiteral("#0066cc"));
}

QString emailTarget()
{
    // The subject sits in the query of a mailto address, so it is percent-encoded: a space becomes
    // %20, and an & in a translation does not start a new field.
    const QString subject = QString::fromLatin1(QUrl::toPercentEncoding(MainControlText::tr("Feedback on Kelvora")));
    // One arg call with both values replaces the markers in a single pass, so a percent sign
    // inside a value is not taken for a marker.
    return QStringLiteral("mailto:%1?subject=%2").arg(helpFeedbackLinkTarget(HelpFeedbackLink::SupportEmail), subject);
}

QString withLinks(QString text)
{
    const struct {
        const char* placeholder;
        QString linked;
    } replacements[] = {
        {"[[FAQ]]", link(MainControlText::tr("FAQ"), helpFeedbackLinkTarget(HelpFeedbackLink::Faq))},
        {"[[TUTORIAL_VIDEOS]]",
         link(MainControlText::tr("Tutorial videos"), helpFeedbackLinkTarget(HelpFeedbackLink::TutorialVideos))},
        {"[[TUTORIAL_BOOK]]",
         link(MainControlText::tr("Tutorial book"), helpFeedbackLinkTarget(HelpFeedbackLink::TutorialBook))},
        {"[[KELVORA_USER_FORUM]]",
         link(MainControlText::tr("Kelvora user forum"), helpFeedbackLinkTarget(HelpFeedbackLink::UserForum))},
        {"[[EMAIL]]", link(MainControlText::tr("email"), emailTarget())},
        {"[[KELVORA_HOME_PAGE]]",
         link(MainControlText::tr("Kelvora home page"), helpFeedbackLinkTarget(HelpFeedbackLink::HomePage))},
    };
    // Every occurrence is replaced, so both [[EMAIL]] places in the message become links. A
    // placeholder that a translation lacks is passed over.
    for (const auto& r : replacements)
        text.replace(QLatin1String(r.placeholder), r.linked);
    return text;
}

} // namespace

QString helpFeedbackLinkKey(HelpFeedbackLink link)
{
    return QString::fromLatin1(settingOf(link).key);
}

QString helpFeedbackLinkTarget(HelpFeedbackLink link)
{
    // Trimmed before the test, so a stored value of blanks alone counts as unset and gives the
    // default.
    const QString stored =
        UserSettings(QStringLiteral("Settings")).value(helpFeedbackLinkKey(link)).toString().trimmed();
    return stored.isEmpty() ? defaultTarget(link) : stored;
}

bool helpAndFeedbackPopupDue(std::uint64_t firstSetupSecs, std::uint64_t nowSecs, bool hidden)
{
    // A set-up at 1000000 is due from 3678401 on, one second past the full month. Adding to the
    // set-up time, and not subtracting it from now, keeps a set-up date in the future from
    // wrapping round to a huge unsigned age.
    return !hidden && (firstSetupSecs == 0 || firstSetupSecs + kMonthSecs < nowSecs);
}

QString helpAndFeedbackMessage()
{
    const QString a = MainControlText::tr(
        "You now have worked with Kelvora for some time, perhaps you have questions. Have you already seen the "
        "various Help options?");
    const QString b = MainControlText::tr(
        "In case you have any problem with Kelvora please first check the (extensive) Kelvora Help and the [[FAQ]]. "
        "The [[TUTORIAL_VIDEOS]] and the [[TUTORIAL_BOOK]] also provide answers to many questions.");
    const QString c = MainControlText::tr(
        "When that does not work feel free to ask for support on the [[KELVORA_USER_FORUM]] or by sending us an "
        "[[EMAIL]].");
    const QString d = MainControlText::tr(
        "You are of course also welcome to [[EMAIL]] us when Kelvora works great for you. In that case we would be "
        "very happy when you could <b>write a review</b>! You can find a link to the Google page of Kelvora reviews "
        "on the [[KELVORA_HOME_PAGE]].");
    return Messenger::richText(withLinks(a + "<br><br>" + b + ' ' + c + "<br><br>" + d));
}

void showHelpAndFeedbackPopupIfDue(QWidget* parent)
{
    UserSpecialSettings special;
    const bool hidden = special.value(kHiddenKey, false).toBool();
    const auto now = static_cast<std::uint64_t>(QDateTime::currentSecsSinceEpoch());
    if (!helpAndFeedbackPopupDue(readFirstSetupDate(), now, hidden))
        return;
    bool keepShowing = true;
    Messenger::showTaskDialog(parent, keepShowing,
                              MainControlText::tr("Keep showing this message when starting Kelvora"),
                              {.text = helpAndFeedbackMessage(),
                               .caption = MainControlText::tr("Options for Help and for Feedback"),
                               .icon = QMessageBox::Information});
    // Stored only when the box was cleared; otherwise nothing is written and the next start checks
    // again.
    if (!keepShowing)
        special.setValue(kHiddenKey, true);
}

} // namespace kelvora
