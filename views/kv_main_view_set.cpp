/*
 * Divides the window between navigation pane and view area, keeping the pane's width fixed while
 * the views absorb every resize. Dragging the handle and clicking the tree button both end in
 * setNaviViewVisible(), which updates the flag, the arrow and the sizes; those two slots then emit
 * the signal.
 */
#include "views/kv_main_view_set.h"

#include "foundation/settings/user_settings.h"

#include <algorithm>

namespace kelvora {

namespace {

const char* const kLeftPaneMinimizedKey = "LeftPaneMinimized";
const char* const kLeftPaneWidthKey = "LeftPaneWidthLast";

} // namespace

KvMainViewSet::KvMainViewSet(QWidget* naviPane) : QSplitter(nullptr), m_naviPane(naviPane), m_controlSet(nullptr)
{
    setOrientation(Qt::Horizontal);
    addWidget(m_naviPane);
    addWidget(&m_controlSet);
    setStretchFactor(0, 0);
    setStretchFactor(1, 0);
    setCollapsible(0, true);
    setCollapsible(1, false);
    loadSettings();
    connect(this, &QSplitter::splitterMoved, this, &KvMainViewSet::onSplitterMoved);
    connect(&m_controlSet, &KvDrawViewControlSet::treeButtonTriggered, this, &KvMainViewSet::onButtonTree);
}

KvMainViewSet::~KvMainViewSet()
{
    saveSettings();
}

void KvMainViewSet::loadSettings()
{
    UserLayoutSettings layout;
    m_leftPaneMinimized = layout.value(kLeftPaneMinimizedKey, m_leftPaneMinimized).toBool();
    setNaviViewVisible(!m_leftPaneMinimized);
    m_leftPaneWidth = layout.value(kLeftPaneWidthKey, 240).toInt();
    // Applied again because setNaviViewVisible() ran before the stored width was read.
    applySplitterSizes();
}

void KvMainViewSet::saveSettings()
{
    UserLayoutSettings layout;
    layout.setValue(kLeftPaneMinimizedKey, m_leftPaneMinimized);
    layout.setValue(kLeftPaneWidthKey, m_leftPaneWidth);
}

void KvMainViewSet::setNaviViewVisible(bool visible)
{
    m_leftPaneMinimized = !visible;
    m_controlSet.setTreeButtonArrow(visible);
    applySplitterSizes();
}

void KvMainViewSet::applySplitterSizes()
{
    const int pane = m_leftPaneMinimized ? 0 : m_leftPaneWidth;
    // The handle takes its width from the rest, so the pane keeps exactly its own.
    setSizes({pane, std::max(0, width() - pane - handleWidth())});
}

void KvMainViewSet::resizeEvent(QResizeEvent* e)
{
    QSplitter::resizeEvent(e);
    applySplitterSizes();
}

void KvMainViewSet::onSplitterMoved(int pos, int)
{
    const int w = pos + 1;
    const bool narrow = w < kCollapseWidth;
    // A narrow width is not remembered, so a pane dragged shut reopens at its last usable width.
    // Position 73 means width 74 and closes it; position 74 means 75 and keeps it open.
    if (!narrow)
        m_leftPaneWidth = w;
    if (narrow == m_leftPaneMinimized)
        return;
    setNaviViewVisible(!narrow);
    emit naviviewVisibilityChanged(!narrow);
}

void KvMainViewSet::onButtonTree(bool show)
{
    setNaviViewVisible(show);
    emit naviviewVisibilityChanged(show);
}

} // namespace kelvora
