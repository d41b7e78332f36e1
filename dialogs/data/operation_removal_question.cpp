/*
 * Builds the removal question by putting notes on side effects, each ended by a blank line, before
 * the question itself.
 */
#include "dialogs/data/operation_removal_question.h"

#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/txt.h"

#include <algorithm>

namespace kelvora {

QString operationRemovalQuestion(const OperationBase& operation, const std::vector<OperationBase*>* listed,
                                 const OperationBase* bitmapSizeSource)
{
    const Part* part = operation.part();
    // An operation without a part yields an empty text.
    if (!part)
        return {};
    QString note;
    // These two notes exclude each other, the projection note taking precedence; the simulation
    // note below can join either.
    if (!part->keepsProjection(0, &operation, listed)) {
        note = ::Txt::getProjectionTurnedOffNote() + QStringLiteral("\n\n");
    } else if (bitmapSizeSource == &operation) {
        // the default part has no custom size to fall back to
        note = ::Txt::getBitmapDimensionsReferenceNote(part->ownsDefaultOperations()) + QStringLiteral("\n\n");
    }
    const std::vector<OperationBase*>& simulated = part->simulatedOperations();
    if (std::find(simulated.begin(), simulated.end(), &operation) != simulated.end())
        note += ::Txt::getOperationInSimulationRemoveNote() + QStringLiteral("\n\n");
    return note + ::Txt::getRemoveOperationQuestion(part->name(), operation.name());
}

} // namespace kelvora
