#pragma once
// The option dialogs before saving design data: which of the active part's transformations
// are built into the saved geometry or vector data. Empty when the user cancels.

#include "app/load/save_choices.h"

#include <optional>

class QWidget;

namespace kelvora {

class Part;

std::optional<SaveGeometryChoices> askSaveGeometryChoices(const Part& part, QWidget* parent);
std::optional<SaveVectorChoices> askSaveVectorChoices(const Part& part, QWidget* parent);

} // namespace kelvora
