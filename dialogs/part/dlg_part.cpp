/*
 * Builds the tab pages for one part, shows the set that belongs to one kind of design data and
 * carries changes back to the part. The constructor picks the set first, then makes the selector
 * and the pages, as both read the remembered set. Switching sets swaps only the visible tabs: the
 * pages themselves stay in m_allPages with their edits. Applying lets the base class work through
 * the pages first, then refreshes the part's derived data and emits committed().
 */
#include "dialogs/part/dlg_part.h"

#include "dialogs/part/dlg_bitmap_settings_xy_page.h"
#include "dialogs/part/dlg_bitmap_settings_z_page.h"
#include "dialogs/part/dlg_part_ambient.h"
#include "dialogs/part/dlg_part_general.h"
#include "dialogs/part/dlg_part_segment.h"
#include "dialogs/part/dlg_part_simulation_page.h"
#include "dialogs/part/dlg_part_support.h"
#include "dialogs/part/dlg_part_transform.h"
#include "dialogs/part/dlg_part_translate.h"
#include "dialogs/part/dlg_vector_settings_transform_page.h"

#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/messenger.h"

#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using kelvora::Part;

namespace {

// Shared by every part dialog of the run: the next dialog opens on the set last shown.
int g_rememberedTabSet = DlgPart::NoSet;

} // namespace

int DlgPart::rememberedTabSet()
{
    return g_rememberedTabSet;
}
// The value is taken as it is; the ranges are tested where it is used.
void DlgPart::setRememberedTabSet(int set)
{
    g_rememberedTabSet = set;
}

DlgPart::DlgPart(Part* part, bool defaultsMode, QWidget* parent)
    : DlgPropertyPageTabs(parent, defaultsMode, true), m_part(part)
{
    const int shownKinds = int(showsVectorSettings()) + int(showsGeometrySettings()) + int(showsBitmapSettings());
    // Has to run before buildSelector() and createPages(), which check a button and fill the tabs
    // from the remembered set.
    if (shownKinds > 0)
        chooseTabSet(shownKinds);
    else
        g_rememberedTabSet = NoSet;
    // With a single kind there is nothing to choose, so m_buttonGroup and the set buttons stay
    // null.
    if (shownKinds >= 2)
        buildSelector();
    setTitleFromPart(m_part->name());
    setHelpTopic(QStringLiteral("hidd_parameters_part.htm"));
    createPages();
    // Connected last, so checking the first button in buildSelector() cannot reach the slot before
    // there are pages.
    connect(&m_setGroup, &RadioGroup::buttonChecked, this, &DlgPart::onRadioButtonChecked);
}

DlgPart::~DlgPart()
{
    clearPages();
}

// Defaults mode shows each of the three kinds, whatever the data. Otherwise a part without a
// project shows none.
bool DlgPart::showsVectorSettings() const
{
    return isDefaultsMode() || (m_part->project() && m_part->project()->isVectorDataPresent());
}

bool DlgPart::showsGeometrySettings() const
{
    return isDefaultsMode() || (m_part->project() && m_part->project()->isGeometryDataPresent());
}

bool DlgPart::showsBitmapSettings() const
{
    return isDefaultsMode() || (m_part->project() && m_part->project()->isBitmapDataPresent());
}

// Keeps the remembered set when this part has it, so the user stays on the same kind from part to
// part.
void DlgPart::chooseTabSet(int /*shownKinds*/)
{
    const bool shown[3] = {showsVectorSettings(), showsGeometrySettings(), showsBitmapSettings()};
    const int set = g_rememberedTabSet;
    // The range test must come before shown[set], since NoSet is -1 and would index outside the
    // array.
    if (set >= VectorSet && set <= BitmapSet && shown[set])
        return;
    // a value the dialog does not know is left alone
    if (set < NoSet || set > BitmapSet)
        return;
    // The operation's type number is used directly as a set, so the two numberings have to agree.
    if (isDefaultsMode() && m_part->firstOperation()) {
        g_rememberedTabSet = m_part->firstOperation()->type();
        return;
    }
    // Takes the first kind present in enum order. With VectorSet remembered and a part that has
    // only geometry and bitmap data, GeometrySet is chosen.
    for (int kind = VectorSet; kind <= BitmapSet; ++kind)
        if (shown[kind]) {
            g_rememberedTabSet = kind;
            return;
        }
    g_rememberedTabSet = NoSet;
}

void DlgPart::buildSelector()
{
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    grid->addWidget(new QLabel(tr("Show tabpages for:"), this), 0, 1);
    grid->addItem(new QSpacerItem(10, 5, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 2);
    const QString texts[3] = {tr("Vector settings"), tr("Geometry settings"), tr("Bitmap settings")};
    const bool shown[3] = {showsVectorSettings(), showsGeometrySettings(), showsBitmapSettings()};
    m_buttonGroup = new QButtonGroup(this);
    int row = 0;
    // Two passes put the shown kinds in the top rows and the hidden ones below, so no gap appears
    // between visible buttons. With vector and bitmap shown, vector gets row 0, bitmap row 1 and
    // the hidden geometry button row 2.
    for (bool wantShown : {true, false})
        for (int kind = 0; kind < 3; ++kind) {
            if (shown[kind] != wantShown)
                continue;
            m_setButtons[kind] = new QRadioButton(texts[kind], this);
            // Switching sets is not an edit of the part and must not mark the dialog as modified.
            excludeFromModified(m_setButtons[kind]);
            // The button id equals the TabSet value, so a checked id can go straight to
            // showTabSet().
            m_buttonGroup->addButton(m_setButtons[kind], kind);
            grid->addWidget(m_setButtons[kind], row++, 3);
            m_setButtons[kind]->setVisible(shown[kind]);
        }
    m_setGroup.setButtonGroup(m_buttonGroup);
    m_setGroup.setCheckedId(g_rememberedTabSet);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertLayout(0, grid);
}

void DlgPart::setTitleFromPart(const std::string& name)
{
    const QString kind = QCoreApplication::translate("projectitems", "Part");
    setTitle(kind, QString::fromStdString(name));
}

// Fills the member and the common list in one step; a page missing from m_allPages would be left
// out of pages().
template <typename Page>
Page* DlgPart::create(Page*& slot)
{
    slot = new Page(this);
    m_allPages.push_back(slot);
    return slot;
}

void DlgPart::createPages()
{
    const bool geometry = showsGeometrySettings();
    const bool bitmap = showsBitmapSettings();
    const bool vector = showsVectorSettings();
    // Order of creation is also the order in pages(). Pages of kinds that are not shown keep a
    // null pointer, which later code has to test.
    create(m_general);
    if (geometry)
        create(m_transform);
    if (bitmap) {
        create(m_bitmapXY);
        create(m_bitmapZ);
    }
    if (vector)
        create(m_vectorTransform);
    create(m_segment);
    if (geometry)
        create(m_support);
    if (geometry || bitmap)
        create(m_ambient);
    create(m_translate);
    create(m_simulation);
    rememberPageSizes();
    m_simulationEnabled = !m_part->useTiltOption();
    m_simulation->setEnabled(m_simulationEnabled);
    if (g_rememberedTabSet >= 0)
        showTabSet(g_rememberedTabSet, nullptr);
    else
        addPage(m_general);
    updatePages();
}

void DlgPart::rememberPageSizes()
{
    // Each page passes through the tabs once and is taken out again, so createPages() can then add
    // just the chosen set.
    for (DlgPropertyPage* page : m_allPages) {
        if (page == m_general)
            continue;
        addPage(page, true);
        removePage(page);
    }
}

// Only adds tabs, so the caller has to clear them first unless they are still empty. A null
// current leaves the selection alone.
void DlgPart::showTabSet(int set, DlgPropertyPage* current)
{
    addPage(m_general);
    std::vector<DlgPropertyPage*> pages;
    switch (set) {
    case VectorSet: pages = {m_vectorTransform, m_segment}; break;
    case GeometrySet: pages = {m_transform, m_segment, m_support, m_ambient}; break;
    case BitmapSet: pages = {m_bitmapXY, m_bitmapZ, m_segment, m_ambient}; break;
    default: break;
    }
    // A set may name pages that were never created, so null entries are skipped.
    for (DlgPropertyPage* page : pages)
        if (page)
            addPage(page);
    g_rememberedTabSet = set;
    if (m_translate)
        addPage(m_translate);
    if (m_simulation && m_simulationEnabled)
        addPage(m_simulation);
    if (current)
        setCurrentPage(current);
}

// Leaves the current set only if its page passes validation. Moving from the segment page of the
// vector set to bitmap stores that page under 0 and, on a first visit, opens the general page;
// going back later reopens the segment page.
void DlgPart::onRadioButtonChecked(int id)
{
    DlgPropertyPage* page = currentPage();
    if (page && page->validate(true, true) && page->checkValues(true, true)) {
        if (g_rememberedTabSet >= 0 && g_rememberedTabSet <= 2)
            m_lastPageOfSet[g_rememberedTabSet] = page;
        DlgPropertyPage* next = id >= 0 && id <= 2 ? m_lastPageOfSet[id] : nullptr;
        clearPages();
        showTabSet(id, next ? next : m_general);
        return;
    }
    // The switch was refused, so the radio button goes back to the set still on screen.
    m_setGroup.setCheckedId(g_rememberedTabSet);
}

void DlgPart::setSimulationPageEnabled(bool enabled)
{
    if (!m_simulation || m_simulationEnabled == enabled)
        return;
    m_simulationEnabled = enabled;
    m_simulation->setEnabled(enabled);
    // Read before clearPages(), because the tabs are rebuilt from nothing and the selection has to
    // be restored afterwards.
    DlgPropertyPage* current = currentPage();
    clearPages();
    if (g_rememberedTabSet >= 0)
        showTabSet(g_rememberedTabSet, nullptr);
    else {
        addPage(m_general);
        if (m_translate)
            addPage(m_translate);
        if (enabled)
            addPage(m_simulation);
    }
    // The former page is selected again, unless it is the simulation page that has just been taken
    // away.
    if (current && (current != m_simulation || enabled))
        setCurrentPage(current);
}

void DlgPart::restoreDefaults()
{
    Messenger::warning(this, tr("Note that the operations will not be changed."), tr("Part Parameter Warning"));
}

bool DlgPart::onlyZeroPointChanged() const
{
    if (!m_translate || !m_translate->isModified())
        return false;
    // Looks at all created pages, so an edit on a page of a hidden set counts as well.
    const std::vector<DlgPropertyPage*> all = pages();
    return std::none_of(all.begin(), all.end(),
                        [this](const DlgPropertyPage* page) { return page != m_translate && page->isModified(); });
}

bool DlgPart::confirmApply()
{
    if (!DlgPropertyPageTabs::confirmApply())
        return false;
    // a part holds a simulation result once some operation has been simulated on its grid; the
    // zero point only moves the program's origin, so a change of it alone keeps the simulation
    if (isModified() && !m_part->gridSimulatedOperations().empty() && !onlyZeroPointChanged())
        return Messenger::confirmOptional(
            this, QStringLiteral("ResetSimulationOnEditPart"),
            tr("Changes that apply to the simulation will cause the simulation to be reset."));
    return true;
}

void DlgPart::apply(bool closing)
{
    // The pages must be stored before the steps below, which recompute tabs and boundings from the
    // part's new values. committed() comes last, so listeners see the finished part.
    DlgPropertyPageTabs::apply(closing);
    if (m_part->geometryTabMethod() == 1)
        m_part->updateRegularTabs();
    m_part->updateBoundings(true);
    emit committed(m_part);
}

void DlgPart::applied()
{
    DlgPropertyPageTabs::applied();
    if (kelvora::IAppShell* shell = kelvora::appShell())
        shell->checkEditedPart(m_part, this);
}

void DlgPart::showEvent(QShowEvent* event)
{
    // Done before the base class handles the event, under the same key that closeEvent() saves to.
    restoreWindowGeometry(QStringLiteral("DlgPart"));
    DlgPropertyPageTabs::showEvent(event);
}

void DlgPart::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(QStringLiteral("DlgPart"));
    DlgPropertyPageTabs::closeEvent(event);
}
