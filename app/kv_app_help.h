#pragma once
// The application's side of the help viewer: what the user is told when a help page cannot be
// shown (KvApp::showHelp, in kv_app_help.cpp, reports it).

#include "help/help_assistant.h"

#include <QString>

namespace kelvora {

// The critical message for result, empty for a page that was shown: the missing collection or
// help file by its path, or the viewer program that did not start.
QString helpProblemText(HelpPageResult result, const HelpFiles& files, const QString& viewerProgram);

} // namespace kelvora
