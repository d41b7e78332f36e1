// The checks CalcControl runs before a calculation (also called by dialogs and wizards before
// they apply), and how their errors and warnings reach the user: the first error as a plain
// warning box, each warning at most once per controller with its always-show check box (in a
// batch output as a plain report that lets the command go on).

#include "app/calc_control.h"

#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

namespace kelvora {

namespace {

void showPartError(QWidget* parent, const Part& part, int code, bool inPartDialog)
{
    Messenger::warning(parent, ::Txt::getPartError(code), ::Txt::getPartErrorCaption(inPartDialog, part, 1));
}

void showOperationError(QWidget* parent, const OperationBase& operation, int code)
{
    Messenger::warning(parent, ::Txt::getOperationErrorText(operation, code),
                       ::Txt::getOperationErrorCaption(true, operation));
}

} // namespace

void CalcControl::showError(int code, int partIndex, int operationIndex)
{
    const Part* part = partIndex >= 0 ? m_project->part(partIndex) : nullptr;
    const OperationBase* operation = part && operationIndex >= 0 ? part->operation(operationIndex) : nullptr;
    if (operation)
        showOperationError(m_parent, *operation, code);
    else if (part)
        showPartError(m_parent, *part, code, false);
    else
        Messenger::warning(m_parent, ::Txt::getProjectError(*m_project, code),
                           ::Txt::getProjectErrorCaption(false, *m_project));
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
    Part* part = m_project->activePart();
    return checkMachine() && part && checkPart(part, false, false, view, withWarnings);
}

bool CalcControl::checkPart(Part* part, bool inPartDialog, bool partOnly, int view, bool withWarnings)
{
    int operationIndex = -1;
    const int code = part->checkStatus(partOnly, view, &operationIndex);
    if (code != 0) {
        if (const OperationBase* operation = operationIndex >= 0 ? part->operation(operationIndex) : nullptr)
            showOperationError(m_parent, *operation, code);
        else
            showPartError(m_parent, *part, code, inPartDialog);
        return false;
    }
    if (!withWarnings)
        return true;
    std::vector<ItemWarning> warnings;
    part->getWarnings(warnings, partOnly, view);
    return showWarnings(warnings, view);
}

bool CalcControl::checkOperation(OperationBase* operation, bool errorsOnly)
{
    if (const int code = operation->validate()) {
        showOperationError(m_parent, *operation, code);
        return false;
    }
    return errorsOnly || showWarnings(operation->getWarnings(), -1);
}

bool CalcControl::checkChain(OperationBase* first)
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

bool CalcControl::showWarnings(const std::vector<ItemWarning>& warnings, int view)
{
    if (m_suppression.calculationWarnings)
        return true;
    for (const ItemWarning& warning : warnings) {
        // The key holds only the code and its level: the same code of a second operation is not
        // shown again by this controller.
        if (!m_shownMessageKeys.insert(warningId(warning)).second)
            continue;
        const bool goOn = warning.operationIndex >= 0 ? showOperationWarning(warning) : showPartWarning(warning, view);
        if (!goOn)
            return false;
    }
    return true;
}

namespace {

// A warning's text as a report: a closing question to a person becomes the run's own decision.
QString reportedWarningText(const QString& text)
{
    const QString question = ::Txt::getStillWriteQuestion();
    if (!text.endsWith(question))
        return text;
    return text.left(text.size() - question.size()) + ::Txt::getBatchStillWritesNote();
}

bool confirmWarning(QWidget* parent, KvProject& project, const ItemWarning& warning, const QString& text,
                    const QString& caption, bool reportOnly)
{
    if (reportOnly) {
        // A Cancel nobody chose would drop the part's program: the warning is only reported.
        const bool wanted = warning.perProject ? project.isAlwaysShowFlagOn(warning.key)
                                               : Messenger::readAlwaysShowFlag(QString::fromStdString(warning.key));
        if (wanted)
            Messenger::warning(parent, reportedWarningText(text), caption);
        return true;
    }
    if (warning.perProject)
        return Messenger::confirmOptionalForProject(parent, project, warning.key, text, caption);
    return Messenger::confirmOptional(parent, QString::fromStdString(warning.key), text, caption);
}

} // namespace

bool CalcControl::showPartWarning(const ItemWarning& warning, int view)
{
    const Part* part = m_project->part(warning.partIndex);
    if (!part)
        return true;
    return confirmWarning(m_parent, *m_project, warning, ::Txt::getPartWarning(*part, warning.code, view),
                          ::Txt::getPartWarningCaption(*part), m_suppression.warningsReportedOnly);
}

bool CalcControl::showOperationWarning(const ItemWarning& warning)
{
    const Part* part = m_project->part(warning.partIndex);
    const OperationBase* operation = part ? part->operation(warning.operationIndex) : nullptr;
    if (!operation)
        return true;
    return confirmWarning(m_parent, *m_project, warning, ::Txt::getOperationWarningText(*operation, warning.code),
                          ::Txt::getOperationWarningCaption(*operation), m_suppression.warningsReportedOnly);
}

} // namespace kelvora
