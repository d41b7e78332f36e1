/*
 * Creates four framed GL views once and rearranges those same frames for each layout, hiding the
 * ones not needed. The views shown are always indexes 0 to m_shownViewCount - 1, and both arrow
 * key navigation and the composed image loop over that range. setLayout() stores the layout,
 * rebuilds the grid and makes view 0 current; setCurrentView() moves the highlight and announces
 * the change. Mouse coordinates from every view pass through one filter on their way out.
 */
#include "views/kv_draw_view_set.h"

#include "views/kv_draw_view.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>

#include <cfloat>
#include <climits>
#include <cstdlib>

namespace kelvora {

namespace {

const QColor kCurrentFrameColour(75, 151, 226);
const QColor kOtherFrameColour(240, 240, 240);

} // namespace

// A plain QFrame draws its line in the WindowText colour, so changing that palette entry recolours
// the frame.
void setFrameHighlight(QFrame* frame, bool current)
{
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, current ? kCurrentFrameColour : kOtherFrameColour);
    frame->setPalette(palette);
}

KvDrawViewFrame::KvDrawViewFrame(KvDrawViewSet* viewSet)
    : QFrame(viewSet), m_layout(new QGridLayout(this)), m_view(new KvDrawView(viewSet))
{
    setFrameStyle(QFrame::Panel | QFrame::Plain);
    setLineWidth(1);
    setFrameHighlight(this, false);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setRowStretch(0, 1);
    m_layout->setColumnStretch(0, 1);
    // The container takes the window: it goes with the frame.
    QWidget* container = QWidget::createWindowContainer(m_view, this);
    // The container takes no focus; arrow keys are handled by the view set, which accepts focus on
    // a click.
    container->setFocusPolicy(Qt::NoFocus);
    m_view->setContainer(container);
    m_layout->addWidget(container, 0, 0);
}

// The views must exist before markViewsForClear() and setLayout(), which use every entry of
// m_frames. The initial flag is needed because m_layoutIndex already is 0, and setLayout(0) would
// otherwise return without arranging anything.
KvDrawViewSet::KvDrawViewSet(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    setFocusPolicy(Qt::ClickFocus);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(1);
    createViews();
    markViewsForClear();
    setLayout(0, true);
    m_lastDirection = QPoint();
    for (KvDrawViewFrame* f : m_frames)
        connect(f->view(), &KvDrawView::currentCoordinatesChanged, this, &KvDrawViewSet::onCurrentCoordinatesChanged);
}

KvDrawViewSet::~KvDrawViewSet()
{
    clearLayout();
}

void KvDrawViewSet::createViews()
{
    for (int i = 0; i < maxViewCount; ++i) {
        auto* f = new KvDrawViewFrame(this);
        f->view()->setViewIndex(i);
        f->raise();
        m_frames[std::size_t(i)] = f;
    }
}

KvDrawView* KvDrawViewSet::view(int index) const
{
    KvDrawViewFrame* f = frame(index);
    return f ? f->view() : nullptr;
}

// Null for an index outside 0 to 3, so currentView() is null too when such an index was made
// current.
KvDrawViewFrame* KvDrawViewSet::frame(int index) const
{
    return index >= 0 && index < maxViewCount ? m_frames[std::size_t(index)] : nullptr;
}

void KvDrawViewSet::clearLayout()
{
    // Four columns and three rows are the most a layout uses (layout 2). A stretch left from an
    // earlier layout would keep space for empty cells.
    for (int i = 0; i < 4; ++i)
        m_grid->setColumnStretch(i, 0);
    for (int i = 0; i < 3; ++i)
        m_grid->setRowStretch(i, 0);
    // Frames outside the arrangement stay children (their views keep their native windows and
    // contexts), hidden.
    for (KvDrawViewFrame* f : m_frames) {
        m_grid->removeWidget(f);
        f->hide();
    }
    m_shownViewCount = 0;
}

// Every covered row and column gets stretch 1. In layout 2, view 0 spans columns 1 to 3 and view 1
// takes column 0, which gives the widths 3 to 1.
void KvDrawViewSet::addFrame(int index, int row, int column, int rowSpan, int columnSpan)
{
    KvDrawViewFrame* f = m_frames[std::size_t(index)];
    m_grid->addWidget(f, row, column, rowSpan, columnSpan);
    for (int r = row; r < row + rowSpan; ++r)
        m_grid->setRowStretch(r, 1);
    for (int c = column; c < column + columnSpan; ++c)
        m_grid->setColumnStretch(c, 1);
    f->show();
    ++m_shownViewCount;
}

void KvDrawViewSet::applyLayout(int layout)
{
    if (layout < 0 || layout > 6)
        return;
    // Reached only for a known layout, so an unknown one leaves the present arrangement in place.
    // Each case must add views from 0 upwards without gaps, as other loops take the count for the
    // index range.
    clearLayout();
    switch (layout) {
    case 0: addFrame(0, 0, 0); break;
    case 1: // 2 x 2, view 0 top right
        addFrame(0, 0, 1);
        addFrame(1, 0, 0);
        addFrame(2, 1, 0);
        addFrame(3, 1, 1);
        break;
    case 2: // three small views on the left, view 0 three quarters wide
        addFrame(0, 0, 1, 3, 3);
        addFrame(1, 0, 0);
        addFrame(2, 1, 0);
        addFrame(3, 2, 0);
        break;
    case 3:
        addFrame(0, 0, 0);
        addFrame(1, 0, 1);
        break;
    case 4:
        addFrame(0, 0, 0);
        addFrame(1, 1, 0);
        break;
    case 5:
        for (int i = 0; i < 3; ++i)
            addFrame(i, 0, i);
        break;
    default:
        for (int i = 0; i < 3; ++i)
            addFrame(i, i, 0);
        break;
    }
}

bool KvDrawViewSet::setLayout(int layout, bool initial)
{
    const int old = m_layoutIndex;
    // Stored before setCurrentView() runs, because that reads it to decide whether the frame is
    // highlighted.
    m_layoutIndex = layout;
    if (layout == old && !initial)
        return false;
    applyLayout(layout);
    setCurrentView(0);
    markViewsForClear();
    // Sent directly, past the filter in onCurrentCoordinatesChanged(), so the reset goes out even
    // when the last position was invalid.
    emit currentCoordinatesChanged(false, false, false, false, Point3D(), DBL_MAX);
    if (!initial)
        emit viewsLayoutChanged();
    return true;
}

void KvDrawViewSet::setLayoutOrRefresh(int layout)
{
    if (layout == m_layoutIndex)
        updateAllViews();
    else
        setLayout(layout, false);
}

void KvDrawViewSet::setCurrentView(int index)
{
    const int old = m_currentIndex;
    m_currentIndex = index;
    // A single view has no highlighted frame.
    if (KvDrawViewFrame* f = frame(index))
        setFrameHighlight(f, m_layoutIndex != 0);
    // Choosing the current view again only refreshes its highlight: no signal, and the arrow key
    // memory stays.
    if (index == old || old < 0)
        return;
    if (KvDrawViewFrame* f = frame(old))
        setFrameHighlight(f, false);
    m_lastDirection = QPoint();
    emit currentViewChanged(index);
}

void KvDrawViewSet::markViewsForClear()
{
    for (KvDrawViewFrame* f : m_frames)
        f->view()->requestClear();
}

void KvDrawViewSet::reinitializeGL()
{
    for (KvDrawViewFrame* f : m_frames)
        f->view()->reinitializeGL();
}

void KvDrawViewSet::applyRotationLock()
{
    for (KvDrawViewFrame* f : m_frames)
        f->view()->applyRotationLock();
}

void KvDrawViewSet::updateAllViews()
{
    for (KvDrawViewFrame* f : m_frames)
        f->view()->update();
}

void KvDrawViewSet::updateCurrentView()
{
    if (KvDrawView* v = currentView())
        v->update();
}

void KvDrawViewSet::setDrawingSuspended(bool suspended)
{
    for (KvDrawViewFrame* f : m_frames)
        f->view()->setDrawingSuspended(suspended);
    // Paints refused meanwhile are made up for.
    if (!suspended)
        updateAllViews();
}

QImage KvDrawViewSet::grabImage()
{
    QImage image = grab().toImage();
    QPainter painter(&image);
    for (int i = 0; i < m_shownViewCount; ++i) {
        const QImage shown = view(i)->grabShownFrame();
        // Frame positions are relative to this widget, as is the image; the extra pixel skips the
        // frame line. A frame at (401, 0) has its picture drawn at (402, 1).
        if (!shown.isNull())
            painter.drawImage(frame(i)->geometry().topLeft() + QPoint(1, 1), shown);
    }
    return image;
}

void KvDrawViewSet::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left: navigate(QPoint(-1, 0)); break;
    case Qt::Key_Up: navigate(QPoint(0, -1)); break;
    case Qt::Key_Right: navigate(QPoint(1, 0)); break;
    case Qt::Key_Down: navigate(QPoint(0, 1)); break;
    case Qt::Key_Menu:
        if (KvDrawView* v = currentView())
            v->handleKeyPress(e->key());
        break;
    default: QWidget::keyPressEvent(e); return;
    }
}

namespace {

// Whether the candidate lies in the direction along one axis (component -1, 0 or 1).
bool qualifies(int component, int candidateLow, int candidateHigh, int currentLow, int currentHigh)
{
    // The candidate must lie wholly beyond the current view on this axis: with the current view at
    // 0 to 399, one starting at 401 qualifies for Right.
    if (component > 0)
        return candidateLow > currentHigh;
    if (component < 0)
        return candidateHigh <= currentLow;
    // An axis without movement sets no condition, so Right also considers views in other rows.
    return true;
}

} // namespace

void KvDrawViewSet::navigate(const QPoint& direction)
{
    if (m_shownViewCount < 2)
        return;
    int target = -1;
    // In layout 2, Right from view 3 goes to view 0; Left then returns to view 3, although view 2
    // is nearer by centre distance.
    if (direction == -m_lastDirection && !m_lastDirection.isNull()) {
        // The opposite arrow returns to the view just left, whatever the geometry.
        target = m_previousIndex;
    } else {
        const QRect current = currentFrame()->geometry();
        int best = INT_MAX;
        for (int i = 0; i < m_shownViewCount; ++i) {
            if (i == m_currentIndex)
                continue;
            const QRect c = frame(i)->geometry();
            if (!qualifies(direction.x(), c.left(), c.right(), current.left(), current.right())
                || !qualifies(direction.y(), c.top(), c.bottom(), current.top(), current.bottom()))
                continue;
            const QPoint d = c.center() - current.center();
            // With cells of 400 x 300 and a spacing of 1 in layout 1, Right from view 1 gives view
            // 0 a distance of 401 and view 3 one of 702, so view 0 wins.
            const int distance = std::abs(d.x()) + std::abs(d.y());
            if (distance < best) { // the lower index wins a tie
                best = distance;
                target = i;
            }
        }
    }
    if (target < 0)
        return;
    // The index is saved before setCurrentView() overwrites it, and the direction after, because
    // setCurrentView() clears it. A view change made any other way therefore cancels the return
    // rule.
    m_previousIndex = m_currentIndex;
    setCurrentView(target);
    m_lastDirection = direction;
}

void KvDrawViewSet::onCurrentCoordinatesChanged(bool validXYZ, bool validX, bool validY, bool validZ,
                                                const Point3D& coordinates, double minViewSizeInMM)
{
    // A run of invalid positions reaches the status bar once; every valid one passes.
    if (validXYZ || m_lastCoordinatesValid)
        emit currentCoordinatesChanged(validXYZ, validX, validY, validZ, coordinates, minViewSizeInMM);
    // Updated after the test, which needs the previous state: valid, invalid, invalid, valid sends
    // three signals.
    m_lastCoordinatesValid = validXYZ;
}

} // namespace kelvora
