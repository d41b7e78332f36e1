#pragma once
// The framed area around the draw view set: six thumb wheels along its left and bottom edges
// turn the current view, and a small arrow button shows or hides the navigation pane. Hidden
// wheels give their space to the views.

#include "views/kv_draw_view_set.h"
#include "views/kv_thumb_wheel.h"

#include <QFrame>

class QToolButton;

namespace kelvora {

class KvDrawViewControlSet final : public QFrame {
    Q_OBJECT

public:
    explicit KvDrawViewControlSet(QWidget* parent = nullptr);
    // Writes "ShowThumbWheels".
    ~KvDrawViewControlSet() override;

    KvDrawViewSet& drawViewSet() { return m_drawViewSet; }
    void setThumbWheelsVisible(bool visible);
    bool thumbWheelsVisible() const { return m_showThumbWheels; }
    bool areThumbWheelsVisible() const { return m_showThumbWheels; }
    void setThumbWheelsEnabled(bool enabled);
    // Left arrow while the pane is shown, right arrow while hidden.
    void setTreeButtonArrow(bool treeShown);

    KvThumbWheelRotX& wheelRotateX() { return m_rotX; }
    KvThumbWheelRotY& wheelRotateY() { return m_rotY; }
    KvThumbWheelRotZ& wheelRotateZ() { return m_rotZ; }
    KvThumbWheelPanX& wheelPanX() { return m_panX; }
    KvThumbWheelPanY& wheelPanY() { return m_panY; }
    KvThumbWheelZoom& wheelZoom() { return m_zoom; }
    QToolButton* treeButton() const { return m_treeButton; }

signals:
    void treeButtonTriggered(bool show);

public slots:
    void onWheelPressed();
    void onWheelRotationStarted();
    void onWheelRotateX(double offset);
    void onWheelRotateY(double offset);
    void onWheelRotateZ(double offset);
    void onWheelPanX(double offset);
    void onWheelPanY(double offset);
    void onWheelZoom(double offset);
    void onButtonTree();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeViewSet(const QSize& size);
    void placeWheels();
    void loadSettings();
    void saveSettings();
    // The wheel's interaction is over: the current scene stops moving and, when it was drawn
    // fast, every view is drawn again.
    void endWheelInteraction(bool wheelRun);
    std::array<KvThumbWheel*, 6> wheels();

    KvDrawViewSet m_drawViewSet;
    KvThumbWheelRotX m_rotX;
    KvThumbWheelRotY m_rotY;
    KvThumbWheelRotZ m_rotZ;
    KvThumbWheelPanX m_panX;
    KvThumbWheelPanY m_panY;
    KvThumbWheelZoom m_zoom;
    QToolButton* m_treeButton;
    bool m_showThumbWheels = true;
};

} // namespace kelvora
