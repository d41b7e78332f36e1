/*
 * Builds the curve selection group box and repacks its pointers for the selection logic.
 * buildSelectionGroup creates, names and places the widgets but checks no choice and connects no
 * signal; curveSelectionControls then joins them with a RadioGroup that the caller supplies.
 */
#include "dialogs/vector_operation/vector_page_widgets.h"

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/edit_vector_operation_gui.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

struct PageWidgetsText {
    Q_DECLARE_TR_FUNCTIONS(Dlg2DOperationPropertyPage)
};

} // namespace

SelectionGroupWidgets buildSelectionGroup(QWidget* parent, bool withFirstOperation, const QString& note)
{
    SelectionGroupWidgets w;
    w.group = new QGroupBox(PageWidgetsText::tr("Select curves"), parent);
    w.group->setObjectName(QStringLiteral("groupSelectCurves"));
    // Parented to parent, not to the group box. No radio button is added to it here.
    w.buttons = new QButtonGroup(parent);
    w.buttons->setObjectName(QStringLiteral("radioGroupCurveSelection"));
    auto* grid = new QGridLayout(w.group);
    const auto radio = [&](const QString& text, const char* name) {
        auto* button = new RadioButton(text, w.group);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    w.none = radio(PageWidgetsText::tr("None"), "radioSelectCurvesNone");
    w.all = radio(PageWidgetsText::tr("All"), "radioSelectCurvesAll");
    w.layer = radio(PageWidgetsText::tr("Layer"), "radioSelectCurvesLayer");
    w.layerCombo = new ComboBox(w.group);
    w.layerCombo->setObjectName(QStringLiteral("comboSelectCurvesLayers"));
    w.custom = radio(PageWidgetsText::tr("Custom"), "radioSelectCurvesCustom");
    w.select = new QPushButton(PageWidgetsText::tr("Select..."), w.group);
    w.select->setObjectName(QStringLiteral("btnSelectCurves"));
    w.count = new LineEditInt(w.group);
    w.count->setObjectName(QStringLiteral("textNumSelectedCurves"));
    w.count->setReadOnly(true);
    // The field only displays a number: read-only blocks typing, and disabling also keeps it out
    // of the tab order.
    w.count->setEnabled(false);
    w.count->setMaximumWidth(40);
    grid->addWidget(w.none, 0, 0);
    grid->addWidget(w.all, 1, 0);
    grid->addWidget(w.layer, 2, 0);
    grid->addWidget(w.layerCombo, 2, 1, 1, 2);
    grid->addWidget(w.custom, 3, 0);
    grid->addWidget(w.select, 3, 1);
    grid->addWidget(w.count, 3, 2);
    // Next free row. With the first-operation button in row 4 the note goes to row 5; without it
    // the note moves up to row 4.
    int row = 4;
    if (withFirstOperation) {
        w.firstOperation =
            radio(PageWidgetsText::tr("Selection of 1st Vector Operation"), "radioSelectCurvesFirstOper");
        grid->addWidget(w.firstOperation, row++, 0, 1, 3);
    }
    if (!note.isEmpty())
        grid->addWidget(new QLabel(note, w.group), row, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return w;
}

CurveSelectionControls curveSelectionControls(const SelectionGroupWidgets& widgets, RadioGroup* radioGroup)
{
    // Values are matched by position. Several neighbours are all RadioButton pointers, so swapping
    // two would still compile but bind the wrong buttons. firstOperation is passed as null when it
    // was not offered.
    return {radioGroup,     widgets.buttons,        widgets.none,       widgets.all,   widgets.layer,
            widgets.custom, widgets.firstOperation, widgets.layerCombo, widgets.select};
}
