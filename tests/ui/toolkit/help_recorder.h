#pragma once
// A fake help viewer: records every topic and anchor asked for while it lives.

#include "ui/toolkit/help_viewer.h"

#include <QString>

#include <utility>
#include <vector>

namespace kelvora::test {

class HelpRecorder {
public:
    HelpRecorder()
    {
        m_previous = setHelpViewer([this](QWidget*, const QString& topic, const QString& anchor) {
            requests.emplace_back(topic, anchor);
        });
    }
    ~HelpRecorder() { setHelpViewer(std::move(m_previous)); }
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;

    std::vector<std::pair<QString, QString>> requests;

private:
    HelpViewer m_previous;
};

} // namespace kelvora::test
