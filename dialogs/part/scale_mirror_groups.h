#pragma once
// The scale and mirror groups the part dialog's geometry and vector transform pages share: an
// edit a scale axis with its unit, Uniform, scale factors or dimensions (wired to the page's
// EditScaleGui), and a check box an axis to mirror, placed at the left of the page's grid.

class CheckBox;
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
