#pragma once
// A fake help viewer: records every topic and anchor asked for while it lives; the shell's other
// calls go to the shell installed before.

#include "fake_app_shell.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kelvora::test {

class HelpRecorder final : public ScopedAppShell {
public:
    void showHelp(QWidget* parent, const QString& topic, const QString& anchor) override
    {
        requests.emplace_back(topic, anchor);
        parents.push_back(parent);
    }
    // Each request as "page.htm#anchor", or the page alone.
    QStringList pages() const
    {
        QStringList all;
        for (const auto& [topic, anchor] : requests)
            all << (anchor.isEmpty() ? topic : topic + u'#' + anchor);
        return all;
    }

    std::vector<std::pair<QString, QString>> requests;
    std::vector<QWidget*> parents;
};

} // namespace kelvora::test
