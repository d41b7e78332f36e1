/*
 * Flattens the project model into a plain NcProgramInput and runs the writer on it.
 * collectNcProgram() lists the operations through operationsToWrite(), fills one NcOperationInput
 * for each and adds a part when an operation first names it. writeNcProgram() builds the same list
 * a second time, so that the index in a file record leads back to the model's operation. Both
 * lists have to agree, so the part's operations and chains must not change until the write is
 * over.
 */
#include "nc/nc_program_collect.h"

#include "drivers/milling_machine.h"
#include "foundation/core/whole_units.h"
#include "model/operation/bitmap_operation.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "nc/nc_program_writer.h"
#include "toolpath/core/type_root.h"

#include <algorithm>
#include <array>

namespace kelvora {

namespace {

// The input keeps the address of what is returned, so the empty list for an operation without a
// toolpath is static: a local one would be gone before the writer reads it.
const std::vector<toolpath::TCMovementBaseData>& movementsOf(const OperationBase& operation)
{
    static const std::vector<toolpath::TCMovementBaseData> none;
    const toolpath::TypeRoot* root = operation.toolpathRoot();
    return root ? root->movements().movements() : none;
}

// parts and input.parts grow together, so one index fits both. Operations of parts A, B, A get 0,
// 1, 0 and leave two entries; parts are told apart by address, not by name.
int partIndexOf(NcProgramInput& input, std::vector<const Part*>& parts, const Part* part)
{
    const auto at = std::find(parts.begin(), parts.end(), part);
    if (at != parts.end())
        return static_cast<int>(at - parts.begin());
    parts.push_back(part);
    NcPartInput p;
    p.name = part->name();
    p.useRotationAxis = part->useRotationAxis();
    p.useTiltOption = part->useTiltOption();
    const MaterialBlock& block = part->materialBlock();
    p.block = block.box();
    p.cylindricalBlock = block.isCylindrical();
    p.blockMinRadius = block.minR();
    p.blockMaxRadius = block.maxR();
    input.parts.push_back(p);
    return static_cast<int>(parts.size()) - 1;
}

// The operations written, in writing order.
std::vector<OperationBase*> operationsToWrite(const Part& part, bool chained)
{
    // Hidden operations stay in the list; the collector only marks them, so the indices do not
    // depend on the view.
    if (!chained)
        return part.allOperations();
    std::vector<OperationBase*> operations;
    // The search covers the chains of earlier heads too: if heads A and B both lead to C and then
    // D, the result is A, C, D, B.
    for (OperationBase* head : part.chainHeads())
        for (OperationBase* op = head; op; op = op->chainedOperation()) {
            // A damaged chain that loops back ends here instead of writing forever.
            if (std::find(operations.begin(), operations.end(), op) != operations.end())
                break;
            operations.push_back(op);
        }
    return operations;
}

// From the toolpath's coordinates to the machine's, as the animation's read-out and the
// simulations place the toolpath too; an operation outside any part takes the written part's.
std::array<double, 4> partOffsetsOf(const OperationBase& operation, const Part& fallback)
{
    // An operation without a part keeps 0 for the a offset, as translation() is given only x, y
    // and z.
    std::array<double, 4> offsets{0.0, 0.0, 0.0, 0.0};
    if (operation.part())
        operation.getPartOffsets(offsets[0], offsets[1], offsets[2], &offsets[3]);
    else
        fallback.translation(offsets[0], offsets[1], offsets[2]);
    return offsets;
}

int laserPassCountOf(const OperationBase& operation)
{
    if (const auto* bitmap = dynamic_cast<const BitmapOperation*>(&operation))
        return bitmap->laserPassCount();
    if (const auto* vector = dynamic_cast<const VectorOperation*>(&operation))
        return vector->laserPassCount();
    return 1;
}

// A feed factor below full feed on a cutting move: the spindle may follow the feed.
bool usesFeedFactors(const std::vector<toolpath::TCMovementBaseData>& movements)
{
    return std::any_of(movements.begin(), movements.end(),
                       [](const toolpath::TCMovementBaseData& m) { return !m.isRapid() && m.feedFactor() < 1.0; });
}

} // namespace

NcProgramInput collectNcProgram(const Part& part, int viewIndex, bool chained)
{
    NcProgramInput input;
    const KvProject* project = part.project();
    // Without a project the machine stays null, which write() answers with an error code.
    if (project) {
        input.projectName = project->name();
        input.projectPath = project->filePath();
        input.machine = project->millingMachine();
    }
    input.chained = chained;

    const std::vector<OperationBase*> operations = operationsToWrite(part, chained);
    std::vector<OperationBase*> shown;
    if (!chained)
        shown = part.operationsShownInView(viewIndex);

    std::vector<const Part*> parts;
    double machiningTime = 0.0;
    for (const OperationBase* op : operations) {
        NcOperationInput in;
        in.name = op->name();
        in.partIndex = partIndexOf(input, parts, op->part() ? op->part() : &part);
        in.cutter = op->cutter();
        in.movements = &movementsOf(*op);
        if (const toolpath::TypeRoot* root = op->toolpathRoot())
            in.layers = &root->layers();
        in.kind = op->type() == 0   ? NcOperationInput::Kind::Vector
                  : op->type() == 2 ? NcOperationInput::Kind::Bitmap
                                    : NcOperationInput::Kind::Geometry;
        in.visible = chained || std::find(shown.begin(), shown.end(), op) != shown.end();
        in.feedrateMmPerS = op->feedrate();
        in.spindleSpeed = op->spindlespeed();
        in.freeMovementHeightMm = op->freeMovementZ();
        in.partOffsets = partOffsetsOf(*op, part);
        in.rotaryMachining = op->usesRotationAxis();
        // From per cent to a share: 40 gives 0.4, 150 is held at 1.0 and a negative rate at 0.0.
        in.plungeFactor = std::clamp(op->plungeRate() / 100.0, 0.0, 1.0);
        // Reads the list through in.movements, so it has to follow that assignment.
        in.usesFeedFactors = usesFeedFactors(*in.movements);
        in.laserPassCount = std::max(1, laserPassCountOf(*op));
        if (const auto* geometryOp = dynamic_cast<const Operation*>(op))
            in.strategy = static_cast<int>(geometryOp->strategy());
        in.tiltAngleDeg = op->axisTiltAngle();
        in.estimatedMillingTimeSeconds = op->estimatedMillingTime();
        in.before.assign(op->startEndCommands().before());
        in.after.assign(op->startEndCommands().after());
        // Hidden operations are collected but add no time: 60 s shown and 30 s hidden make 60.
        if (in.visible)
            machiningTime += double(in.estimatedMillingTimeSeconds);
        input.operations.push_back(in);
    }
    // The sum is complete only after the loop. Each part gets the total of the program, not its
    // own share.
    for (NcPartInput& p : input.parts)
        p.machiningTimeSeconds = wholeUnitsUp(machiningTime);
    return input;
}

int writeNcProgram(NcProgramWriter& writer, Part& part, int viewIndex, bool chained, IProgress* progress)
{
    const NcProgramInput input = collectNcProgram(part, viewIndex, chained);
    KvProject* project = part.project();
    const std::vector<OperationBase*> operations = operationsToWrite(part, chained);
    // closeOutput() calls this once a file is in place. operationIndex counts in input.operations,
    // which has the same order as operations here.
    writer.setFileRecorder([&](const NcFileRecord& record) {
        if (!project)
            return;
        OperationBase* op = operations[static_cast<std::size_t>(record.operationIndex)];
        project->addNCProgram(record.path, op->part() ? op->part() : &part, op, record.fileNumber,
                              record.splitBySize ? 1 : 0, true);
    });
    return writer.write(input, progress);
}

} // namespace kelvora
