#pragma once
// The postprocessor dialog: eleven pages over one postprocessor, edited in place when the
// dialog applies. At most one of the two rotary feed rate pages is a tab, chosen by the rotary
// method of the Feedrate page; all pages live as long as the dialog, since they read each other.

#include "drivers/post_processor_settings.h"
#include "ui/toolkit/dlg_property_page.h"

#include <array>
#include <string>

namespace kelvora {

class PostProcessor;
class DlgPostProcessorAngularFeedratePage;
class DlgPostProcessorFeedratePage;
class DlgPostProcessorGeneralPage;
class DlgPostProcessorHotWirePage;
class DlgPostProcessorInverseTimeFeedratePage;
class DlgPostProcessorLaserPage;
class DlgPostProcessorMovementPage;
class DlgPostProcessorRapidPage;
class DlgPostProcessorSpindlespeedPage;
class DlgPostProcessorStartEndPage;
class DlgPostProcessorToolchangePage;

class DlgPostProcessor : public DlgPropertyPageTabs {
    Q_OBJECT

public:
    // postProcessor and fileTitle are not owned. A new postprocessor's file title can be edited
    // and is written back into fileTitle; an existing one's is shown only.
    DlgPostProcessor(QWidget* parent, PostProcessor* postProcessor, bool isNew, std::string* fileTitle);

    void createPages() override;
    // Tabs 0 to 4, the rotary page of method 1 or 2 (none for another), then 7 to 10;
    // currentPage, when given, stays the current tab.
    void arrangePages(RotaryFeedMethod rotaryMethod, DlgPropertyPage* currentPage);

    DlgPostProcessorGeneralPage* generalPage() const { return m_general; }
    DlgPostProcessorStartEndPage* startEndPage() const { return m_startEnd; }
    DlgPostProcessorMovementPage* movementPage() const { return m_movement; }
    DlgPostProcessorRapidPage* rapidPage() const { return m_rapid; }
    DlgPostProcessorFeedratePage* feedratePage() const { return m_feedrate; }
    DlgPostProcessorInverseTimeFeedratePage* inverseTimeFeedratePage() const { return m_inverseTime; }
    DlgPostProcessorAngularFeedratePage* angularFeedratePage() const { return m_angular; }
    DlgPostProcessorSpindlespeedPage* spindlespeedPage() const { return m_spindlespeed; }
    DlgPostProcessorToolchangePage* toolchangePage() const { return m_toolchange; }
    DlgPostProcessorLaserPage* laserPage() const { return m_laser; }
    DlgPostProcessorHotWirePage* hotWirePage() const { return m_hotWire; }
    PostProcessor* postProcessor() const { return m_postProcessor; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitPageSizes();
    std::array<DlgPropertyPage*, 11> allPages() const;

    PostProcessor* m_postProcessor;
    std::string* m_fileTitle;
    bool m_isNew;
    DlgPostProcessorGeneralPage* m_general = nullptr;
    DlgPostProcessorStartEndPage* m_startEnd = nullptr;
    DlgPostProcessorMovementPage* m_movement = nullptr;
    DlgPostProcessorRapidPage* m_rapid = nullptr;
    DlgPostProcessorFeedratePage* m_feedrate = nullptr;
    DlgPostProcessorInverseTimeFeedratePage* m_inverseTime = nullptr;
    DlgPostProcessorAngularFeedratePage* m_angular = nullptr;
    DlgPostProcessorSpindlespeedPage* m_spindlespeed = nullptr;
    DlgPostProcessorToolchangePage* m_toolchange = nullptr;
    DlgPostProcessorLaserPage* m_laser = nullptr;
    DlgPostProcessorHotWirePage* m_hotWire = nullptr;
};

} // namespace kelvora
