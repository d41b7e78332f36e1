/*
 * Stacks the project tree above the NC file list in a vertical splitter and keeps two values: the
 * tree's share of the height and whether the list is folded. A dragged handle or the list's title
 * bar changes them, and applySizes turns them into splitter sizes, also after a resize. The
 * constructor reads both from the layout settings and the destructor writes them back.
 */
#include "app/navi/kv_navi_view_set.h"

#include "foundation/settings/user_settings.h"
#include "ui/toolkit/duck_widget.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace.
struct KvNaviViewSetText {
    Q_DECLARE_TR_FUNCTIONS(KvNaviViewSet)
};

const char* const kMinimizedKey = "NCFileListMinimized";
const char* const kFactorKey = "ProjectTreeHeightFactor";

QString treeTitle()
{
    return KvNaviViewSetText::tr("Project Tree");
}

QString ncListTitle()
{
    return KvNaviViewSetText::tr("NC Files");
}

} // namespace

KvNaviViewSet::KvNaviViewSet()
{
    setOrientation(Qt::Vertical);
    m_treeTitleBar = new DuckWidget(this, &m_treeView, treeTitle(), Qt::NoArrow, Qt::NoArrow);
    addWidget(m_treeTitleBar);
    m_ncListTitleBar = new DuckWidget(this, &m_ncListView, ncListTitle(), Qt::DownArrow, Qt::UpArrow);
    addWidget(m_ncListTitleBar);
    setCollapsible(0, false);
    setCollapsible(1, false);
    setStretchFactor(0, 0);
    setStretchFactor(1, 0);
    setMinimumWidth(150);
    // With opaque resizing off the handle moves on release, so onSplitterMoved judges the final
    // position and not the steps of a drag.
    setOpaqueResize(false);

    UserLayoutSettings layout;
    m_ncListMinimized = layout.value(kMinimizedKey, m_ncListMinimized).toBool();
    m_treeHeightFactor = layout.value(kFactorKey, m_treeHeightFactor).toDouble();
    m_ncListTitleBar->setOpen(!m_ncListMinimized);
    applySizes();

    // Connected after the stored state is applied, so restoring it runs neither slot.
    connect(this, &QSplitter::splitterMoved, this, &KvNaviViewSet::onSplitterMoved);
    connect(m_ncListTitleBar, &DuckWidget::visibilityChanged, this, &KvNaviViewSet::onChangeNCListVisibility);
}

KvNaviViewSet::~KvNaviViewSet()
{
    UserLayoutSettings layout;
    layout.setValue(kMinimizedKey, m_ncListMinimized);
    layout.setValue(kFactorKey, m_treeHeightFactor);
}

std::pair<int, int> KvNaviViewSet::panelHeights(int paneHeight) const
{
    if (m_ncListMinimized)
        return {paneHeight, 0};
    // The cast drops the fraction and the list takes the rest, so both add up to the pane: 401 at
    // 0.75 gives 300 and 101.
    const int tree = static_cast<int>(paneHeight * m_treeHeightFactor);
    return {tree, paneHeight - tree};
}

void KvNaviViewSet::applySizes()
{
    // A folded list gets size 0, but being non-collapsible it stays at its minimum height instead
    // of vanishing.
    const auto [tree, list] = panelHeights(height());
    // The handle's height comes off the list, so the tree keeps exactly its share.
    setSizes({tree, std::max(0, list - handleWidth())});
}

void KvNaviViewSet::onSplitterMoved(int pos, int)
{
    const bool wasMinimized = m_ncListMinimized;
    const int paneHeight = height();
    // pos counts from the top. In a pane of 600, a release at 530 leaves 70 and folds the list,
    // keeping the old factor for unfolding; a release at 450 stores 0.75.
    if (paneHeight - pos < kFoldDistance) {
        m_ncListMinimized = true;
    } else {
        m_treeHeightFactor = paneHeight > 0 ? static_cast<double>(pos) / paneHeight : m_treeHeightFactor;
        m_ncListMinimized = false;
    }
    m_ncListTitleBar->setOpen(!m_ncListMinimized);
    applySizes();
    if (wasMinimized != m_ncListMinimized)
        emit ncfilelistVisibilityChanged(!m_ncListMinimized);
}

void KvNaviViewSet::onChangeNCListVisibility(bool isVisible)
{
    // The two flags have opposite senses, so equal values mean that the state changes.
    const bool changed = m_ncListMinimized == isVisible;
    m_ncListMinimized = !isVisible;
    m_ncListTitleBar->setOpen(isVisible);
    applySizes();
    if (changed)
        emit ncfilelistVisibilityChanged(isVisible);
}

void KvNaviViewSet::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    // QSplitter first shares out the new height by its own rules; this brings back the stored
    // factor.
    applySizes();
}

void KvNaviViewSet::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_treeTitleBar->setTitle(treeTitle());
        m_ncListTitleBar->setTitle(ncListTitle());
    }
    QSplitter::changeEvent(event);
}

} // namespace kelvora
