#pragma once
// The feed rate pages: the Feedrate page (its command, number format, units and the rotary
// method that chooses the dialog's rotary tab) and the two rotary pages, inverse time and
// angular feed rate.

#include "dialogs/postprocessor/dlg_post_processor_property_page.h"
#include "dialogs/postprocessor/post_processor_page_widgets.h"
#include "drivers/post_processor_settings.h"
#include "ui/toolkit/page_binding.h"

#include <string>

class ButtonGroup;
class QAbstractButton;
class CheckBox;
class ComboBoxWithIDs;
class QLabel;
class RadioGroup;

namespace kelvora {

class DlgPostProcessorFeedratePage : public DlgPostProcessorRecordPage<PostProcessorFeedrate> {
    Q_OBJECT

public:
    DlgPostProcessorFeedratePage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void store(bool closing) override;
    void updateExample() override;

    // The example operation's feed rate in the page's units, times its factor, in its format.
    std::string feedrateText() const;
    // The same feed rate as the stored postprocessor shows it.
    std::string feedrateDisplayText() const;
    std::string feedrateExample() const;
    // 0 while neither rotary box is ticked.
    RotaryFeedMethod rotaryMethod() const;
    QLabel* exampleLabel() const { return m_example; }

public slots:
    void onCheckUseRotaryFeedrate(int id);

private:
    void bindFields(QAbstractButton* inverse, QAbstractButton* angular);

    CheckBox* m_use = nullptr;
    CheckBox* m_onlyIfChanged = nullptr;
    NumberCommandControls m_number;
    RadioGroup* m_placement = nullptr;
    ComboBoxWithIDs* m_distanceUnit = nullptr;
    ComboBoxWithIDs* m_timeUnit = nullptr;
    ButtonGroup* m_rotary = nullptr;
    QLabel* m_example = nullptr;
};

class DlgPostProcessorInverseTimeFeedratePage : public DlgPostProcessorRecordPage<PostProcessorInverseTimeFeedrate> {
    Q_OBJECT

public:
    DlgPostProcessorInverseTimeFeedratePage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    void setupControls() override;
    void loadData() override;
    void store(bool closing) override;
    void updateExample() override;
    // The value for a movement time of one time unit.
    std::string valueExample() const;
    QLabel* exampleLabel() const { return m_example; }

private:
    void bindFields();

    LineEditStdString* m_onCommand = nullptr;
    LineEditStdString* m_offCommand = nullptr;
    NumberCommandControls m_number;
    RadioGroup* m_placement = nullptr;
    ComboBoxWithIDs* m_timeUnit = nullptr;
    QLabel* m_example = nullptr;
};

class DlgPostProcessorAngularFeedratePage : public DlgPostProcessorRecordPage<PostProcessorAngularFeedrate> {
    Q_OBJECT

public:
    DlgPostProcessorAngularFeedratePage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    void setupControls() override;
    void loadData() override;
    void store(bool closing) override;
    void updateExample() override;
    // One angle unit per time unit, times the factor.
    std::string valueText() const;
    QLabel* exampleLabel() const { return m_example; }

private:
    void bindFields();

    NumberCommandControls m_number;
    RadioGroup* m_placement = nullptr;
    ComboBoxWithIDs* m_angleUnit = nullptr;
    ComboBoxWithIDs* m_timeUnit = nullptr;
    QLabel* m_example = nullptr;
};

} // namespace kelvora
