#include "ui/toolkit/edit_geo_tabs_form.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const char* icon, bool checkable, QButtonGroup* group)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setCheckable(checkable);
    if (group)
        group->addButton(button);
    return button;
}

LineEditDoubleDistance* distanceEdit(QWidget* parent, const char* name, int maxWidth)
{
    auto* edit = new LineEditDoubleDistance(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (maxWidth > 0)
        edit->setMaximumWidth(maxWidth);
    return edit;
}

LabelDistanceUnit* unitLabel(QWidget* parent, const char* name)
{
    auto* label = new LabelDistanceUnit(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel* signLabel(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

void EditGeoTabsForm::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("DlgEditGeoTabs"));
    dialog->resize(850, 600);
    dialog->setMinimumHeight(600);
    dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    horizontalLayout = new QHBoxLayout(dialog);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(3, 3, 3, 3);
    sideView = new QWidget(dialog);
    sideView->setObjectName(QStringLiteral("sideView"));
    sideView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout->addWidget(sideView);
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    int left = 0, top = 0, right = 0, bottom = 0;
    verticalLayout->getContentsMargins(&left, &top, &right, &bottom);
    verticalLayout->setContentsMargins(left, top, right, 5);
    horizontalLayout->addLayout(verticalLayout);

    setupToolButtons(dialog);
    verticalLayout->addLayout(gridLayoutButtons);

    textToolInfo = new QLabel(dialog);
    textToolInfo->setObjectName(QStringLiteral("textToolInfo"));
    textToolInfo->setWordWrap(true);
    textToolInfo->setText(QStringLiteral("[[INFOTEXT\nINFOTEXT]]"));
    verticalLayout->addWidget(textToolInfo);
    verticalLayout->addItem(new QSpacerItem(10, 1, QSizePolicy::Minimum, QSizePolicy::Fixed));

    gridLayoutData = new QGridLayout;
    gridLayoutData->setObjectName(QStringLiteral("gridLayoutData"));
    setupTabParameters(dialog);
    setupBoundaries(dialog);
    verticalLayout->addLayout(gridLayoutData);
    verticalLayout->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Expanding));

    setupMouseCoordinates(dialog);
    verticalLayout->addLayout(gridLayoutCoords);

    auto* line = new QFrame(dialog);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    buttonBox->setMaximumWidth(225);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    verticalLayout->addWidget(buttonBox);

    QWidget* order[] = {buttonItemsVisible,
                        buttonTopView,
                        buttonFrontView,
                        buttonLeftView,
                        buttonBottomView,
                        buttonBackView,
                        buttonRightView,
                        buttonPreviousView,
                        buttonNextView,
                        buttonPan,
                        buttonZoom,
                        buttonZoomWindow,
                        buttonZoomAll,
                        buttonAddTab,
                        buttonDrawTab,
                        buttonResizeTab,
                        buttonMoveTab,
                        buttonDeleteTab,
                        buttonSelectTab,
                        buttonRotateTabCCWBig,
                        buttonRotateTabCCWSmall,
                        buttonRotateTabCWSmall,
                        comboShape,
                        editLength,
                        editWidth,
                        editHeight,
                        comboZPosition,
                        buttonSyncAll,
                        editMinX,
                        editMaxX,
                        editMinY,
                        editMaxY,
                        editMinZ,
                        editMaxZ,
                        textParentMinX,
                        textParentMaxX,
                        textParentMinY,
                        textParentMaxY,
                        textParentMinZ,
                        textParentMaxZ};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

// The view tools (rows 0 and 1) and the tab tools (rows 2 and 3).
void EditGeoTabsForm::setupToolButtons(QDialog* dialog)
{
    gridLayoutButtons = new QGridLayout;
    gridLayoutButtons->setObjectName(QStringLiteral("gridLayoutButtons"));
    gridLayoutButtons->setSpacing(2);
    buttonGroupViewPoint = new QButtonGroup(dialog);
    buttonGroupViewPoint->setObjectName(QStringLiteral("buttonGroupViewPoint"));
    buttonGroupMouseFunction = new QButtonGroup(dialog);
    buttonGroupMouseFunction->setObjectName(QStringLiteral("buttonGroupMouseFunction"));
    QButtonGroup* view = buttonGroupViewPoint;
    QButtonGroup* mouse = buttonGroupMouseFunction;
    const struct {
        QToolButton** slot;
        const char* name;
        const char* icon;
        bool checkable;
        QButtonGroup* group;
        int row, column;
    } buttons[] = {
        {&buttonItemsVisible, "buttonItemsVisible", ":/icons/toolbar/view_objects.png", false, nullptr, 0, 0},
        {&buttonTopView, "buttonTopView", ":/icons/toolbar/viewpoint_top.svg", true, view, 0, 1},
        {&buttonFrontView, "buttonFrontView", ":/icons/toolbar/viewpoint_front.svg", true, view, 0, 2},
        {&buttonLeftView, "buttonLeftView", ":/icons/toolbar/viewpoint_left.svg", true, view, 0, 3},
        {&buttonBottomView, "buttonBottomView", ":/icons/toolbar/viewpoint_bottom.svg", true, view, 0, 4},
        {&buttonBackView, "buttonBackView", ":/icons/toolbar/viewpoint_back.svg", true, view, 0, 5},
        {&buttonRightView, "buttonRightView", ":/icons/toolbar/viewpoint_right.svg", true, view, 0, 6},
        {&buttonPreviousView, "buttonPreviousView", ":/icons/toolbar/viewpoint_prev.png", false, nullptr, 0, 7},
        {&buttonNextView, "buttonNextView", ":/icons/toolbar/viewpoint_next.png", false, nullptr, 0, 8},
        {&buttonPan, "buttonPan", ":/icons/toolbar/view_mouse_pan.png", true, mouse, 1, 5},
        {&buttonZoom, "buttonZoom", ":/icons/toolbar/view_mouse_zoom_pos.png", true, mouse, 1, 6},
        {&buttonZoomWindow, "buttonZoomWindow", ":/icons/toolbar/view_mouse_zoom_window.png", true, mouse, 1, 7},
        {&buttonZoomAll, "buttonZoomAll", ":/icons/toolbar/view_mouse_zoom_all.png", false, nullptr, 1, 8},
        {&buttonAddTab, "buttonAddTab", ":/icons/viewdialog/misc/add_geotab.svg", true, mouse, 2, 0},
        {&buttonDrawTab, "buttonDrawTab", ":/icons/viewdialog/misc/draw_geotab.svg", true, mouse, 2, 1},
        {&buttonResizeTab, "buttonResizeTab", ":/icons/viewdialog/segment/ff_size.svg", true, mouse, 2, 2},
        {&buttonMoveTab, "buttonMoveTab", ":/icons/viewdialog/misc/move_geotab.svg", true, mouse, 2, 3},
        {&buttonDeleteTab, "buttonDeleteTab", ":/icons/viewdialog/misc/del_geotab.svg", true, mouse, 2, 4},
        {&buttonSelectTab, "buttonSelectTab", ":/cursors/cursor_hand_pointing.svg", true, mouse, 3, 0},
        {&buttonRotateTabCCWBig, "buttonRotateTabCCWBig", ":/icons/viewdialog/misc/rotate90CCW_geotab.svg", false,
         nullptr, 3, 1},
        {&buttonRotateTabCCWSmall, "buttonRotateTabCCWSmall", ":/icons/viewdialog/misc/rotate15CCW_geotab.svg", false,
         nullptr, 3, 2},
        {&buttonRotateTabCWSmall, "buttonRotateTabCWSmall", ":/icons/viewdialog/misc/rotate15CW_geotab.svg", false,
         nullptr, 3, 3},
    };
    for (const auto& b : buttons) {
        *b.slot = toolButton(dialog, b.name, b.icon, b.checkable, b.group);
        gridLayoutButtons->addWidget(*b.slot, b.row, b.column);
    }
    buttonNextView->setText(QStringLiteral("..."));
    buttonSelectTab->setText(QStringLiteral("..."));
}

// The selected tab's shape, sizes and Z position.
void EditGeoTabsForm::setupTabParameters(QDialog* dialog)
{
    labelShape = new Label(dialog);
    labelShape->setObjectName(QStringLiteral("labelShape"));
    comboShape = new ComboBox(dialog);
    comboShape->setObjectName(QStringLiteral("comboShape"));
    comboShape->setMaximumWidth(98);
    gridLayoutData->addWidget(labelShape, 0, 0, 1, 2);
    gridLayoutData->addWidget(comboShape, 0, 2, 1, 2);
    const struct {
        Label** label;
        const char* labelName;
        LineEditDoubleDistance** edit;
        const char* editName;
        LabelDistanceUnit** unit;
        const char* unitName;
        int row;
    } sizes[] = {{&labelLength, "labelLength", &editLength, "editLength", &labelLengthUnit, "labelLengthUnit", 1},
                 {&labelWidth, "labelWidth", &editWidth, "editWidth", &labelWidthUnit, "labelWidthUnit", 2},
                 {&labelHeight, "labelHeight", &editHeight, "editHeight", &labelHeightUnit, "labelHeightUnit", 3}};
    for (const auto& s : sizes) {
        *s.label = new Label(dialog);
        (*s.label)->setObjectName(QString::fromLatin1(s.labelName));
        (*s.label)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        *s.edit = distanceEdit(dialog, s.editName, 63);
        *s.unit = unitLabel(dialog, s.unitName);
        gridLayoutData->addWidget(*s.label, s.row, 0, 1, 2);
        gridLayoutData->addWidget(*s.edit, s.row, 2);
        gridLayoutData->addWidget(*s.unit, s.row, 3);
    }
    labelZPosition = new Label(dialog);
    labelZPosition->setObjectName(QStringLiteral("labelZPosition"));
    comboZPosition = new ComboBoxWithIDs(dialog);
    comboZPosition->setObjectName(QStringLiteral("comboZPosition"));
    comboZPosition->setMaximumWidth(98);
    gridLayoutData->addWidget(labelZPosition, 4, 0, 1, 2);
    gridLayoutData->addWidget(comboZPosition, 4, 2, 1, 2);
    buttonSyncAll = new QPushButton(dialog);
    buttonSyncAll->setObjectName(QStringLiteral("buttonSyncAll"));
    buttonSyncAll->setMinimumWidth(206);
    gridLayoutData->addWidget(buttonSyncAll, 5, 0, 1, 4, Qt::AlignHCenter);
    gridLayoutData->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 6, 0);
}

// The selected tab's boundaries and, below them, its parent's.
void EditGeoTabsForm::setupBoundaries(QDialog* dialog)
{
    titlePosition = new QLabel(dialog);
    titlePosition->setObjectName(QStringLiteral("titlePosition"));
    gridLayoutData->addWidget(titlePosition, 7, 1, 1, 3);
    const struct {
        QLabel** sign;
        const char* signName;
        const char* text;
        LineEditDoubleDistance** min;
        const char* minName;
        LineEditDoubleDistance** max;
        const char* maxName;
        LabelDistanceUnit** unit;
        const char* unitName;
        int row;
        bool disabled;
    } bounds[] = {
        {&labelXSign, "labelXSign", "X", &editMinX, "editMinX", &editMaxX, "editMaxX", &labelXUnit, "labelXUnit", 8,
         true},
        {&labelYSign, "labelYSign", "Y", &editMinY, "editMinY", &editMaxY, "editMaxY", &labelYUnit, "labelYUnit", 9,
         true},
        {&labelZSign, "labelZSign", "Z", &editMinZ, "editMinZ", &editMaxZ, "editMaxZ", &labelZUnit, "labelZUnit", 10,
         false},
        {&labelParentXSign, "labelParentXSign", "X", &textParentMinX, "textParentMinX", &textParentMaxX,
         "textParentMaxX", &labelParentXUnit, "labelParentXUnit", 12, true},
        {&labelParentYSign, "labelParentYSign", "Y", &textParentMinY, "textParentMinY", &textParentMaxY,
         "textParentMaxY", &labelParentYUnit, "labelParentYUnit", 13, true},
        {&labelParentZSign, "labelParentZSign", "Z", &textParentMinZ, "textParentMinZ", &textParentMaxZ,
         "textParentMaxZ", &labelParentZUnit, "labelParentZUnit", 14, true},
    };
    for (const auto& b : bounds) {
        *b.sign = signLabel(dialog, b.signName, b.text);
        *b.min = distanceEdit(dialog, b.minName, 0);
        *b.max = distanceEdit(dialog, b.maxName, 0);
        *b.unit = unitLabel(dialog, b.unitName);
        if (b.disabled) {
            (*b.min)->disable();
            (*b.max)->disable();
        }
        gridLayoutData->addWidget(*b.sign, b.row, 0);
        gridLayoutData->addWidget(*b.min, b.row, 1);
        gridLayoutData->addWidget(*b.max, b.row, 2);
        gridLayoutData->addWidget(*b.unit, b.row, 3);
    }
    titleParent = new QLabel(dialog);
    titleParent->setObjectName(QStringLiteral("titleParent"));
    gridLayoutData->addWidget(titleParent, 11, 1, 1, 3);
}

void EditGeoTabsForm::setupMouseCoordinates(QDialog* dialog)
{
    gridLayoutCoords = new QGridLayout;
    gridLayoutCoords->setObjectName(QStringLiteral("gridLayoutCoords"));
    gridLayoutCoords->setContentsMargins(12, 0, 0, 0);
    labeMousePos = new QLabel(dialog);
    labeMousePos->setObjectName(QStringLiteral("labeMousePos"));
    gridLayoutCoords->addWidget(labeMousePos, 0, 0);
    LabelCoord** coords[3] = {&textMouseX, &textMouseY, &textMouseZ};
    const char* coordNames[3] = {"textMouseX", "textMouseY", "textMouseZ"};
    for (int i = 0; i < 3; ++i) {
        *coords[i] = new LabelCoord(dialog);
        (*coords[i])->setObjectName(QString::fromLatin1(coordNames[i]));
        (*coords[i])->setFrameShape(QFrame::Box);
        (*coords[i])->setAlignment(Qt::AlignCenter);
        (*coords[i])->setText(QStringLiteral("0.000"));
        gridLayoutCoords->addWidget(*coords[i], 0, i + 1);
    }
    checkTranslatedCoords = new CheckBox(dialog);
    checkTranslatedCoords->setObjectName(QStringLiteral("checkTranslatedCoords"));
    gridLayoutCoords->addWidget(checkTranslatedCoords, 1, 0, 1, 4);
    gridLayoutCoords->setColumnStretch(0, 1);
    for (int column = 1; column <= 3; ++column)
        gridLayoutCoords->setColumnStretch(column, 2);
}

void EditGeoTabsForm::retranslateUi(QDialog* /*dialog*/)
{
    const struct {
        QToolButton* button;
        QString tip;
    } tips[] = {
        {buttonItemsVisible, tr("Items Visible")},
        {buttonTopView, tr("Top View")},
        {buttonFrontView, tr("Front View")},
        {buttonLeftView, tr("Left View")},
        {buttonBottomView, tr("Bottom View")},
        {buttonBackView, tr("Back View")},
        {buttonRightView, tr("Right View")},
        {buttonPreviousView, tr("Previous View")},
        {buttonNextView, tr("Next View")},
        {buttonPan, tr("Mouse Panning")},
        {buttonZoom, tr("Mouse Zooming")},
        {buttonZoomWindow, tr("Mouse Zoom Window")},
        {buttonZoomAll, tr("Zoom All")},
        {buttonAddTab, tr("Add New Tab")},
        {buttonDrawTab, tr("Draw New Tab")},
        {buttonResizeTab, tr("Resize or Rotate Tab\n\nPoints:\n    resize tab\n    SHIFT: resize, keep aspect ratio\n"
                             "    SHIFT+CTRL: resize length or width only\n\nOutside points:\n    rotate tab\n"
                             "    SHIFT:  rotate 15°\n    SHIFT+CTRL:  rotate 5°\n    CTRL:  rotate 1°\n\nLines:\n"
                             "    move line")},
        {buttonMoveTab, tr("Move Tab")},
        {buttonDeleteTab, tr("Delete Tab")},
        {buttonSelectTab, tr("Select Tab")},
        {buttonRotateTabCCWBig, tr("Rotate Tab 90° counterclockwise")},
        {buttonRotateTabCCWSmall, tr("Rotate Tab 15° counterclockwise")},
        {buttonRotateTabCWSmall, tr("Rotate Tab 15° clockwise")},
    };
    for (const auto& t : tips)
        t.button->setToolTip(t.tip);
    labelShape->setText(tr("Shape"));
    labelLength->setText(tr("Length"));
    labelWidth->setText(tr("Width"));
    labelHeight->setText(tr("Height"));
    labelZPosition->setText(tr("Z position"));
    buttonSyncAll->setText(tr("Sync all ..."));
    titlePosition->setText(tr("Boundaries of tab"));
    titleParent->setText(tr("Boundaries of geometry"));
    labeMousePos->setText(tr("Mouse"));
    checkTranslatedCoords->setText(tr("Display translated coordinates"));
}
