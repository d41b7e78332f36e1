/*
 * Does the work the wizard's pages have in common on a part: calculating operations, choosing
 * which drawings are visible, adding up milling times and converting zero-point codes. A
 * calculation checks the project first, hands the operations to the shell and then reads the
 * result to decide whether toolpaths are shown. The part-level drawing and time helpers accept a
 * null part; the zero-point functions need a real one.
 */
#include "wizard/page_controller_base.h"

#include "wizard/i_wizard_shell.h"
#include "wizard/wizard.h"

#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <algorithm>

namespace kelvora {

PageControllerBase::PageControllerBase(Wizard* wizard, KvProject* project, QWidget* page)
    : m_wizard(wizard), m_project(project), m_page(page)
{
}

double PageControllerBase::millingTime()
{
    return partMillingTime(m_wizard->part(-1));
}

bool PageControllerBase::calculate(OperationBase* operation, bool both, OperationBase* second)
{
    return calculateOperations(m_wizard, m_wizard->part(-1), operation, both, second);
}

// True means that the project check passed, not that the calculation succeeded: a toolpath is
// shown only if the first operation's last result is 0. Without both, second is not calculated,
// just drawn without its toolpath.
bool PageControllerBase::calculateOperations(Wizard* wizard, Part* part, OperationBase* operation, bool both,
                                             OperationBase* second)
{
    IWizardShell* shell = wizard->shell();
    if (!part || !shell->checkProject(part->project()))
        return false;
    std::vector<OperationBase*> operations;
    if (operation)
        operations.push_back(operation);
    if (both && second)
        operations.push_back(second);
    else if (second)
        showOperations(part, second, false, false, nullptr);
    if (!operations.empty())
        shell->calculateToolpaths(part->project(), operations);
    if (operation && operation->lastCalculationResult() == 0)
        showOperations(part, operation, true, both, second);
    wizard->refreshViews();
    return true;
}

void PageControllerBase::showAllOperations(Part* part, bool toolpathsVisible)
{
    if (!part)
        return;
    part->showOperationDrawings(true, 0, nullptr);
    part->showToolpathDrawings(toolpathsVisible, 0, false, nullptr);
}

void PageControllerBase::showOperations(Part* part, OperationBase* operation, bool toolpathVisible, bool both,
                                        OperationBase* second)
{
    // Hides every toolpath in view 0 first, so that only those of the operations passed in can be
    // switched on again below.
    showAllOperations(part, false);
    if (!part)
        return;
    if (operation) {
        part->showOperationDrawings(true, 0, operation);
        part->showToolpathDrawings(toolpathVisible, 0, false, operation);
    }
    if (both && second) {
        part->showOperationDrawings(true, 0, second);
        part->showToolpathDrawings(toolpathVisible, 0, false, second);
    }
}

void PageControllerBase::showCalculatedToolpaths(Part* part)
{
    if (!part)
        return;
    for (OperationBase* operation : part->allOperations())
        if (operation->isToolpathCalculated())
            part->showToolpathDrawings(true, 0, false, operation);
}

void PageControllerBase::showAllOperationDrawings()
{
    for (int i = 0; i < m_project->numberOfParts(); ++i)
        m_project->part(i)->showOperationDrawings(true, -1, nullptr);
}

double PageControllerBase::operationMillingTime(OperationBase* operation)
{
    std::int64_t length = 0, time = 0, corrected = 0;
    // An uncalculated operation counts as 0, so the sum over a part can be a partial one.
    if (!operation || !operation->isToolpathCalculated())
        return 0.0;
    operation->calculateMillingTime(length, time, corrected, 1);
    return double(corrected);
}

double PageControllerBase::partMillingTime(Part* part)
{
    if (!part)
        return 0.0;
    double total = 0.0;
    for (OperationBase* operation : part->allOperations())
        total += operationMillingTime(operation);
    return total;
}

namespace {

int column(int methodX)
{
    switch (methodX) {
    case 1: return 0;
    case 3: return 1;
    case 6: return 2;
    default: return -1;
    }
}

} // namespace

// X method 6 is column 2 and Y method 3 is row 1, giving 2 + 3 × 1 = 5. A method outside the
// tables gives 0, the same code as X 1 with Y 1.
int PageControllerBase::zeroPointXYCode(const Part* part)
{
    const int c = column(part->translationMethodX());
    int row = -1;
    switch (part->translationMethodY()) {
    case 1: row = 0; break;
    case 3: row = 1; break;
    case 5: row = 2; break;
    default: break;
    }
    return c < 0 || row < 0 ? 0 : c + 3 * row;
}

int PageControllerBase::zeroPointXZCode(const Part* part)
{
    const int c = column(part->translationMethodX());
    const int z = part->translationMethodZ();
    if (c < 0 || (z != 0 && z != 1))
        return 0;
    return c + 3 * z;
}

// Reverses zeroPointXYCode: code 5 gives X method 6 and Y method 3. Negative codes end at methods
// 1 and 1, codes above 8 at 6 and 5. The Z method comes from zMethod alone, never from the code.
void PageControllerBase::setZeroPoint(Part* part, int code, int zMethod)
{
    static constexpr int xMethods[] = {1, 3, 6};
    static constexpr int yMethods[] = {1, 3, 5};
    const int c = code < 0 ? 0 : code % 3;
    const int row = code < 0 ? 0 : std::min(code / 3, 2);
    const int x = code > 8 ? 6 : xMethods[c];
    const int y = code > 8 ? 5 : yMethods[row];
    part->setTranslation(x, y, zMethod, 0.0, 0.0, 0.0, 0.0);
}

} // namespace kelvora
