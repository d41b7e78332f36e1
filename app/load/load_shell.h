#pragma once
// What the load and save controls take from the running program: the main window as the
// parent of their boxes and the switches that silence the data-file questions. Without the
// application object (tests, tools) there is no window and nothing is silenced.

class QWidget;

namespace kelvora {

QWidget* loadMainWindow();
bool loadDialogsDisabled();
// False while nobody can answer a question: a batch output or suppressed user interaction.
bool loadQuestionsAllowed();

} // namespace kelvora
