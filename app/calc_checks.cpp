// The checks CalcControl runs before a calculation (also called by dialogs and wizards before
// they apply), and how their errors and warnings reach the user: the first error as a plain
// warning box, each warning at most once per controller with its always-show check box.

#include "app/calc_control.h"

#include "model/kv_project.h"
#include "model/operation_base.h"
#include "model/part.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

namespace {

void showPartError(QWidget* parent, const kelvora::Part& part, int code, bool inPartDialog)
{
    Messenger::warning(parent, Txt::getPartError(code), Txt::getPartErrorCaption(inPartDialog, part, 1));
}

void showOperationError(QWidget* parent, const kelvora::OperationBase& operation, int code)
{
    Messenger::warning(parent, Txt::getOperationError(operation, code), Txt::getOperationErrorCaption(true, operation));
}

} // namespace

void CalcControl::showError(int code, int partIndex, int operationIndex)
{
    const kelvora::Part* part = partIndex >= 0 ? m_project->part(partIndex) : nullptr;
    const kelvora::OperationBase* operation = part && operationIndex >= 0 ? part->operation(operationIndex) : nullptr;
    if (operation)
        showOperationError(m_parent, *operation, code);
    else if (part)
        showPartError(m_parent, *part, code, false);
    else
        Messenger::warning(m_parent, Txt::getProjectError(*m_project, code),
                           Txt::getProjectErrorCaption(false, *m_project));
}

bool CalcControl::checkProject()
{
    int partIndex = -1, operationIndex = -1;
    const int code = m_project->findErrors(&partIndex, &operationIndex, nullptr);
    if (code == 0)
        return true;
    showError(code, partIndex, operationIndex);
    return false;
}

bool CalcControl::checkMachine()
{
    const int code = m_project->machineStatus();
    if (code == 0)
        return true;
    showError(code, -1, -1);
    return false;
}

bool CalcControl::checkActivePart(int view, bool withWarnings)
{
    kelvora::Part* part = m_project->activePart();
    return checkMachine() && part && checkPart(part, false, false, view, withWarnings);
}

bool CalcControl::checkPart(kelvora::Part* part, bool inPartDialog, bool partOnly, int view, bool withWarnings)
{
    int operationIndex = -1;
    const int code = part->checkStatus(partOnly, view, &operationIndex);
    if (code != 0) {
        if (const kelvora::OperationBase* operation = operationIndex >= 0 ? part->operation(operationIndex) : nullptr)
            showOperationError(m_parent, *operation, code);
        else
            showPartError(m_parent, *part, code, inPartDialog);
        return false;
    }
    if (!withWarnings)
        return true;
    std::vector<kelvora::ItemWarning> warnings;
    part->getWarnings(warnings, partOnly, view);
    return showWarnings(warnings, view);
}

bool CalcControl::checkOperation(kelvora::OperationBase* operation, bool errorsOnly)
{
    if (const int code = operation->validate()) {
        showOperationError(m_parent, *operation, code);
        return false;
    }
    return errorsOnly || showWarnings(operation->getWarnings(), -1);
}

bool CalcControl::checkChain(kelvora::OperationBase* first)
{
    int partIndex = -1, operationIndex = -1;
    if (const int code = m_project->checkChainStatus(first, &partIndex, &operationIndex)) {
        showError(code, partIndex, operationIndex);
        return false;
    }
    return showWarnings(m_project->chainWarnings(first), -1);
}

bool CalcControl::checkChainsOfActivePart(bool withWarnings)
{
    int partIndex = -1, operationIndex = -1;
    if (const int code = m_project->checkActivePartChains(&partIndex, &operationIndex)) {
        showError(code, partIndex, operationIndex);
        return false;
    }
    return !withWarnings || showWarnings(m_project->activePartChainWarnings(), -1);
}

bool CalcControl::showWarnings(const std::vector<kelvora::ItemWarning>& warnings, int view)
{
    if (m_suppression.calculationWarnings)
        return true;
    for (const kelvora::ItemWarning& warning : warnings) {
        // The key holds only the code and its level: the same code of a second operation is not
        // shown again by this controller.
        if (!m_shownMessageKeys.insert(kelvora::warningId(warning)).second)
            continue;
        const bool goOn = warning.operationIndex >= 0 ? showOperationWarning(warning) : showPartWarning(warning, view);
        if (!goOn)
            return false;
    }
    return true;
}

namespace {

bool confirmWarning(QWidget* parent, kelvora::KvProject& project, const kelvora::ItemWarning& warning,
                    const QString& text, const QString& caption)
{
    if (warning.perProject)
        return Messenger::confirmOptionalForProject(parent, project, warning.key, text, caption);
    return Messenger::confirmOptional(parent, QString::fromStdString(warning.key), text, caption);
}

} // namespace

bool CalcControl::showPartWarning(const kelvora::ItemWarning& warning, int view)
{
    const kelvora::Part* part = m_project->part(warning.partIndex);
    if (!part)
        return true;
    return confirmWarning(m_parent, *m_project, warning, Txt::getPartWarning(*part, warning.code, view),
                          Txt::getPartWarningCaption(*part));
}

bool CalcControl::showOperationWarning(const kelvora::ItemWarning& warning)
{
    const kelvora::Part* part = m_project->part(warning.partIndex);
    const kelvora::OperationBase* operation = part ? part->operation(warning.operationIndex) : nullptr;
    if (!operation)
        return true;
    return confirmWarning(m_parent, *m_project, warning, Txt::getOperationWarningText(*operation, warning.code),
                          Txt::getOperationWarningCaption(*operation));
}
