#pragma once
// The help and feedback popup of a user who has worked with the program for a month: where help
// is (the help, the FAQ, the tutorials, the forum) and how to send feedback. Its link targets are
// user settings (group "Settings"), so that they can point elsewhere without a new release; their
// defaults are pages of the maker's site (help/maker_site.h).

#include <QString>

#include <cstdint>

class QWidget;

namespace kelvora {

enum class HelpFeedbackLink { Faq, TutorialVideos, TutorialBook, UserForum, SupportEmail, HomePage };

// The setting's key ("FaqAddress", ...) and the target it names: the stored value, else the default.
QString helpFeedbackLinkKey(HelpFeedbackLink link);
QString helpFeedbackLinkTarget(HelpFeedbackLink link);

// Due a month (31 days) after the first set-up, and at every start while no first set-up is
// recorded (0), unless the user hid it.
bool helpAndFeedbackPopupDue(std::uint64_t firstSetupSecs, std::uint64_t nowSecs, bool hidden);

// The popup's rich text, its links made from the settings.
QString helpAndFeedbackMessage();

// Shows the popup over parent when it is due; a cleared "Keep showing" box hides it for good
// ("Special"/"EvaluationDialogHidden").
void showHelpAndFeedbackPopupIfDue(QWidget* parent);

} // namespace kelvora
