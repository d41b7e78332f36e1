#pragma once
// Automation of a whole program run for the program's own end-to-end tests. Only this file
// reads its environment variables; without them nothing here is active.
//
//   KELVORA_TEST_HOOK=<log file>   answers every message box, start-up question and the
//                                  initial settings dialog in place of a person, and appends
//                                  one line per request to the log:
//                                  "<kind>\t<caption>\t<text>" (kind box, question or
//                                  initial-settings; line breaks in the text written as \n).
//   KELVORA_TEST_ANSWERS=a;b;...   the answers, used in order: yes, no, ok, cancel. When they
//                                  are used up a box gets its default button (else its first
//                                  one) and a question yes.
//   KELVORA_TEST_SCREENSHOT=<png>  the main window's picture, taken before it is closed.
//
// With the hook active the main window is closed one second after it was first shown, and
// its title is logged ("window\t<title>"), before it each of the application's hook slots
// ("hook\t<setter>\tinstalled" or "missing") and each layer's shell interface with the
// window's view shell ("shell\t<interface>\t..."); the splash does not hold the start for its minimum time.

class QString;
class QWidget;

namespace kelvora::startup_test_hook {

// Reads the environment and installs the answering seams; true when the hook is active.
bool installFromEnvironment();
bool isActive();
// Closes the window (after logging and the screenshot) a second after its first show.
void closeAfterFirstShow(QWidget* window);
// Appends a line to the log; nothing when the hook is not active.
void log(const char* kind, const QString& caption, const QString& text);

} // namespace kelvora::startup_test_hook
