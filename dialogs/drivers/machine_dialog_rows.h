#pragma once
// Small builders the machine dialogs share: a labelled edit row whose label and unit follow the
// edit, and a scaled picture.

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;
class LineEditDouble;
class LineEditInt;

namespace kelvora {

// Puts label, edit and unit (may be null) in row of grid; the edit takes the label's text for
// its messages, and label and unit follow its enabled state.
QLabel* addEditRow(QGridLayout* grid, int row, const QString& text, QWidget* edit, QWidget* unit, int column = 0);
QLabel* pictureLabel(QWidget* parent, const QString& resource, int width, int height);

} // namespace kelvora
