#pragma once
// The four draw views of the main window, each in a thin frame, arranged in one of seven
// layouts; it keeps the current view (highlighted frame, target of commands, thumb wheels and
// status-bar coordinates), moves it with the arrow keys and composes a picture of all shown views.

#include "foundation/math/point3d.h"

#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>

class QGridLayout;

namespace kelvora {

class IViewSetShell;
class KvDrawView;

class KvDrawViewSet;

class KvDrawViewFrame final : public QFrame {
    Q_OBJECT

public:
    explicit KvDrawViewFrame(KvDrawViewSet* viewSet);
    // The view window is owned by its container, a child of the frame.
    KvDrawView* view() const { return m_view; }

private:
    QGridLayout* m_layout;
    KvDrawView* m_view;
};

// The line colour of a view's frame: blue for the current view, light grey otherwise.
void setFrameHighlight(QFrame* frame, bool current);

class KvDrawViewSet final : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxViewCount = 4;

    explicit KvDrawViewSet(QWidget* parent = nullptr);
    ~KvDrawViewSet() override;

    // Not owned; set once by the application.
    void setShell(IViewSetShell* shell) { m_shell = shell; }
    IViewSetShell* shell() const { return m_shell; }

    KvDrawView* view(int index) const;
    KvDrawViewFrame* frame(int index) const;
    KvDrawView* currentView() const { return view(m_currentIndex); }
    KvDrawViewFrame* currentFrame() const { return frame(m_currentIndex); }
    int currentViewIndex() const { return m_currentIndex; }
    int layoutIndex() const { return m_layoutIndex; }
    int shownViewCount() const { return m_shownViewCount; }

    // Layouts 0 to 6 (others are stored and change nothing); false when unchanged and not
    // initial. View 0 becomes current and the coordinates display is reset.
    bool setLayout(int layout, bool initial = false);
    void setLayoutOrRefresh(int layout);
    void setCurrentView(int index);
    void markViewsForClear();
    void reinitializeGL();
    void applyRotationLock();
    void updateAllViews();
    void updateCurrentView();
    // While a task worker uses the shared context: no view paints, resizes or takes input.
    void setDrawingSuspended(bool suspended);
    void setBusy(bool busy) { setDrawingSuspended(busy); }
    // The whole set as shown: background, frames and every shown view's picture.
    QImage grabImage();
    // Moves the current view one step in the direction (arrow keys).
    void navigate(const QPoint& direction);

signals:
    void currentCoordinatesChanged(bool validXYZ, bool validX, bool validY, bool validZ,
                                   const kelvora::Point3D& coordinates, double minViewSizeInMM);
    void viewsLayoutChanged();
    // The current view changed (a click, an arrow key or a new layout).
    void currentViewChanged(int index);

public slots:
    void onCurrentCoordinatesChanged(bool validXYZ, bool validX, bool validY, bool validZ,
                                     const kelvora::Point3D& coordinates, double minViewSizeInMM);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createViews();
    void clearLayout();
    void applyLayout(int layout);
    void addFrame(int index, int row, int column, int rowSpan = 1, int columnSpan = 1);

    std::array<KvDrawViewFrame*, maxViewCount> m_frames{};
    QGridLayout* m_grid;
    IViewSetShell* m_shell = nullptr;
    int m_shownViewCount = 0;
    int m_layoutIndex = 0;
    int m_currentIndex = 0;
    bool m_lastCoordinatesValid = false;
    QPoint m_lastDirection;
    int m_previousIndex = -1;
};

} // namespace kelvora
