#pragma once
// The shared layout pieces of the strategy widgets' forms: a titled group box filling the
// widget, rows of a control with its picture, and the refinement and angle rows.

#include <QString>

class CheckBox;
class LineEditDouble;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace strategyform {

// The widget's group box and its grid.
QGridLayout* groupGrid(QWidget* widget, const QString& title);
// "Surface sampling refinement" with its "Settings..." button, in the next row of grid.
void addRefinementRow(QGridLayout* grid, QWidget* parent, CheckBox*& box, QPushButton*& button);
// The angle row: label, edit, unit label "degrees" and picture, in the next row of grid.
void addAngleRow(QGridLayout* grid, QWidget* parent, QLabel*& label, LineEditDouble*& edit, QLabel*& unit,
                 QLabel*& picture);

} // namespace strategyform
