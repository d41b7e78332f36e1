#include "wizard/wizard_operations.h"

#include "model/settings/context_access.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QString>

namespace kelvora {

Operation* createGeometryStepOperation(Part* part, const QString& name)
{
    if (!part)
        return nullptr;
    Operation* operation = part->addGeometryOperation();
    if (!operation)
        return nullptr;
    if (Part* templatePart = defaultTemplatePart())
        if (const Operation* templateOperation = templatePart->firstGeometryOperation())
            operation->copyFrom(*templateOperation);
    operation->setName(name.toStdString());
    operation->setUseRoughingLayers(false);
    operation->setRoughingSkin(0.0);
    // The default project's area knows no block of this part: it follows the part's block.
    part->updateOperationAreas();
    return operation;
}

} // namespace kelvora
