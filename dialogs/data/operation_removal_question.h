#pragma once
// The question asked before an operation is removed, from the project tree or from the part
// dialog's list: what else the removal changes comes first.

#include <QString>

#include <vector>

namespace kelvora {

class OperationBase;

// listed: the operations as the caller's list holds them (null: the part's own);
// bitmapSizeSource: the operation the bitmap dimensions are taken from, or null.
QString operationRemovalQuestion(const OperationBase& operation, const std::vector<OperationBase*>* listed,
                                 const OperationBase* bitmapSizeSource);

} // namespace kelvora
