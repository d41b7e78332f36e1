#include "ui/toolkit/help_viewer.h"

#include <utility>

namespace {

HelpViewer& viewer()
{
    static HelpViewer v;
    return v;
}

} // namespace

HelpViewer setHelpViewer(HelpViewer v)
{
    return std::exchange(viewer(), std::move(v));
}

void showHelp(QWidget* parent, const QString& topic)
{
    if (!viewer())
        return;
    const qsizetype hash = topic.indexOf(u'#');
    if (hash < 0)
        viewer()(parent, topic, QString());
    else
        viewer()(parent, topic.left(hash), topic.mid(hash + 1));
}
