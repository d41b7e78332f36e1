#pragma once
// The camera controller of a view: what the 3D mouse and the view commands move.

#include <QObject>

namespace kelvora {

class CameraControl : public QObject {
    Q_OBJECT

public:
    explicit CameraControl(QObject* parent = nullptr);
    virtual bool canNavigate() const;
    virtual void executeButtonFunction(int function);
    virtual void finishCameraMove();
    virtual void moveCamera(double panX, double panY, double zoom, double rotX, double rotY, double rotZ);
};

} // namespace kelvora
