#pragma once
// The scale and mirror groups the part dialog's geometry and vector transform pages share: an
// edit a scale axis with its unit, Uniform, scale factors or dimensions (wired to the page's
// EditScaleGui), and a check box an axis to mirror, placed at the left of the page's grid; and
// their binding to the part.

#include "ui/toolkit/page_binding.h"

#include <functional>

namespace kelvora {
class Part;
} // namespace kelvora

class CheckBox;
class DlgPartPropertyPage;
class EditScaleGui;
class LineEditDouble;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class QWidget;

struct ScaleMirrorGroups {
    QGroupBox* scale = nullptr;
    QGroupBox* mirror = nullptr;
    QRadioButton* factors = nullptr;
    QRadioButton* dimensions = nullptr;
};

ScaleMirrorGroups addScaleAndMirrorGroups(QWidget* page, QGridLayout* grid, EditScaleGui& scaleGui,
                                          LineEditDouble* scale[3], CheckBox*& uniform, CheckBox* mirror[3],
                                          bool showsZ, bool defaultsMode);

// Which of the part's data a transform page places.
enum class PlacedData { Geometry, Vector };

// Binds the groups: the placed data's scale factors, shown as factors or as the data's
// dimensions the way the project last showed them (and stored with the factors), and the
// mirrored axes. mirrorsZ answers whether Z takes part in mirroring; without it, it always does.
void bindScaleAndMirror(PageBinding<kelvora::Part>& fields, const DlgPartPropertyPage& page, PlacedData data,
                        EditScaleGui& scaleGui, LineEditDouble* const (&scale)[3], CheckBox* uniform,
                        CheckBox* const (&mirror)[3], std::function<bool()> mirrorsZ = {});
