#pragma once
// Widgets the three 3D material pages share: the wizard's help icon, a section's help and
// caption, radio buttons with their ids, positive distance edits, and the support-tab rows
// (none, default, custom with the tab count and "Set...").

#include <QString>
#include <qnamespace.h>

class LabelDistanceUnit;
class LabelTooltipIcon;
class LineEditDoubleDistance;
class LineEditInt;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;
class RadioButton;

namespace kelvora::materialpage {

LabelTooltipIcon* helpIcon(QWidget* parent, const QString& name, const QString& tip);
// A radio button (RadioButton when dependents hang on it) added to the group with the id.
QAbstractButton* addRadio(QWidget* parent, QButtonGroup* group, const QString& name, const QString& text, int id,
                          bool withDependents = false);
// A distance edit for sizes above 0 with no upper bound; label is the %1 of its messages.
LineEditDoubleDistance* positiveEdit(QWidget* parent, const QString& name, const QString& label);

// A label showing the picture (":/gfx/wizard/<file>") at its own size; with buttons, that layout
// lies over the picture, so the zero-point buttons sit on the view they name.
QLabel* picture(QWidget* parent, const QString& name, const QString& file, QLayout* buttons = nullptr);

// Where a button of column 0, 1 or 2 sits over a view: its left edge, its middle, its right edge.
Qt::Alignment edgeAlignment(int column);

// A section's help icon ("help<name>") in column 0 and its caption across columns 1 to 3, at
// row (advanced past it). The caption label is returned for the caller to name.
QLabel* addSectionCaption(QWidget* parent, QGridLayout* grid, int& row, const QString& name, const QString& help,
                          const QString& caption);

struct SupportRows {
    QButtonGroup* group = nullptr;
    LineEditInt* numTabs = nullptr;
    QPushButton* setButton = nullptr;
};
// The support-tab caption and rows from row on (advanced past them).
SupportRows addSupportRows(QWidget* parent, QGridLayout* grid, int& row);

struct DepthTexts {
    QString help;
    QString caption;
    QString suggestion;
    QString defaultChoice;
    QString customChoice;
};
struct DepthRows {
    QLabel* suggestion = nullptr;
    QButtonGroup* group = nullptr;
    RadioButton* custom = nullptr;
};
// The milling-depth help, caption and suggestion and the "Default" button (id 0), from row on
// (advanced past them). The "Custom" button (id 1) is left for the caller to place.
DepthRows addDepthRows(QWidget* parent, QGridLayout* grid, int& row, const DepthTexts& texts);

struct DepthEdit {
    QLabel* label = nullptr;
    LineEditDoubleDistance* edit = nullptr;
    LabelDistanceUnit* unit = nullptr;
};
// A depth's caption ("label<name>"), positive edit ("edit<name>") and unit ("label<name>Unit"),
// the edit enabled with custom, for the caller to place.
DepthEdit depthEdit(QWidget* parent, const QString& name, const QString& caption, RadioButton* custom);

} // namespace kelvora::materialpage
