/*
 * Turns missing cutters, a missing machine or a missing postprocessor into refusal texts for the
 * batch output. The cutter checks walk a list of operations, the machine check asks the project,
 * and each text starts with the same drivers folder heading. An empty result means no objection,
 * so a caller can gather several results, drop the empty ones and show the rest as one message.
 */
#include "app/batch_driver_check.h"

#include "app/batch_output_text.h"
#include "drivers/milling_machine.h"
#include "foundation/preferences/preferences.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "projectfile/project_load_report.h"

#include <QDir>
#include <QStringList>

#include <vector>

namespace kelvora {

namespace {

QString driversFolderText()
{
    const ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return QString();
    return QDir::toNativeSeparators(QString::fromStdString(context->preferences().driversLocation().string()));
}

QString notInDriversFolder()
{
    return BatchOutputText::tr("Not in the drivers folder '%1':").arg(driversFolderText());
}

QString problemOf(const std::vector<OperationBase*>& operations)
{
    QStringList names;
    QStringList lines;
    for (const OperationBase* operation : operations) {
        const QString name = QString::fromStdString(operation->missingCutterName());
        // The list has one line per cutter name, not per operation; later operations with the same
        // missing cutter are left out.
        if (name.isEmpty() || names.contains(name))
            continue;
        names << name;
        // Both values go in with one arg call, so a cutter name that itself contains %2 is not
        // filled in again.
        lines << QStringLiteral("- %1 %2").arg(name, QString::fromStdString(partOperationText(*operation)));
    }
    // Tested before the text is built, since the heading and advice alone would read as a refusal.
    if (names.isEmpty())
        return QString();
    const QString advice =
        BatchOutputText::tr("A batch output does not cut with another cutter in place of a missing one: no NC program "
                            "was written. Put the cutter's driver file (.ctr) into the drivers folder, or name a "
                            "cutter it holds.");
    return notInDriversFolder() + u'\n' + lines.join(u'\n') + QStringLiteral("\n\n") + advice;
}

} // namespace

QString batchMissingCutterProblem(const KvProject& project)
{
    return problemOf(project.allOperations());
}

QString batchMissingCutterProblem(const Part& templatePart)
{
    return problemOf(templatePart.allOperations());
}

QString batchMissingMachineProblem(const KvProject& project)
{
    // A missing machine is reported alone: the return comes before the postprocessor is looked at,
    // so the text names one of the two, never both.
    if (const std::string& name = project.missingMachineName(); !name.empty())
        return notInDriversFolder() + u'\n'
               + BatchOutputText::tr("- the machine '%1'").arg(QString::fromStdString(name)) + QStringLiteral("\n\n")
               + BatchOutputText::tr("A batch output does not write for another machine in place of a missing one: "
                                     "no NC program was written. Put the machine's driver file (.mch) into the "
                                     "drivers folder, or name a machine it holds.");
    const MillingMachine* machine = project.millingMachine();
    // A project without a machine object gives no objection here, just like one whose
    // postprocessor was found.
    if (!machine || machine->isPostProcessorFound())
        return QString();
    // The machine is there but its postprocessor is not, so both names are given: the advice may
    // be followed in either driver file.
    return notInDriversFolder() + u'\n'
           + BatchOutputText::tr("- the postprocessor '%1' of the machine '%2'")
                 .arg(QString::fromStdString(machine->getMissingPostProcessorName()),
                      QString::fromStdString(machine->getName()))
           + QStringLiteral("\n\n")
           + BatchOutputText::tr("A batch output does not write with another postprocessor in place of a missing one: "
                                 "no NC program was written. Put the postprocessor's driver file (.ppr) into the "
                                 "drivers folder, or name one it holds in the machine's driver file.");
}

} // namespace kelvora
