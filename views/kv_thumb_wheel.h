#pragma once
// The thumb wheels beside the main views: a small knurled wheel turned by dragging or by the
// mouse wheel. It reports the turn in degrees (half the drag angle), animates itself through
// four images, snaps rotation wheels to 15 degrees while Shift is held, hides the pointer
// during a drag and puts it back where the drag started.

#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QElapsedTimer;
class QLabel;
class QTimer;

namespace kelvora {

class KvThumbWheel : public QWidget {
    Q_OBJECT

public:
    // What ends a wheel's camera move: the interaction is over (release, or the end of a
    // mouse-wheel run). The control set installs it; it acts on the current view.
    using InteractionEnded = std::function<void(bool wheelRun)>;
    void setInteractionEnded(InteractionEnded ended) { m_interactionEnded = std::move(ended); }

    virtual void retranslate() {}
    void setPhaseSpeed(double speed) { m_phaseSpeed = speed; }
    int frameIndex() const { return m_frameIndex; }
    // The angle a mouse wheel notch or a drag reports, snapped with Shift; 0 emits nothing.
    double snapDegrees(double x);

signals:
    void rotationStarted();
    void rotated(double degrees);
    void pressed();

protected:
    // pattern: a resource path with %1 for the frame number 1 to 4; snapStep 0 does not snap.
    KvThumbWheel(const QString& pattern, double snapStep, QWidget* parent);
    ~KvThumbWheel() override;

    virtual bool isNegativeDrag(const QPoint& movement) const = 0;
    virtual double dragDegrees(const QPoint& movement) const = 0;
    QSize imageSize() const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onWheelTimer();

private:
    void showFrame();
    void emitRotation(double angle);
    void advanceImage(double angle);
    double dragStep(const QPoint& pos);

    bool m_snapping = false;
    double m_snapStep;
    double m_snapRemainder = 0.0;
    double m_phase = 0.0;
    double m_phaseSpeed = 1.0;
    std::array<QLabel*, 4> m_labels{};
    std::array<QPixmap, 4> m_images;
    QPoint m_pressPos;
    QPoint m_lastPos;
    QPoint m_lastMovement;
    int m_frameIndex = 0;
    QCursor m_savedCursor;
    std::unique_ptr<QTimer> m_wheelTimer;
    std::unique_ptr<QElapsedTimer> m_wheelClock;
    InteractionEnded m_interactionEnded;
};

// Dragged left and right; its caption sits centred under it in the owner.
class KvThumbWheelHor : public KvThumbWheel {
    Q_OBJECT
public:
    void attachCaption(QWidget* parent);
    void placeCaption();
    void setCaption(const QString& text);
    QLabel* captionLabel() const { return m_caption; }

protected:
    KvThumbWheelHor(const QString& pattern, double snapStep, QWidget* parent);
    bool isNegativeDrag(const QPoint& m) const override { return m.x() < 0; }
    double dragDegrees(const QPoint& m) const override;

private:
    QLabel* m_caption;
};

class KvThumbWheelVer : public KvThumbWheel {
    Q_OBJECT
protected:
    KvThumbWheelVer(const QString& pattern, double snapStep, QWidget* parent);
    bool isNegativeDrag(const QPoint& m) const override { return m.y() < 0; }
    double dragDegrees(const QPoint& m) const override;
};

// The corner wheel: dragged along its diagonal.
class KvThumbWheelFlat : public KvThumbWheel {
    Q_OBJECT
protected:
    KvThumbWheelFlat(const QString& pattern, double snapStep, QWidget* parent);
    bool isNegativeDrag(const QPoint& m) const override { return m.x() + m.y() < 0; }
    double dragDegrees(const QPoint& m) const override;
};

class KvThumbWheelRotX final : public KvThumbWheelVer {
    Q_OBJECT
public:
    explicit KvThumbWheelRotX(QWidget* parent = nullptr);
};

class KvThumbWheelRotY final : public KvThumbWheelHor {
    Q_OBJECT
public:
    explicit KvThumbWheelRotY(QWidget* parent = nullptr);
    void retranslate() override;
};

class KvThumbWheelRotZ final : public KvThumbWheelFlat {
    Q_OBJECT
public:
    explicit KvThumbWheelRotZ(QWidget* parent = nullptr);
};

class KvThumbWheelPanX final : public KvThumbWheelHor {
    Q_OBJECT
public:
    explicit KvThumbWheelPanX(QWidget* parent = nullptr);
    void retranslate() override;
};

class KvThumbWheelPanY final : public KvThumbWheelVer {
    Q_OBJECT
public:
    explicit KvThumbWheelPanY(QWidget* parent = nullptr);
};

class KvThumbWheelZoom final : public KvThumbWheelHor {
    Q_OBJECT
public:
    explicit KvThumbWheelZoom(QWidget* parent = nullptr);
    void retranslate() override;
};

} // namespace kelvora
