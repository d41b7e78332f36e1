#pragma once
// The Start/End page (the lines around every NC program, with an example of them filled from
// the current project) and the Tool Change page (change commands, pause command or a new
// program).

#include "dialogs/postprocessor/dlg_post_processor_property_page.h"
#include "drivers/post_processor_settings.h"
#include "ui/toolkit/page_binding.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

class CheckBox;
class NCCodeTextEditStdString;
class QLabel;
class QPushButton;
class RadioGroup;

namespace kelvora {

// The Start/End page's two lists of lines.
struct PostProcessorStartEndLines {
    std::vector<std::string> start;
    std::vector<std::string> end;
};

class DlgPostProcessorStartEndPage : public DlgPostProcessorRecordPage<PostProcessorStartEndLines> {
    Q_OBJECT

public:
    DlgPostProcessorStartEndPage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void store(bool closing) override;

    int endCommandLineCount() const;
    NCCodeTextEditStdString* startCommands() const { return m_start; }
    NCCodeTextEditStdString* endCommands() const { return m_end; }
    QPushButton* showExampleButton() const { return m_button; }

public slots:
    void showExample(bool show);

private:
    void bindFields();

    NCCodeTextEditStdString* m_start = nullptr;
    NCCodeTextEditStdString* m_end = nullptr;
    QPushButton* m_button = nullptr;
    QString m_showCaption;
};

class DlgPostProcessorToolchangePage : public DlgPostProcessorRecordPage<PostProcessorToolChange> {
    Q_OBJECT

public:
    DlgPostProcessorToolchangePage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    void setupControls() override;
    void loadData() override;
    bool checkValues(bool showMessages, bool onTabChange) override;
    void store(bool closing) override;
    void updateExample() override;
    QLabel* exampleLabel() const { return m_example; }

private:
    void bindFields();

    std::string lineExample(int line) const;

    RadioGroup* m_method = nullptr;
    std::array<LineEditStdString*, 3> m_start{};
    std::array<CheckBox*, 3> m_toolNumber{};
    std::array<LineEditStdString*, 3> m_end{};
    CheckBox* m_useLine2 = nullptr;
    CheckBox* m_useLine3 = nullptr;
    LineEditStdString* m_pause = nullptr;
    QLabel* m_example = nullptr;
};

} // namespace kelvora
