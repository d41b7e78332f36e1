#pragma once
// Widget groups that several postprocessor pages build alike: the command group of a number
// command (start text, positions, decimals, factor, end text), the placement choice and the
// unit combos.

#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

class ComboBoxWithIDs;
class LineEditDouble;
class LineEditInt;
class LineEditStdString;
class QGroupBox;
class QWidget;
class RadioGroup;

namespace kelvora {

class DlgPostProcessorPropertyPage;

struct NumberCommandControls {
    QGroupBox* group = nullptr;
    LineEditStdString* startCommand = nullptr;
    LineEditInt* positions = nullptr;
    LineEditInt* decimals = nullptr;
    LineEditDouble* factor = nullptr;
    LineEditStdString* endCommand = nullptr;
};

// The group "Command" on page with its five rows; factorDecimals digits shown in the factor.
// With namedByLabels the number edits name themselves "Positions" and "Decimals" in their
// messages, else the toolkit's default name.
NumberCommandControls buildNumberCommand(QWidget* page, int factorDecimals, bool namedByLabels);

// A group box titled title with one radio button per (id, text), bound to group.
QGroupBox* buildRadioChoice(QWidget* page, const QString& title, RadioGroup* group,
                            std::initializer_list<std::pair<int, QString>> buttons, const char* objectName);

// The feed placement texts: separate line, before, after movement.
QString placementText(int id);

// A required combo of the time units in the order ms, sec, min, hr (codes 3, 0, 1, 2).
ComboBoxWithIDs* timeUnitCombo(QWidget* page, const char* objectName);
// A required combo of the angle units degree, radian (codes 0, 1).
ComboBoxWithIDs* angleUnitCombo(QWidget* page, const char* objectName);

} // namespace kelvora
