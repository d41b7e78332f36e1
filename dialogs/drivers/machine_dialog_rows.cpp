/*
 * Lays out labelled edit rows in a grid and builds pictures of a fixed size; where the edit is an
 * IControl, its label and unit are tied to it as followers.
 */
#include "dialogs/drivers/machine_dialog_rows.h"

#include "ui/toolkit/i_control.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace kelvora {

QLabel* addEditRow(QGridLayout* grid, int row, const QString& text, QWidget* edit, QWidget* unit, int column)
{
    auto* label = new QLabel(text, edit->parentWidget());
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    if (unit)
        grid->addWidget(unit, row, column + 2);
    // An edit that is not an IControl is only laid out; its label and unit then keep their own
    // state.
    if (auto* control = dynamic_cast<IControl*>(edit)) {
        control->takeLabelText(label);
        control->addFollower(label);
        if (unit)
            control->addFollower(unit);
    }
    return label;
}

QLabel* pictureLabel(QWidget* parent, const QString& resource, int width, int height)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(QPixmap(resource));
    picture->setScaledContents(true);
    picture->setFixedSize(width, height);
    return picture;
}

} // namespace kelvora
