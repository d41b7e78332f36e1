/*
 * Creates the group box, refinement row and angle row that strategy forms share. It only builds:
 * the new controls go back through reference arguments, and the caller connects them and binds
 * them to the operation. Each row is appended below those already in the grid, so the order of the
 * calls is the order on screen.
 */
#include "dialogs/operation/strategy_form.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/push_buttons.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Gives the free functions below a tr() with the context of the named widget class, so they find
// the translations filed under it.
struct SquareFormTr {
    Q_DECLARE_TR_FUNCTIONS(WidgetBaseOperationStrategySquare)
};

} // namespace

namespace strategyform {

QGridLayout* groupGrid(QWidget* widget, const QString& title)
{
    auto* outer = new QVBoxLayout(widget);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(title, widget);
    outer->addWidget(group);
    outer->addStretch(1);
    auto* grid = new QGridLayout(group);
    // Column 3 holds the pictures and takes the spare width, which keeps columns 0 to 2 close
    // together.
    grid->setColumnStretch(3, 1);
    return grid;
}

void addRefinementRow(QGridLayout* grid, QWidget* parent, CheckBox*& box, QPushButton*& button)
{
    // Read once, before adding, because the first addWidget raises the count. An empty QGridLayout
    // already counts one row, so a first row lands in row 1.
    const int row = grid->rowCount();
    box = new CheckBox(parent);
    box->setText(SquareFormTr::tr("Surface sampling refinement"));
    box->setObjectName(QStringLiteral("checkSubSampling"));
    button = new PushButtonSmall(SquareFormTr::tr("Settings..."), parent);
    button->setObjectName(QStringLiteral("btnSubSamplingSettings"));
    grid->addWidget(box, row, 0, 1, 2);
    grid->addWidget(button, row, 2);
}

void addAngleRow(QGridLayout* grid, QWidget* parent, QLabel*& label, LineEditDouble*& edit, QLabel*& unit,
                 QLabel*& picture)
{
    const int row = grid->rowCount();
    label = new QLabel(QCoreApplication::translate("WidgetOperationStrategyParallel", "Angle with X-axis"), parent);
    label->setObjectName(QStringLiteral("labelParallelAngle"));
    edit = new LineEditDouble(parent);
    edit->setObjectName(QStringLiteral("editParallelAngle"));
    unit = new QLabel(QCoreApplication::translate("WidgetOperationStrategyParallel", "degrees"), parent);
    picture = new QLabel(parent);
    const QString resource = QStringLiteral(":/gfx/oper/strategy_parallel_angle.svg");
    // Without the resource the label stays empty but exists, so callers can hide it or make it a
    // follower without a null test.
    if (QFile::exists(resource))
        picture->setPixmap(QIcon(resource).pixmap(48, 32));
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(unit, row, 2);
    grid->addWidget(picture, row, 3, Qt::AlignLeft);
}

} // namespace strategyform
