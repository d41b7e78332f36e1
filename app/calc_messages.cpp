/*
 * Turns the outcome of a calculation job, or its memory needs, into text and shows it through
 * Messenger. Items arrive as ProjectItem pointers that may be null; one helper narrows them to
 * operations, and the functions then fall back to the plain item name, a shorter text or no box.
 * Byte counts stay raw until a text is filled, so comparisons and ratios use the exact values. No
 * state is held here between calls: the check box answer that has to outlive a box travels back
 * through applyToAll.
 */
#include "app/calc_messages.h"

#include "app/calc_control_text.h"
#include "foundation/platform/memory_info.h"
#include "model/calc/calculation_memory.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "toolpath/core/calc_job.h"
#include "toolpath/core/type_root.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/printf_text.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>

#include <cmath>

namespace kelvora {

namespace {

// The shift divides by 1,048,576 and drops the rest: 1,572,864 bytes read as 1, and less than one
// megabyte reads as 0.
std::uint64_t megabytes(std::uint64_t bytes)
{
    return bytes >> 20;
}

// The isOperation() test is what makes the static_cast valid. Null and other items both come back
// as null, so callers need a single check.
const OperationBase* asOperation(const ProjectItem* item)
{
    return item && item->isOperation() ? static_cast<const OperationBase*>(item) : nullptr;
}

std::string partNameOf(const OperationBase& operation)
{
    return operation.part() ? operation.part()->name() : std::string();
}

// At most two decimals, without trailing zeros.
QString millimetres(double value)
{
    QString text = QString::number(value, 'f', 2);
    // The decimal point ends this loop: 100.00 becomes "100." with its whole-number zeros intact,
    // and the next step drops the point. Formatted without decimals, 100 would shrink to 1 here.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString memoryFitText(const OperationBase& operation, std::uint64_t estimateBytes, std::uint64_t availableBytes)
{
    const Part* part = operation.part();
    int nx = 0, ny = 0;
    operation.getOperationGridSize(nx, ny);
    const double distance = operation.gridDistanceX();
    // The negated comparison also rejects a NaN distance, which a test for <= 0 would let through.
    if (!part || nx <= 0 || ny <= 0 || !(distance > 0.0))
        return {};
    const MaterialBlock& block = part->materialBlock();
    QString text =
        CalcControlText::tr("The block of part '%1' measures %2 x %3 x %4 mm; the grid of operation '%5' "
                            "has %6 x %7 cells %8 mm apart.")
            .arg(QString::fromStdString(part->name()), millimetres(block.sizeX()), millimetres(block.sizeY()),
                 millimetres(block.sizeZ()), QString::fromStdString(operation.name()))
            .arg(nx)
            .arg(ny)
            .arg(millimetres(distance));
    // Without this exit a zero availability would be a divisor below, and a job that already fits
    // would get advice to shrink it. The sizes alone are still worth showing.
    if (estimateBytes == 0 || availableBytes == 0 || estimateBytes <= availableBytes)
        return text;
    text += QLatin1Char('\n')
            + CalcControlText::tr("The calculation needs about %1 MB, and %2 MB are available.")
                  .arg(megabytes(estimateBytes))
                  .arg(megabytes(availableBytes));
    // Grids and movements grow with the area over the square of the grid distance.
    const double shrink = std::sqrt(double(estimateBytes) / double(availableBytes)) * 1.1;
    // Example: 8000 MB needed and 2000 MB available give sqrt(4) * 1.1 = 2.2, so a distance of 0.1
    // mm becomes 0.22 mm and a block of 200 x 100 mm becomes 90.91 x 45.45 mm. Either change alone
    // divides the estimate by 2.2 squared, to about 1653 MB; the 1.1 is the margin below the
    // limit.
    text += QLatin1Char('\n')
            + CalcControlText::tr("It would fit with a grid distance of about %1 mm (a larger toolpath distance and "
                                  "stepsize) or a block of about %2 x %3 mm.")
                  .arg(millimetres(distance * shrink), millimetres(block.sizeX() / shrink),
                       millimetres(block.sizeY() / shrink));
    return text;
}

// The text stays empty for a combination that has no box, and the last test then shows nothing.
// Out of memory is reported for any item, even null, but the advice on sizes needs an operation.
void showCalculationError(QWidget* parent, const ProjectItem* item, int result, bool isToolpath)
{
    QString text;
    const OperationBase* operation = asOperation(item);
    if (result == CalcResult::OutOfMemory) {
        text = ::Txt::getCalculationErrorText(result);
        if (operation) {
            const std::uint64_t available =
                calculationMemoryInfo(operation->project()).memoryStatus(false).availableVirtual;
            const QString fit = memoryFitText(*operation, operation->additionalMemoryNeeded(false), available);
            if (!fit.isEmpty())
                text += QStringLiteral("\n\n") + fit;
        }
    } else if (operation && ((result == CalcResult::NoToolpath && isToolpath) || result == CalcResult::Failed)) {
        // A job that died of an unexpected exception must not pass for a finished one.
        text = printftext::format(::Txt::getCalculationErrorText(result), operation->name(), partNameOf(*operation));
        // the calculation's own reason tells the user what to change
        const toolpath::TypeRoot* root = operation->toolpathRoot();
        // The reason is appended after the formatting, so a percent sign in it is not taken for a
        // placeholder.
        if (result == CalcResult::NoToolpath && root && !root->failureText().empty())
            text += QStringLiteral("\n\n") + QString::fromStdString(root->failureText());
    }
    if (!text.isEmpty())
        Messenger::warning(parent, text, ::Txt::getErrorCaption());
}

void showCalculationWarnings(QWidget* parent, const ProjectItem* item)
{
    if (!item || !item->project())
        return;
    std::string key = "CalculationWarnings";
    // An operation of type 3 uses the key CalculationWarningsOperType3, so its box is switched
    // separately from those of other types. Items that are not operations share the bare key.
    if (const OperationBase* operation = asOperation(item))
        key += QStringLiteral("OperType%1").arg(operation->type()).toStdString();
    Messenger::warningOptionalForProject(parent, *item->project(), key, ::Txt::getCalculationWarningsText(item),
                                         ::Txt::getWarningCaption());
}

QString memoryCriticalText(int level, const ProjectItem* item, const MemoryStatus& status, std::uint64_t estimateBytes)
{
    const OperationBase* operation = asOperation(item);
    const std::string description =
        operation ? partNameOf(*operation) + " -> " + operation->name() : (item ? item->name() : std::string());
    const std::string details = ::Txt::getMemoryWarningDetails(level, operation != nullptr).toStdString();
    const std::uint64_t estimate = megabytes(estimateBytes);
    // Level 2 passes one figure more, the available virtual memory, ahead of the physical ones.
    // Count and order of the arguments must stay in step with the details text chosen for the
    // level.
    const std::string filled =
        level == 2 ? printftext::format(details, description, estimate, megabytes(status.availableVirtual),
                                        megabytes(status.availablePhysical), megabytes(status.totalPhysical),
                                        megabytes(status.totalSwap))
                   : printftext::format(details, description, estimate, megabytes(status.availablePhysical),
                                        megabytes(status.totalPhysical), megabytes(status.totalSwap));
    return ::Txt::getMemoryWarningQuestion(level) + QStringLiteral("\n\n") + QString(62, QLatin1Char('-'))
           + QLatin1Char('\n') + QString::fromStdString(filled);
}

void reportSwapping(QWidget* parent, const ProjectItem* item, const MemoryStatus* status, std::uint64_t estimateBytes)
{
    const OperationBase* operation = asOperation(item);
    const std::string name =
        operation ? partNameOf(*operation) + " -> " + operation->name() : (item ? item->name() : std::string());
    const std::uint64_t available = status ? status->availablePhysical : 0;
    Messenger::warning(parent,
                       CalcControlText::tr("The calculation of '%1' needs about %2 MB, more than the %3 MB of physical "
                                           "memory available: the batch output goes on, and it may take long.")
                           .arg(QString::fromStdString(name))
                           .arg(megabytes(estimateBytes))
                           .arg(megabytes(available)),
                       ::Txt::getMemoryWarningCaption(1));
}

bool confirmMemoryCritical(QWidget* parent, int level, const ProjectItem* item, const MemoryStatus* status,
                           std::uint64_t estimateBytes, bool* applyToAll)
{
    // A null status shows the figures of a default MemoryStatus, and a null applyToAll starts the
    // box ticked.
    const MemoryStatus figures = status ? *status : MemoryStatus{};
    bool apply = applyToAll ? *applyToAll : true;
    const bool yes = Messenger::questionWithCheckBox(
        parent, apply, CalcControlText::tr("Apply to all memory critical operations in this calculate command."),
        {.text = memoryCriticalText(level, item, figures, estimateBytes),
         .caption = ::Txt::getMemoryWarningCaption(level),
         // Going on risks a crash: a box closed without thought declines.
         .defaultButton = QMessageBox::No});
    // Written back after No as well as Yes, so the caller must keep the answer together with the
    // flag to apply it to later jobs.
    if (applyToAll)
        *applyToAll = apply;
    return yes;
}

} // namespace kelvora
