/*
 * Builds the text with which a batch output refuses operations whose cutter is missing. Both entry
 * points hand their operations to one helper, which gathers the names and sets them between a
 * heading with the drivers folder and the advice. Nothing is shown or stopped here; the caller
 * does that when the text is not empty.
 */
#include "app/batch_cutter_check.h"

#include "app/batch_output_text.h"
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
    // Without a context the message still appears, with nothing between the folder's quotes.
    if (!context)
        return QString();
    return QDir::toNativeSeparators(QString::fromStdString(context->preferences().driversLocation().string()));
}

QString problemOf(const std::vector<OperationBase*>& operations)
{
    QStringList names;
    QStringList lines;
    for (const OperationBase* operation : operations) {
        const QString name = QString::fromStdString(operation->missingCutterName());
        // An empty name means nothing is missing. A repeated name keeps its first place only:
        // operations lacking A, B and A give two lines.
        if (name.isEmpty() || names.contains(name))
            continue;
        names << name;
        lines << QStringLiteral("- %1 %2").arg(name, QString::fromStdString(partOperationText(*operation)));
    }
    if (names.isEmpty())
        return QString();
    const QString advice =
        BatchOutputText::tr("A batch output does not cut with another cutter in place of a missing one: no NC program "
                            "was written. Put the cutter's driver file (.ctr) into the drivers folder, or name a "
                            "cutter it holds.");
    return BatchOutputText::tr("Not in the drivers folder '%1':").arg(driversFolderText()) + u'\n' + lines.join(u'\n')
           + QStringLiteral("\n\n") + advice;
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

} // namespace kelvora
