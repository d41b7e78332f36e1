#include "model/bitmap_operation.h"

#include "model/kv_project.h"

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

} // namespace kelvora
