#pragma once
// What the load control tests share: the project file fixture's context, data folder and
// drivers, a scripted message runner, graphics hooks without a card, the file dialog driver, and a missing-driver
// dialog that records what it is asked (with how many boxes had been shown by then).

#include "app/load/missing_tool_replacement.h"
#include "geometry/geometry_fakes.h"
#include "projectfile/project_file_fixture.h"
#include "ui/toolkit/file_dialog_driver.h"
#include "ui/toolkit/scripted_message_runner.h"

#include "foundation/preferences/preferences.h"
#include "foundation/settings/user_settings.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {

class RecordingMissingToolDialog final : public IMissingToolDialog {
public:
    RecordingMissingToolDialog(std::vector<std::string>& log, const ScriptedMessageRunner& messages, int skipAllAfter)
        : m_log(log), m_messages(messages), m_skipAllAfter(skipAllAfter)
    {
    }
    bool askReplacement(const std::string& missingName, OperationBase* operation) override
    {
        m_log.push_back("after " + std::to_string(m_messages.requests.size()) + " boxes: " + missingName
                        + (operation ? " (operation)" : ""));
        ++m_asked;
        return false;
    }
    bool isSkipAll() const override { return m_skipAllAfter > 0 && m_asked >= m_skipAllAfter; }

private:
    std::vector<std::string>& m_log;
    const ScriptedMessageRunner& m_messages;
    int m_skipAllAfter;
    int m_asked = 0;
};

class LoadControlFixture : public ProjectFileFixture {
protected:
    void SetUp() override
    {
        ProjectFileFixture::SetUp();
        UserPreferences().setValue("Advanced/UserInterface/UseNativeFileDialog", false);
        setMissingToolDialogFactory([this](Library_ToolBase&, KvProject&, QWidget*) {
            return std::make_unique<RecordingMissingToolDialog>(replacements, messages, skipAllAfter);
        });
    }
    void TearDown() override
    {
        setMissingToolDialogFactory({});
        ProjectFileFixture::TearDown();
    }

    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const MessageBoxRequest& request : messages.requests)
            out.push_back(request.text);
        return out;
    }

    ScriptedMessageRunner messages;
    FakeGraphicsHooks graphics; // bitmaps upload their texture while loading
    std::vector<std::string> replacements;
    int skipAllAfter = 0; // 0: never skip all
};

} // namespace kelvora::test
