/*
 * Fills and arranges a tool window with the extents of a project's active part. updateInformation
 * is the centre: it notes which data the project holds, writes the material, vector, geometry and
 * bitmap grids through setRow, and lets updateTabs arrange the pages. A data page sits in the main
 * tabs while the window is collapsed and in its own extra tab widget while it is expanded, so
 * m_expanded must agree with where the pages are. The first show restores the saved tab, mode and
 * check box, and each hide event saves them.
 */
#include "dialogs/view/dlg_view_part_information.h"

#include "foundation/math/box3d.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/user_settings.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/help_viewer.h"
#include "ui/toolkit/txt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct ViewPartInformationText {
    Q_DECLARE_TR_FUNCTIONS(DlgViewPartInformation)
};

const QString partInformationGeometryKey = QStringLiteral("DlgViewPartInformation");
const char* const kActivePageKey = "DlgViewPartInformationActivePage";
const char* const kExpandedKey = "DlgViewPartInformationExpanded";
const char* const kTranslateKey = "UseTranslationForPartInfo";

// A dash stands for a value that is missing; a blank marks a cell that has no meaning in its row,
// such as the minimum of a diameter.
const QString dash = QStringLiteral("-");
const QString blank = QStringLiteral(" ");

constexpr int kMainTabWidth = 250;

bool isInch()
{
    const Preferences* preferences = activePreferences();
    return preferences && preferences->isInch();
}

// A show or hide while the user is in another application is the window system's doing.
bool applicationInactive()
{
    return QGuiApplication::applicationState() == Qt::ApplicationInactive;
}

} // namespace

QString formatDistanceText(double mm)
{
    return QString::fromStdString(::Txt::formatDistance(mm, -1));
}

QString formatAngleText(double degrees)
{
    return QString::number(degrees, 'f', 2) + QChar(0x00B0);
}

// Builds the whole widget tree once. The pages are created here and later only move between tab
// widgets, so the pointers in m_pages stay valid for the window's life.
DlgViewPartInformation::DlgViewPartInformation(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(partInformationGeometryKey);
    m_layout = new QVBoxLayout(this);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_tabs = new QTabWidget(this);
    m_tabs->setFixedWidth(kMainTabWidth);
    m_layout->addWidget(m_tabs);
    for (int page = 0; page < kPageCount; ++page) {
        PageWidgets& widgets = m_pages[page];
        widgets.widget = new QWidget(this);
        auto* grid = new QGridLayout(widgets.widget);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                // Nothing shown here is markup, whatever a project file holds.
                auto* label = new QLabel(row == 0 || column == 0 ? QString() : dash, widgets.widget);
                label->setTextFormat(Qt::PlainText);
                if (column > 0)
                    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->addWidget(label, row, column);
                widgets.cells[row][column] = label;
            }
        widgets.cells[0][0]->setText(QStringLiteral("[-]"));
        widgets.cells[1][0]->setText(QStringLiteral("X"));
        widgets.cells[2][0]->setText(QStringLiteral("Y"));
        widgets.cells[3][0]->setText(QStringLiteral("Z"));
        m_tabs->addTab(widgets.widget, QString());
    }
    m_translate = new QCheckBox(this);
    auto* translateRow = new QHBoxLayout;
    translateRow->addWidget(m_translate);
    translateRow->addStretch();
    m_layout->addLayout(translateRow);
    // The extra tab widgets sit between the check box and the bottom row; they show only when
    // expanded and their data is present.
    for (int page = VectorPage; page < kPageCount; ++page) {
        auto* extra = new QTabWidget(this);
        extra->setFixedWidth(kMainTabWidth);
        extra->hide();
        m_layout->addWidget(extra);
        m_pages[page].extra = extra;
    }
    auto* bottom = new QHBoxLayout;
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    bottom->addWidget(m_buttons);
    bottom->addStretch();
    m_expandButton = new QToolButton(this);
    m_expandButton->setAutoRaise(true);
    m_expandButton->setArrowType(Qt::DownArrow);
    m_expandButton->setEnabled(false);
    bottom->addWidget(m_expandButton);
    m_layout->addLayout(bottom);

    connect(m_buttons->button(QDialogButtonBox::Close), &QPushButton::clicked, this,
            &DlgViewPartInformation::onButtonClose);
    connect(m_buttons, &QDialogButtonBox::helpRequested, this, &DlgViewPartInformation::onButtonHelp);
    connect(m_expandButton, &QToolButton::clicked, this, &DlgViewPartInformation::onButtonExpand);
    // clicked is not emitted by setChecked, so showEvent can restore the box without a refresh and
    // then refresh once itself.
    connect(m_translate, &QCheckBox::clicked, this, &DlgViewPartInformation::onCheckTranslateCoords);
    m_translate->setChecked(false);
    retranslate();
    // Until a project shows, only the material page is there.
    for (int page = VectorPage; page < kPageCount; ++page)
        m_tabs->removeTab(m_tabs->indexOf(m_pages[page].widget));
}

QString DlgViewPartInformation::pageTitle(int page) const
{
    switch (page) {
    case VectorPage: return ViewPartInformationText::tr("Vector");
    case GeometryPage: return ViewPartInformationText::tr("Geometry");
    case BitmapPage: return ViewPartInformationText::tr("Bitmap");
    default: return ViewPartInformationText::tr("Material");
    }
}

// Runs from the constructor and again on a language change. A page sits in the main tabs, in its
// extra tab widget or in neither; one in neither gets its title from pageTitle() when it is added
// again.
void DlgViewPartInformation::retranslate()
{
    setWindowTitle(ViewPartInformationText::tr("Part Information"));
    for (int page = 0; page < kPageCount; ++page) {
        PageWidgets& widgets = m_pages[page];
        if (const int index = m_tabs->indexOf(widgets.widget); index >= 0)
            m_tabs->setTabText(index, pageTitle(page));
        if (widgets.extra && widgets.extra->indexOf(widgets.widget) >= 0)
            widgets.extra->setTabText(0, pageTitle(page));
        widgets.cells[0][1]->setText(ViewPartInformationText::tr("Min"));
        widgets.cells[0][2]->setText(ViewPartInformationText::tr("Max"));
        widgets.cells[0][3]->setText(ViewPartInformationText::tr("Delta"));
    }
    m_translate->setText(ViewPartInformationText::tr("Use translated coordinates"));
}

// Null only forgets the project: the last figures and tabs stay, and updateInformation does
// nothing until another project is set. The pointer is kept, so the project must live until it is
// replaced here.
void DlgViewPartInformation::setProject(KvProject* project)
{
    m_project = project;
    if (m_project)
        updateInformation();
}

void DlgViewPartInformation::setRow(Page page, int row, const QString& label, const QString& min, const QString& max,
                                    const QString& size)
{
    auto& cells = m_pages[page].cells[row];
    cells[0]->setText(label);
    cells[1]->setText(min);
    cells[2]->setText(max);
    cells[3]->setText(size);
}

// Relies on updateInformation having checked the project and its active part. The offsets move
// positions only; sizes, radii and diameters are the same with or without translation.
void DlgViewPartInformation::updateMaterialPage(double dx, double dy, double dz, bool anyData)
{
    const MaterialBlock& block = m_project->activePart()->materialBlock();
    const auto value = [anyData](double mm) { return anyData ? formatDistanceText(mm) : dash; };
    setRow(MaterialPage, 1, QStringLiteral("X"), value(block.minX() + dx), value(block.maxX() + dx),
           value(block.sizeX()));
    // A cylinder with an inner radius shows both radii: with 10 and 25 the R row reads 10, 25 and
    // 15, and the D row gives the outer diameter, 50.
    if (block.isRadiusCylinder() && block.minR() > 0.0) {
        setRow(MaterialPage, 2, QStringLiteral("R"), value(block.minR()), value(block.maxR()),
               value(block.maxR() - block.minR()));
        setRow(MaterialPage, 3, QStringLiteral("D"), blank, blank, value(2.0 * block.maxR()));
    } else if (block.isRadiusCylinder()) {
        setRow(MaterialPage, 2, QStringLiteral("D"), blank, blank, value(2.0 * block.maxR()));
        // The row is cleared, label included, or the Z values of an earlier block would remain.
        setRow(MaterialPage, 3, blank, blank, blank, blank);
    } else {
        setRow(MaterialPage, 2, QStringLiteral("Y"), value(block.minY() + dy), value(block.maxY() + dy),
               value(block.sizeY()));
        setRow(MaterialPage, 3, QStringLiteral("Z"), value(block.minZ() + dz), value(block.maxZ() + dz),
               value(block.sizeZ()));
    }
}

// Vector, geometry and bitmap pages share this path and differ in where their box comes from.
// Example: a box from X 10 to 60 with dx -10 shows 0 and 50; both ends move, so the size stays 50.
void DlgViewPartInformation::updateDataPage(Page page, bool present, bool translate, double dx, double dy, double dz,
                                            bool rotary)
{
    const Part& part = *m_project->activePart();
    Box3D box;
    switch (page) {
    case VectorPage: box = part.vectorOperationsBox(); break;
    case GeometryPage: box = part.geometrySettings().geometryBox(); break;
    default: box = part.bitmapBox(); break;
    }
    // An empty vector or bitmap box stays empty: moving it would make it look valid.
    if (translate && (page == GeometryPage || box.isValid()))
        box.translate(dx, dy, dz);
    // With a rotation axis the Y values of vector and bitmap data are angles and go out as row A
    // in degrees; geometry keeps its Y as a length.
    const bool angles = rotary && page != GeometryPage;
    // Data without a box (vector data no operation machines yet) has no extent to show.
    const bool shown = present && box.isValid();
    const auto length = [shown](double mm) { return shown ? formatDistanceText(mm) : dash; };
    const auto y = [shown, angles](double v) {
        return !shown ? dash : angles ? formatAngleText(v) : formatDistanceText(v);
    };
    setRow(page, 1, QStringLiteral("X"), length(box.minX), length(box.maxX), length(box.sizeX()));
    setRow(page, 2, angles ? QStringLiteral("A") : QStringLiteral("Y"), y(box.minY), y(box.maxY), y(box.sizeY()));
    setRow(page, 3, QStringLiteral("Z"), length(box.minZ), length(box.maxZ), length(box.sizeZ()));
}

// Without a project or an active part the window is left as it is. The order inside is fixed: the
// present flags first, then the cells, then the tabs, which follow the flags.
void DlgViewPartInformation::updateInformation()
{
    if (!m_project || !m_project->activePart())
        return;
    // The old tab and flags are taken before the flags are overwritten and before updateTabs
    // removes and adds pages, which can change the current tab.
    const int previousTab = m_tabs->currentIndex();
    const std::array<bool, kPageCount> wasPresent = {true, m_pages[VectorPage].present, m_pages[GeometryPage].present,
                                                     m_pages[BitmapPage].present};
    const Part& part = *m_project->activePart();
    const bool translate = m_translate->isChecked();
    double dx = 0.0, dy = 0.0, dz = 0.0;
    if (translate)
        part.translation(dx, dy, dz);
    m_pages[VectorPage].present = m_project->isVectorDataPresent();
    m_pages[GeometryPage].present = m_project->isGeometryDataPresent();
    m_pages[BitmapPage].present = m_project->isBitmapDataPresent();
    const bool anyData = m_pages[VectorPage].present || m_pages[GeometryPage].present || m_pages[BitmapPage].present;

    updateMaterialPage(dx, dy, dz, anyData);
    const bool rotary = part.useRotationAxis();
    for (int page = VectorPage; page < kPageCount; ++page)
        updateDataPage(static_cast<Page>(page), m_pages[page].present, translate, dx, dy, dz, rotary);
    const QString unit = isInch() ? QStringLiteral("[inch]") : QStringLiteral("[mm]");
    for (PageWidgets& widgets : m_pages)
        widgets.cells[0][0]->setText(unit);

    updateTabs();
    // The old index means the same page only if the same data is present. With geometry alone,
    // index 1 is Geometry; once vector data is added, index 1 is Vector, so the old index is then
    // not restored.
    bool sameData = true;
    for (int page = VectorPage; page < kPageCount; ++page)
        sameData = sameData && wasPresent[page] == m_pages[page].present;
    if (sameData && previousTab >= 0) {
        m_tabs->setCurrentIndex(previousTab);
        m_rememberedTab = m_tabs->currentIndex();
    }
}

// Appends in page order and skips pages already there. The order Vector, Geometry, Bitmap holds
// only if none of them is in the tabs yet, so updateTabs and expand take them all out first.
void DlgViewPartInformation::addPresentPagesToMainTabs()
{
    for (int page = VectorPage; page < kPageCount; ++page)
        if (m_pages[page].present && m_tabs->indexOf(m_pages[page].widget) < 0)
            m_tabs->addTab(m_pages[page].widget, pageTitle(page));
}

// Collapsed, the data pages are taken out and the present ones put back, which keeps their order
// when one appears in between. Expanded, the pages stay in their extra tab widgets and only the
// visibility changes.
void DlgViewPartInformation::updateTabs()
{
    bool any = false;
    for (int page = VectorPage; page < kPageCount; ++page) {
        PageWidgets& widgets = m_pages[page];
        any = any || widgets.present;
        widgets.extra->setVisible(m_expanded && widgets.present);
        if (!m_expanded && m_tabs->indexOf(widgets.widget) >= 0)
            m_tabs->removeTab(m_tabs->indexOf(widgets.widget));
    }
    if (!m_expanded)
        addPresentPagesToMainTabs();
    m_expandButton->setEnabled(any);
}

// The kind is a page number but the result is a tab index, and they differ when pages are absent:
// with geometry as the only data, kind 2 returns 1. While expanded the data pages are not in the
// main tabs, so Material is selected.
int DlgViewPartInformation::selectTab(int kind)
{
    QWidget* wanted = m_pages[MaterialPage].widget;
    if (kind >= VectorPage && kind <= BitmapPage && m_pages[kind].present && m_tabs->indexOf(m_pages[kind].widget) >= 0)
        wanted = m_pages[kind].widget;
    m_tabs->setCurrentWidget(wanted);
    m_rememberedTab = m_tabs->currentIndex();
    return m_rememberedTab;
}

int DlgViewPartInformation::currentTab() const
{
    return m_tabs->currentIndex();
}

void DlgViewPartInformation::collapseAndShow()
{
    if (m_expanded)
        collapse();
    show();
}

// Moves each data page into its extra tab widget, absent ones too but hidden, so a later
// updateTabs needs only to show them when their data arrives.
void DlgViewPartInformation::expand()
{
    if (m_expanded)
        return;
    // Must be read before the removals below, which leave only Material in the main tabs.
    m_rememberedTab = m_tabs->currentIndex();
    for (int page = VectorPage; page < kPageCount; ++page) {
        PageWidgets& widgets = m_pages[page];
        if (const int index = m_tabs->indexOf(widgets.widget); index >= 0)
            m_tabs->removeTab(index);
        widgets.extra->addTab(widgets.widget, pageTitle(page));
        widgets.extra->setVisible(widgets.present);
    }
    m_expandButton->setArrowType(Qt::UpArrow);
    m_expanded = true;
}

void DlgViewPartInformation::collapse()
{
    if (!m_expanded)
        return;
    m_expandButton->setArrowType(Qt::DownArrow);
    m_expanded = false;
    for (int page = VectorPage; page < kPageCount; ++page) {
        PageWidgets& widgets = m_pages[page];
        widgets.extra->removeTab(widgets.extra->indexOf(widgets.widget));
        widgets.extra->hide();
    }
    addPresentPagesToMainTabs();
    // The remembered index can be used only now that the pages are back; QTabWidget ignores an
    // index beyond its last tab.
    m_tabs->setCurrentIndex(m_rememberedTab);
}

void DlgViewPartInformation::onButtonClose()
{
    hide();
}

void DlgViewPartInformation::onButtonHelp()
{
    showHelp(nullptr, QStringLiteral("hidd_part_information.htm"));
}

void DlgViewPartInformation::onButtonExpand()
{
    if (m_expanded)
        collapse();
    else
        expand();
    show();
}

void DlgViewPartInformation::onCheckTranslateCoords()
{
    updateInformation();
}

void DlgViewPartInformation::setVisible(bool visible)
{
    if (applicationInactive())
        return;
    QDialog::setVisible(visible);
}

void DlgViewPartInformation::showEvent(QShowEvent* event)
{
    if (m_firstShow) {
        m_firstShow = false;
        restoreWindowGeometry(this, partInformationGeometryKey);
        UserLayoutSettings layout;
        const int page = layout.value(kActivePageKey, 0).toInt();
        const bool expanded = layout.value(kExpandedKey, false).toBool();
        m_translate->setChecked(UserSettings(QStringLiteral("Settings")).value(kTranslateKey, true).toBool());
        // Needed before the tab is chosen, because it adds the pages whose data is present. A
        // saved index of 3 with only two tabs is then limited to 1; Material is always there, so
        // the count is at least 1.
        updateInformation();
        m_tabs->setCurrentIndex(std::clamp(page, 0, m_tabs->count() - 1));
        m_rememberedTab = m_tabs->currentIndex();
        // Comes last, as expand() remembers the tab that is current at that moment.
        if (expanded)
            expand();
    }
    QDialog::showEvent(event);
}

// The settings are written on each hide event, a spontaneous one included; hidden() is emitted
// only when the program itself hid the window.
void DlgViewPartInformation::hideEvent(QHideEvent* event)
{
    saveWindowGeometry(this, partInformationGeometryKey);
    UserLayoutSettings layout;
    // When expanded, the main tabs hold only Material, so the tab remembered from before is stored
    // instead of index 0.
    layout.setValue(kActivePageKey, m_expanded ? m_rememberedTab : m_tabs->currentIndex());
    layout.setValue(kExpandedKey, m_expanded);
    UserSettings(QStringLiteral("Settings")).setValue(kTranslateKey, m_translate->isChecked());
    if (!event->spontaneous() && !applicationInactive())
        emit hidden();
    QDialog::hideEvent(event);
}

void DlgViewPartInformation::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

} // namespace kelvora
