#pragma once
// The toolkit's way to open a help page: the application shell's viewer (the help assistant;
// ui/toolkit/i_app_shell.h). Without the shell a request is dropped.

#include <QString>

class QWidget;

// Splits "page.htm#anchor" and hands both to the shell. An empty topic is passed on unchanged.
// parent: the window to report problems over, null for the active window.
void showHelp(QWidget* parent, const QString& topic);
