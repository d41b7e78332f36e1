#pragma once
// The toolkit's way to open a help page. The application installs its viewer (the help
// assistant) at start-up; tests install a fake that records what was asked for. Without a
// viewer a request is dropped.

#include <QString>

#include <functional>

class QWidget;

// topic: the page ("hidd_….htm"); anchor: the part after "#", empty when none. parent: the
// window to report problems over, null for the active window.
using HelpViewer = std::function<void(QWidget* parent, const QString& topic, const QString& anchor)>;

// Replaces the viewer; an empty one drops requests. Returns the previous viewer.
HelpViewer setHelpViewer(HelpViewer viewer);
// Splits "page.htm#anchor" and hands both to the viewer. An empty topic is passed on unchanged.
void showHelp(QWidget* parent, const QString& topic);
