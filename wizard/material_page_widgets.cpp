/*
 * Builds the recurring pieces of a material page and places them in a grid the caller supplies.
 * The small makers create one widget under the given parent and set its object name; the row
 * builders combine them and move the caller's row counter on, so calls made one after the other
 * stack their sections. The structs they return only point at the widgets the page has to reach
 * later; the Qt parent owns and deletes them.
 */
#include "wizard/material_page_widgets.h"

#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

namespace kelvora::materialpage {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct MaterialPageWidgetsText {
    Q_DECLARE_TR_FUNCTIONS(Wizard3DSingleSidedMaterialPage)
};

} // namespace

LabelTooltipIcon* helpIcon(QWidget* parent, const QString& name, const QString& tip)
{
    auto* help = new LabelTooltipIcon(parent);
    help->setObjectName(name);
    help->setPixmap(QPixmap(QStringLiteral(":/icons/misc/wizard_tooltip.svg")).scaled(15, 15));
    help->setToolTip(tip);
    return help;
}

QLabel* picture(QWidget* parent, const QString& name, const QString& file, QLayout* buttons)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    const QPixmap pixmap(QStringLiteral(":/gfx/wizard/") + file);
    label->setPixmap(pixmap);
    // Fixing the label to the picture's size keeps a page layout from stretching it, which would
    // move the buttons away from the spots they mark.
    label->setFixedSize(pixmap.size());
    if (buttons) {
        // With the style's default margins the buttons would sit inside the picture's edges. The
        // label takes ownership of the layout.
        buttons->setContentsMargins(0, 0, 0, 0);
        label->setLayout(buttons);
    }
    return label;
}

Qt::Alignment edgeAlignment(int column)
{
    // Any column other than 0 and 1 ends up at the right edge.
    return column == 0 ? Qt::AlignLeft : column == 1 ? Qt::AlignHCenter : Qt::AlignRight;
}

QAbstractButton* addRadio(QWidget* parent, QButtonGroup* group, const QString& name, const QString& text, int id,
                          bool withDependents)
{
    // Both branches are cast because the conditional operator needs one common type. A caller that
    // passes true may cast the result back to RadioButton.
    QAbstractButton* button = withDependents ? static_cast<QAbstractButton*>(new RadioButton(parent))
                                             : static_cast<QAbstractButton*>(new QRadioButton(parent));
    button->setObjectName(name);
    button->setText(text);
    // The group reports a choice by this id, so each button of a group needs its own.
    group->addButton(button, id);
    return button;
}

LineEditDoubleDistance* positiveEdit(QWidget* parent, const QString& name, const QString& label)
{
    auto* edit = new LineEditDoubleDistance(parent);
    edit->setObjectName(name);
    // The lower bound is excluded, so 0 is refused, while the largest double stands for no upper
    // limit.
    edit->setRange(0.0, std::numeric_limits<double>::max(), false, true);
    edit->setLabelText(label);
    return edit;
}

QLabel* addSectionCaption(QWidget* parent, QGridLayout* grid, int& row, const QString& name, const QString& help,
                          const QString& caption)
{
    // The icon does not move row on, because the caption belongs beside it. With row 4 both land
    // in row 4 and the caller continues at 5.
    grid->addWidget(helpIcon(parent, QStringLiteral("help") + name, help), row, 0, Qt::AlignTop);
    auto* label = new QLabel(caption, parent);
    grid->addWidget(label, row++, 1, 1, 3);
    return label;
}

SupportRows addSupportRows(QWidget* parent, QGridLayout* grid, int& row)
{
    // Takes four rows: starting at 5, the caption is in 5, the three choices are in 6, 7 and 8,
    // and row comes back as 9.
    SupportRows rows;
    QLabel* caption = addSectionCaption(
        parent, grid, row, QStringLiteral("Supports"),
        MaterialPageWidgetsText::tr("Support tabs are used to keep the part connected to the rest of the block "
                                    "while machining. Default tabs are placed around the part for XYZ machining "
                                    "and along the rotation axis for rotary machining; \"Set...\" places custom "
                                    "tabs. (Part parameters, tab Support)"),
        MaterialPageWidgetsText::tr("Support tabs:"));
    caption->setObjectName(QStringLiteral("labelSupports"));
    rows.group = new QButtonGroup(parent);
    rows.group->setObjectName(QStringLiteral("radioGroupSupports"));
    grid->addWidget(addRadio(parent, rows.group, QStringLiteral("radioSupportsNone"),
                             MaterialPageWidgetsText::tr("Don't add support tabs"), 0),
                    row++, 1, 1, 3);
    grid->addWidget(addRadio(parent, rows.group, QStringLiteral("radioSupportsDefault"),
                             MaterialPageWidgetsText::tr("Default support tabs"), 1),
                    row++, 1, 1, 3);
    // The cast is valid only because the last argument is true, which makes addRadio create a
    // RadioButton.
    auto* custom = static_cast<RadioButton*>(addRadio(parent, rows.group, QStringLiteral("radioSupportsCustom"),
                                                      MaterialPageWidgetsText::tr("Custom"), 2, true));
    // The choice, its tab count and the button share one row, so row moves on only with the last
    // of them.
    grid->addWidget(custom, row, 1);
    rows.numTabs = new LineEditInt(parent);
    rows.numTabs->setObjectName(QStringLiteral("textNumTabs"));
    // The count is for display; custom tabs are placed through the button next to it.
    rows.numTabs->setReadOnly(true);
    grid->addWidget(rows.numTabs, row, 2);
    rows.setButton = new QPushButton(MaterialPageWidgetsText::tr("Set..."), parent);
    rows.setButton->setObjectName(QStringLiteral("btnTabsCustom"));
    grid->addWidget(rows.setButton, row++, 3);
    custom->addDependentControl(rows.numTabs);
    return rows;
}

DepthRows addDepthRows(QWidget* parent, QGridLayout* grid, int& row, const DepthTexts& texts)
{
    DepthRows rows;
    // Takes three rows, for caption, suggestion and default choice: starting at 0, the caller gets
    // back 3.
    addSectionCaption(parent, grid, row, QStringLiteral("Depth"), texts.help, texts.caption);
    rows.suggestion = new QLabel(texts.suggestion, parent);
    rows.suggestion->setObjectName(QStringLiteral("labelDepthSuggestion"));
    grid->addWidget(rows.suggestion, row++, 1, 1, 3);
    rows.group = new QButtonGroup(parent);
    rows.group->setObjectName(QStringLiteral("radioGroupDepth"));
    grid->addWidget(addRadio(parent, rows.group, QStringLiteral("radioDepthDefault"), texts.defaultChoice, 0, true),
                    row++, 1);
    // The custom choice joins the group here but not the grid, so it has no place on the page
    // until the caller gives it one.
    rows.custom = static_cast<RadioButton*>(
        addRadio(parent, rows.group, QStringLiteral("radioDepthCustom"), texts.customChoice, 1, true));
    return rows;
}

DepthEdit depthEdit(QWidget* parent, const QString& name, const QString& caption, RadioButton* custom)
{
    DepthEdit depth;
    depth.label = new QLabel(caption, parent);
    depth.label->setObjectName(QStringLiteral("label") + name);
    depth.edit = positiveEdit(parent, QStringLiteral("edit") + name, caption);
    depth.unit = new LabelDistanceUnit(parent);
    depth.unit->setObjectName(QStringLiteral("label") + name + QStringLiteral("Unit"));
    depth.edit->addDependentLabel(depth.unit);
    // The button is used without a check, so addDepthRows, which creates it, has to run first.
    custom->addDependentWidget(depth.edit);
    return depth;
}

} // namespace kelvora::materialpage
