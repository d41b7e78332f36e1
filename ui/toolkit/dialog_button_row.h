#pragma once
// The foot of a dialog: a sunken line across it, then its buttons centred below the line.

#include <QDialogButtonBox>

class QBoxLayout;
class QWidget;

// Adds the line and the buttons, children of dialog, to the end of layout; answers the buttons.
QDialogButtonBox* addButtonRow(QBoxLayout* layout, QWidget* dialog, QDialogButtonBox::StandardButtons buttons);
