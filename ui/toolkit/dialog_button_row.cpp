/*
 * Appends the line and then the button box to the layout, so call it after the dialog's other
 * content has been added.
 */
#include "ui/toolkit/dialog_button_row.h"

#include <QBoxLayout>
#include <QFrame>

QDialogButtonBox* addButtonRow(QBoxLayout* layout, QWidget* dialog, QDialogButtonBox::StandardButtons buttons)
{
    auto* line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* box = new QDialogButtonBox(buttons, dialog);
    box->setCenterButtons(true);
    layout->addWidget(box);
    return box;
}
