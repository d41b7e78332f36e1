#include "app/simulation_toolpaths.h"

#include "app/calc_control_text.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/part/drawing_scene.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/messenger.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kelvora {

namespace {

// GUI thread only, like the views' calculation it answers for.
bool agreed = false;

struct PartToolpaths {
    Part* part = nullptr;
    std::vector<OperationBase*> missing; // chosen, shown in a simulating view, no toolpath
};

bool contains(const std::vector<OperationBase*>& list, const OperationBase* operation)
{
    return std::find(list.begin(), list.end(), operation) != list.end();
}

// The shown operations of a part's simulating views that the simulation takes in without a toolpath.
PartToolpaths missingToolpaths(Part& part)
{
    PartToolpaths found{&part, {}};
    if (!part.needsUpdate())
        return found;
    for (int v = 0; v < part.numberOfViews(); ++v) {
        const Drawing_Scene* scene = part.scene(v);
        if (!scene || !scene->isSimulationVisible())
            continue;
        const std::vector<OperationBase*> shown = part.operationsShownInView(v);
        for (OperationBase* operation : part.simulatedOperations())
            if (!operation->isToolpathCalculated(false) && contains(shown, operation)
                && !contains(found.missing, operation))
                found.missing.push_back(operation);
    }
    return found;
}

bool anySimulationShown(const Part& part)
{
    for (int v = 0; v < part.numberOfViews(); ++v)
        if (const Drawing_Scene* scene = part.scene(v); scene && scene->isSimulationVisible())
            return true;
    return false;
}

} // namespace

SimulationToolpathsAgreed::SimulationToolpathsAgreed() : m_before(std::exchange(agreed, true)) {}

SimulationToolpathsAgreed::~SimulationToolpathsAgreed()
{
    agreed = m_before;
}

void settleSimulationToolpaths(KvProject& project, QWidget* parent)
{
    std::vector<PartToolpaths> parts;
    QStringList names;
    for (Part* part : project.parts()) {
        if (!anySimulationShown(*part) || !part->needsUpdate())
            continue;
        PartToolpaths found = missingToolpaths(*part);
        for (const OperationBase* operation : found.missing)
            names << QStringLiteral("%1 -> %2")
                         .arg(QString::fromStdString(part->name()), QString::fromStdString(operation->name()));
        parts.push_back(std::move(found));
    }
    bool calculate = agreed;
    if (!names.isEmpty() && !agreed)
        calculate = Messenger::question(
            parent,
            CalcControlText::tr("The simulation takes in operations whose toolpaths are not calculated:\n\n%1\n\n"
                                "Do you want to calculate them now? Otherwise the simulation shows the calculated "
                                "operations only.")
                .arg(names.join(QLatin1Char('\n'))));
    // An operation without a toolpath cuts nothing: the simulation keeps the calculated ones, and
    // the ones about to be calculated; the items window then shows the others unchecked.
    for (const PartToolpaths& found : parts) {
        std::vector<OperationBase*> kept;
        for (OperationBase* operation : found.part->simulatedOperations())
            if (operation->isToolpathCalculated(false) || (calculate && contains(found.missing, operation)))
                kept.push_back(operation);
        found.part->setSimulatedOperations(kept);
    }
}

} // namespace kelvora
