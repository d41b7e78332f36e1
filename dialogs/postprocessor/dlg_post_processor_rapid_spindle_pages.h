#pragma once
// The Rapid page (own rapid command, or feed moves at the machine's maximum feed rate) and the
// Spindlespeed page, whose number format every example of the dialog uses for the speed.

#include "dialogs/postprocessor/dlg_post_processor_property_page.h"
#include "dialogs/postprocessor/post_processor_page_widgets.h"
#include "drivers/post_processor_settings.h"
#include "ui/toolkit/page_binding.h"

#include <string>

class CheckBox;
class QLabel;
class RadioGroup;

namespace kelvora {

class DlgPostProcessorRapidPage : public DlgPostProcessorRecordPage<PostProcessorRapidMovement> {
    Q_OBJECT

public:
    DlgPostProcessorRapidPage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    void setupControls() override;
    void loadData() override;
    void store(bool closing) override;
    void updateExample() override;
    QLabel* exampleLabel() const { return m_example; }

private:
    void bindFields();

    RadioGroup* m_method = nullptr;
    LineEditStdString* m_command = nullptr;
    CheckBox* m_onlyForFirst = nullptr;
    QLabel* m_example = nullptr;
};

class DlgPostProcessorSpindlespeedPage : public DlgPostProcessorRecordPage<PostProcessorSpindlespeed> {
    Q_OBJECT

public:
    DlgPostProcessorSpindlespeedPage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    void setupControls() override;
    void loadData() override;
    void store(bool closing) override;
    void updateExample() override;

    // speed -1 takes the example operation's spindle speed.
    std::string spindlespeedExampleValue(int speed) const;
    std::string spindlespeedExample(int speed) const;
    bool isUsed() const;
    QLabel* exampleLabel() const { return m_example; }

private:
    void bindFields();

    CheckBox* m_use = nullptr;
    NumberCommandControls m_number;
    RadioGroup* m_placement = nullptr;
    CheckBox* m_dynamicControl = nullptr;
    QLabel* m_example = nullptr;
};

} // namespace kelvora
