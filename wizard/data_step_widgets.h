#pragma once
// Widgets the 3D and bitmap data steps share: the help icon, named labels and spacers of their
// grid, the file row with "Browse...", and the scaling rows (an edit per axis, "Uniform" and the
// two scaling modes). The pages pass their own texts, so each keeps its translation context.

#include <QString>

class CheckBox;
class LabelDistanceUnit;
class LabelTooltipIcon;
class LineEditCompactPath;
class LineEditDouble;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kelvora::datastep {

constexpr int kEditWidth = 60;

LabelTooltipIcon* helpIcon(QWidget* parent, const QString& name, const QString& tip);
QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text);
// A fixed 10-pixel gap before row (advanced past it).
void addSpacer(QGridLayout* grid, int& row);

struct FileRowTexts {
    QString help;
    QString captionName;
    QString caption;
    QString pathName;
    QString browse;
};
struct FileRow {
    LineEditCompactPath* path = nullptr;
    QPushButton* browse = nullptr;
};
// The help, the caption, the read-only path with "Browse..." and a spacer, from row on.
FileRow addFileRows(QWidget* page, QGridLayout* grid, int& row, const FileRowTexts& texts);

struct ScalingTexts {
    QString help;
    QString caption;
    QString uniform;
    QString factors;
    QString dimensions;
};
struct ScalingRows {
    QLabel* caption = nullptr;
    LineEditDouble* edits[3] = {};
    QLabel* labels[3] = {};
    LabelDistanceUnit* units[3] = {};
    CheckBox* uniform = nullptr;
    QButtonGroup* modes = nullptr;
    QRadioButton* factors = nullptr;
    QRadioButton* dimensions = nullptr;
};
// The help, the caption and the scaling rows of the first axes (2: X and Y, 3: X, Y and Z) and a
// spacer, from row on.
ScalingRows addScalingRows(QWidget* page, QGridLayout* grid, int& row, int axes, const ScalingTexts& texts);

} // namespace kelvora::datastep
