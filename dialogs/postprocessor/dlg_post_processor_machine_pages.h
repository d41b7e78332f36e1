#pragma once
// The Laser page (laser mode commands and how the laser power is switched) and the Hot Wire
// page (hot-wire mode commands and the wire's axis letters of a G-code postprocessor).

#include "dialogs/postprocessor/dlg_post_processor_property_page.h"
#include "drivers/post_processor_settings.h"
#include "ui/toolkit/page_binding.h"

#include <string>

class CheckBox;
class QGroupBox;
class QLabel;
class RadioGroup;

namespace kelvora {

class DlgPostProcessorLaserPage : public DlgPostProcessorRecordPage<PostProcessorLaser> {
    Q_OBJECT

public:
    DlgPostProcessorLaserPage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    void setupControls() override;
    void loadData() override;
    bool checkValues(bool showMessages, bool onTabChange) override;
    void store(bool closing) override;
    void updateExample() override;

    bool isLaserUsed() const;
    // power -1: the maximum laser power of the project's machine when it has a laser and uses
    // this postprocessor, else 1000.
    std::string laserPowerExampleValue(int power) const;
    QLabel* exampleLabel() const { return m_example; }

private:
    void bindFields();

    CheckBox* m_use = nullptr;
    LineEditStdString* m_modeStart = nullptr;
    LineEditStdString* m_modeEnd = nullptr;
    CheckBox* m_skipToolChange = nullptr;
    RadioGroup* m_method = nullptr;
    LineEditStdString* m_onCommand = nullptr;
    LineEditStdString* m_offCommand = nullptr;
    LineEditInt* m_positions = nullptr;
    LineEditInt* m_decimals = nullptr;
    LineEditDouble* m_factor = nullptr;
    QWidget* m_bySpindlespeed = nullptr;
    QLabel* m_example = nullptr;
};

class DlgPostProcessorHotWirePage : public DlgPostProcessorRecordPage<PostProcessorHotWire> {
    Q_OBJECT

public:
    DlgPostProcessorHotWirePage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;
    void store(bool closing) override;
    void updateExample() override;

    bool isHotWireUsed() const;
    QGroupBox* axesGroup() const { return m_axes; }
    QLabel* exampleLabel() const { return m_example; }

public slots:
    void onCheckUse();
    void checkUseSlaves();

private:
    void bindFields();

    CheckBox* m_use = nullptr;
    LineEditStdString* m_modeStart = nullptr;
    LineEditStdString* m_modeEnd = nullptr;
    CheckBox* m_skipToolChange = nullptr;
    QGroupBox* m_axes = nullptr;
    LineEditStdString* m_zChar = nullptr;
    CheckBox* m_useSlaves = nullptr;
    LineEditStdString* m_xSlave = nullptr;
    LineEditStdString* m_zSlave = nullptr;
    QLabel* m_example = nullptr;
};

} // namespace kelvora
