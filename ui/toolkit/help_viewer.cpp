/*
 * Cuts the topic at its first '#', so a later one stays in the anchor, and "page.htm#" gives an
 * empty anchor.
 */
#include "ui/toolkit/help_viewer.h"

#include "ui/toolkit/i_app_shell.h"

void showHelp(QWidget* parent, const QString& topic)
{
    kelvora::IAppShell* shell = kelvora::appShell();
    if (!shell)
        return;
    const qsizetype hash = topic.indexOf(u'#');
    if (hash < 0)
        shell->showHelp(parent, topic, QString());
    else
        shell->showHelp(parent, topic.left(hash), topic.mid(hash + 1));
}
