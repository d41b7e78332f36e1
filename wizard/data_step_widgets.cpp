/*
 * Builds the rows that wizard data steps place in a grid: a file row with a browse button, and a
 * scaling block with edits, units and a mode choice. The caller passes its row counter by
 * reference, and the row builders leave it on the next free row, so successive calls stack from
 * top to bottom. Help icons go in column 0 and the content in column 1. The widgets come back in a
 * struct for the caller to use; no signal is connected here.
 */
#include "wizard/data_step_widgets.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace kelvora::datastep {

LabelTooltipIcon* helpIcon(QWidget* parent, const QString& name, const QString& tip)
{
    auto* icon = new LabelTooltipIcon(parent);
    icon->setObjectName(name);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/misc/wizard_tooltip.svg")).scaled(15, 15));
    icon->setFixedSize(15, 15);
    icon->setScaledContents(true);
    icon->setToolTip(tip);
    return icon;
}

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Takes up a whole row, 10 pixels high, and moves row past it.
void addSpacer(QGridLayout* grid, int& row)
{
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), row++, 0);
}

// With row at 4 on entry, the icon and caption share row 4, the path and button take row 5, the
// spacer takes row 6, and row ends as 7.
FileRow addFileRows(QWidget* page, QGridLayout* grid, int& row, const FileRowTexts& texts)
{
    grid->addWidget(helpIcon(page, QStringLiteral("helpFile"), texts.help), row, 0);
    grid->addWidget(namedLabel(page, texts.captionName, texts.caption), row++, 1);
    FileRow result;
    auto* fileRow = new QHBoxLayout;
    result.path = new LineEditCompactPath(page);
    result.path->setObjectName(texts.pathName);
    result.path->setReadOnly(true);
    // Tab skips the read-only path, yet a click can still focus it.
    result.path->setFocusPolicy(Qt::ClickFocus);
    result.browse = new QPushButton(texts.browse, page);
    result.browse->setObjectName(QStringLiteral("buttonBrowse"));
    fileRow->addWidget(result.path, 1);
    fileRow->addWidget(result.browse);
    grid->addLayout(fileRow, row++, 1);
    addSpacer(grid, row);
    return result;
}

// axes must not exceed 3, the size of the names table; with 2, the X and Y rows are built and the
// Z entries of the result are not assigned here.
ScalingRows addScalingRows(QWidget* page, QGridLayout* grid, int& row, int axes, const ScalingTexts& texts)
{
    ScalingRows result;
    grid->addWidget(helpIcon(page, QStringLiteral("helpScaling"), texts.help), row, 0);
    result.caption = namedLabel(page, QStringLiteral("labelScaling"), texts.caption);
    grid->addWidget(result.caption, row++, 1);
    auto* scalingRow = new QHBoxLayout;
    auto* scaleGrid = new QGridLayout;
    const char* names[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < axes; ++axis) {
        const QString a = QLatin1String(names[axis]);
        result.labels[axis] = namedLabel(page, QStringLiteral("labelScale") + a, a);
        result.edits[axis] = new LineEditDouble(page);
        result.edits[axis]->setObjectName(QStringLiteral("editScale") + a);
        result.edits[axis]->setFixedWidth(kEditWidth);
        result.units[axis] = new LabelDistanceUnit(page);
        // For X the three widgets are named labelScaleX, editScaleX and labelScaleXUnit.
        result.units[axis]->setObjectName(QStringLiteral("labelScale") + a + QStringLiteral("Unit"));
        scaleGrid->addWidget(result.labels[axis], axis, 0);
        scaleGrid->addWidget(result.edits[axis], axis, 1);
        scaleGrid->addWidget(result.units[axis], axis, 2);
    }
    result.uniform = new CheckBox(page);
    result.uniform->setObjectName(QStringLiteral("checkScaleUniform"));
    result.uniform->setText(texts.uniform);
    // The index axes is the first row below those of the loop, for example row 2 after X and Y in
    // rows 0 and 1; the box spans all three columns.
    scaleGrid->addWidget(result.uniform, axes, 0, 1, 3);
    scalingRow->addLayout(scaleGrid);
    auto* line = new QFrame(page);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // As tall as the scaling rows: the page's last spacer takes the free height.
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    scalingRow->addWidget(line);
    auto* modeColumn = new QVBoxLayout;
    result.modes = new QButtonGroup(page);
    result.modes->setObjectName(QStringLiteral("radioGroupScalingMode"));
    result.factors = new QRadioButton(texts.factors, page);
    result.factors->setObjectName(QStringLiteral("radioScaleFactors"));
    result.dimensions = new QRadioButton(texts.dimensions, page);
    result.dimensions->setObjectName(QStringLiteral("radioScaleDimensions"));
    modeColumn->addWidget(result.factors);
    modeColumn->addWidget(result.dimensions);
    modeColumn->setAlignment(Qt::AlignTop);
    scalingRow->addLayout(modeColumn);
    // Takes the spare width, so the columns stay together at the left.
    scalingRow->addStretch(1);
    grid->addLayout(scalingRow, row++, 1);
    addSpacer(grid, row);
    return result;
}

} // namespace kelvora::datastep
