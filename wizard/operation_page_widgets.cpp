/*
 * Builds the two speed rows of a page as one grid: caption, edit field and unit in columns 0 to 2,
 * with the feedrate above the spindle speed.
 */
#include "wizard/operation_page_widgets.h"

#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QGridLayout>
#include <QLabel>

namespace kelvora::operationpage {

SpeedRows speedRows(QWidget* page, const SpeedTexts& texts)
{
    SpeedRows rows;
    // The grid has no parent, so the caller must install it on a widget or in another layout; the
    // six widgets belong to the page from the start.
    rows.layout = new QGridLayout;
    rows.feedrateLabel = new QLabel(texts.feedrate, page);
    rows.feedrate = new LineEditDoubleFeedrate(page);
    rows.feedrate->setObjectName(QStringLiteral("editFeedrate"));
    rows.feedrateUnit = new LabelFeedrateUnit(page);
    rows.spindlespeedLabel = new QLabel(texts.spindlespeed, page);
    rows.spindlespeed = new LineEditInt(page);
    rows.spindlespeed->setObjectName(QStringLiteral("editSpindlespeed"));
    rows.spindlespeedUnit = new QLabel(texts.rpm, page);
    rows.layout->addWidget(rows.feedrateLabel, 0, 0);
    rows.layout->addWidget(rows.feedrate, 0, 1);
    rows.layout->addWidget(rows.feedrateUnit, 0, 2);
    rows.layout->addWidget(rows.spindlespeedLabel, 1, 0);
    rows.layout->addWidget(rows.spindlespeed, 1, 1);
    rows.layout->addWidget(rows.spindlespeedUnit, 1, 2);
    return rows;
}

} // namespace kelvora::operationpage
