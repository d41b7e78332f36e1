#pragma once
// Widgets several vector pages build alike: the "Select curves" group of the four selection
// pages.

#include <QString>

class ComboBox;
struct CurveSelectionControls;
class Label;
class LineEditInt;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QWidget;
class RadioButton;
class RadioGroup;

struct SelectionGroupWidgets {
    QGroupBox* group = nullptr;
    QButtonGroup* buttons = nullptr;
    RadioButton* none = nullptr;
    RadioButton* all = nullptr;
    RadioButton* layer = nullptr;
    ComboBox* layerCombo = nullptr;
    RadioButton* custom = nullptr;
    QPushButton* select = nullptr;
    LineEditInt* count = nullptr;
    RadioButton* firstOperation = nullptr; // null when not offered
};

// note: a line under the buttons ("Only closed curves can be selected"), empty for none.
SelectionGroupWidgets buildSelectionGroup(QWidget* parent, bool withFirstOperation, const QString& note);
// The group's controls as the curve-selection logic takes them, bound to radioGroup.
CurveSelectionControls curveSelectionControls(const SelectionGroupWidgets& widgets, RadioGroup* radioGroup);
