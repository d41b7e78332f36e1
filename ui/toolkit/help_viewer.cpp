#include "ui/toolkit/help_viewer.h"

#include "foundation/core/hook_slot.h"

namespace {

kelvora::HookSlot<HelpViewer> viewer("setHelpViewer");

} // namespace

HelpViewer setHelpViewer(HelpViewer v)
{
    return viewer.exchange(std::move(v));
}

void showHelp(QWidget* parent, const QString& topic)
{
    if (!viewer)
        return;
    const qsizetype hash = topic.indexOf(u'#');
    if (hash < 0)
        viewer.get()(parent, topic, QString());
    else
        viewer.get()(parent, topic.left(hash), topic.mid(hash + 1));
}
