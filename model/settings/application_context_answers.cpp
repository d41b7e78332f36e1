// The application context's answers to the questions of parts and operations.

#include "model/settings/application_context.h"

#include "drivers/milling_machine.h"
#include "model/settings/default_project.h"

namespace kelvora {

bool ApplicationContext::answerInchUnits() const
{
    return m_preferences.isInch();
}

bool ApplicationContext::answerSimulationDrawMode() const
{
    return m_preferences.simulationDrawMode();
}

FeedDisplayUnits ApplicationContext::answerFeedUnits() const
{
    return {m_preferences.feedrateUsePostProc(), m_preferences.feedrateDistUnit(), m_preferences.feedrateTimeUnit()};
}

Cutter* ApplicationContext::answerDefaultCutter(bool flat)
{
    // The preferred unit is read at each call, so the cutter returned can differ after the user
    // switches between inch and metric.
    return flat ? m_cutterLibrary.getDefaultFlatCutter(m_preferences.isInch())
                : m_cutterLibrary.getDefaultBallCutter(m_preferences.isInch());
}

Cutter* ApplicationContext::answerDefaultCutterOfUnit(bool flat, bool inch)
{
    return m_cutterLibrary.getDefaultCutter(flat, inch);
}

MillingMachine* ApplicationContext::answerFirstMillingMachine()
{
    // dynamic_cast passes a null from first() on as null and also gives null for an entry that is
    // no MillingMachine, so callers must test the result.
    return dynamic_cast<MillingMachine*>(m_machineLibrary.first());
}

const GeometryBuilder* ApplicationContext::answerTabShape(const std::string& shapeName) const
{
    // The pointer leads into the m_shapes cache, which keeps ownership; an unknown name gives
    // null.
    return cachedGeometry(shapeName);
}

Part* ApplicationContext::answerTemplatePart()
{
    DefaultProject* holder = defaultProject();
    return holder ? holder->defaultPart() : nullptr;
}

} // namespace kelvora
