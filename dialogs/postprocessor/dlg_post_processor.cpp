/*
 * Builds the postprocessor dialog's pages once and afterwards changes only which of them are tabs.
 * allPages fixes the order; arrangePages rebuilds the tab row from it and leaves out a rotary page
 * that does not match the given method. At start-up the method comes from the stored
 * postprocessor, later from the Feedrate page, which calls arrangePages when a rotary box changes.
 * A page left out of the row stays alive, and its edits with it.
 */
#include "dialogs/postprocessor/dlg_post_processor.h"

#include "dialogs/postprocessor/dlg_post_processor_feedrate_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_general_page.h"
#include "dialogs/postprocessor/dlg_post_processor_machine_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_movement_page.h"
#include "dialogs/postprocessor/dlg_post_processor_program_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_rapid_spindle_pages.h"
#include "drivers/post_processor.h"
#include "ui/toolkit/stacked_widget.h"

#include <QShowEvent>

namespace kelvora {

// createPages is virtual, but called from a constructor it runs this class's version. The
// initialiser list has set m_postProcessor, m_isNew and m_fileTitle by then, and the pages need
// them.
DlgPostProcessor::DlgPostProcessor(QWidget* parent, PostProcessor* postProcessor, bool isNew, std::string* fileTitle)
    : DlgPropertyPageTabs(parent, false, true), m_postProcessor(postProcessor), m_fileTitle(fileTitle), m_isNew(isNew)
{
    setObjectName(QStringLiteral("DlgPostProcessor"));
    setWindowTitle(QStringLiteral("PostProcessor"));
    setHelpTopic(QStringLiteral("hidd_postprocessor.htm"));
    createPages();
}

std::array<DlgPropertyPage*, 11> DlgPostProcessor::allPages() const
{
    return {m_general, m_startEnd,     m_movement,   m_rapid, m_feedrate, m_inverseTime,
            m_angular, m_spindlespeed, m_toolchange, m_laser, m_hotWire};
}

void DlgPostProcessor::createPages()
{
    // Built in tab order: a page may read the pages built before it while it loads.
    m_general = new DlgPostProcessorGeneralPage(this, m_postProcessor, m_isNew, m_fileTitle);
    m_startEnd = new DlgPostProcessorStartEndPage(this, m_postProcessor);
    m_movement = new DlgPostProcessorMovementPage(this, m_postProcessor);
    m_rapid = new DlgPostProcessorRapidPage(this, m_postProcessor);
    m_feedrate = new DlgPostProcessorFeedratePage(this, m_postProcessor);
    m_inverseTime = new DlgPostProcessorInverseTimeFeedratePage(this, m_postProcessor);
    m_angular = new DlgPostProcessorAngularFeedratePage(this, m_postProcessor);
    m_spindlespeed = new DlgPostProcessorSpindlespeedPage(this, m_postProcessor);
    m_toolchange = new DlgPostProcessorToolchangePage(this, m_postProcessor);
    m_laser = new DlgPostProcessorLaserPage(this, m_postProcessor);
    m_hotWire = new DlgPostProcessorHotWirePage(this, m_postProcessor);
    fitPageSizes();
    arrangePages(m_postProcessor->rotaryMethod(), nullptr);
    updatePages();
}

void DlgPostProcessor::fitPageSizes()
{
    // Even a rotary page that will get no tab passes through the row once, so it counts in the
    // fitting too.
    for (DlgPropertyPage* page : allPages()) {
        addPage(page, true);
        removePage(page);
    }
}

void DlgPostProcessor::arrangePages(RotaryFeedMethod rotaryMethod, DlgPropertyPage* currentPage)
{
    // The tab row is rebuilt silently: a switch seen by the dialog would check the page
    // being left, which here is the page that stays.
    const QSignalBlocker blocker(tabs());
    clearPages();
    for (DlgPropertyPage* page : allPages()) {
        // Inverse time leaves ten tabs, without m_angular; None drops both rotary pages and leaves
        // nine.
        if (page == m_inverseTime && rotaryMethod != RotaryFeedMethod::InverseTime)
            continue;
        if (page == m_angular && rotaryMethod != RotaryFeedMethod::Angular)
            continue;
        addPage(page);
    }
    if (currentPage) {
        tabs()->setCurrentWidget(currentPage);
        setCurrentPage(currentPage);
    } else {
        tabs()->setCurrentIndex(currentIndex());
    }
}

// Qt sends this event at each showing, so a dialog shown again is centred again.
void DlgPostProcessor::showEvent(QShowEvent* event)
{
    centreOnScreen();
    DlgPropertyPageTabs::showEvent(event);
}

} // namespace kelvora
