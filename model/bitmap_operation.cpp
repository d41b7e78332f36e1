/*
 * Ties the bitmap operation to its project's picture and decides whether it can be calculated.
 * Validation runs from the laser setup to the picture to the shared 3D checks, and the first
 * failure ends it.
 */
#include "model/bitmap_operation.h"

#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "model/kv_project.h"
#include "model/validation_codes.h"

namespace kelvora {

BitmapOperation::BitmapOperation(Part* part, Cutter* cutter) : Operation(kBitmap, part, cutter)
{
    setName("bitmap operation");
}

BitmapOperation::~BitmapOperation() = default;

void BitmapOperation::copyFrom(const BitmapOperation& other)
{
    Operation::copyFrom(other);
}

bool BitmapOperation::isDataPresent() const
{
    const KvProject* owner = project();
    return owner && owner->isBitmapDataPresent();
}

int BitmapOperation::validate()
{
    int code = 0;
    if (usesLaser()) {
        const MillingMachine* machine = millingMachine();
        const PostProcessor* post = machine ? machine->getPostProcessor() : nullptr;
        // The machine must have a laser and its postprocessor must be configured for one; a null
        // at either step fails too.
        if (!machine || !machine->getHasLaser() || !post || !post->isLaserConfigured())
            code = static_cast<int>(OperationError::LaserNotConfigured);
    }
    const KvProject* owner = project();
    // A laser error is kept over a missing bitmap. The default project passes without a picture.
    if (code == 0 && !(owner && (owner->isDefaultProject() || owner->isBitmapDataPresent())))
        code = static_cast<int>(GeometryOperationError::NoBitmap);
    if (code != 0) {
        setStatus(code);
        return code;
    }
    return validate3D(true);
}

} // namespace kelvora
