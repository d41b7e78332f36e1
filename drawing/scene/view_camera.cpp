/*
 * Keeps a viewpoint of angles, pan and zoom, and derives from it the modelview matrix, the scale
 * and the code of the matching standard view. The angles and m_rotation describe the same
 * orientation, so code that changes one updates the other and then calls updateStandardView.
 * computeModelView sets the scale that windowToModel and the pixel conversions use, so it has to
 * run after a change of zoom, viewport or data box, and after updateDepth, whose result goes into
 * the matrix. Earlier viewpoints are kept on a back and a forward stack, and recording a new one
 * empties the forward stack.
 */
#include "drawing/scene/view_camera.h"

#include "drawing/core/drawing_angles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

// One tolerance serves degrees, pixels and percent alike.
constexpr double kChangeTolerance = 1e-6;

bool near(double a, double b)
{
    return std::abs(a - b) <= kChangeTolerance;
}

bool isNullRect(const QRect& r)
{
    // Stricter than QRect::isNull, which needs both sides to be 0: here one side below a pixel is
    // enough.
    return r.width() < 1 || r.height() < 1;
}

// The order in which a rotation is matched against the axis views.
constexpr std::array<int, 6> kAxisViewOrder = {ViewTop, ViewBottom, ViewFront, ViewBack, ViewLeft, ViewRight};

const std::array<ViewRotation, 6>& axisViewRotations()
{
    // Built once, on first use. Entry i belongs to kAxisViewOrder[i], and updateStandardView
    // relies on the two arrays sharing that index.
    static const std::array<ViewRotation, 6> rotations = [] {
        std::array<ViewRotation, 6> r;
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = ViewRotation::fromAngles(standardViewAngles(kAxisViewOrder[i]));
        return r;
    }();
    return rotations;
}

} // namespace

ViewAngles standardViewAngles(int code)
{
    switch (code) {
    case ViewTop: return {0.0, 0.0, 0.0};
    case ViewFront: return {-90.0, 0.0, 0.0};
    case ViewRight: return {-90.0, -90.0, 0.0};
    case ViewBottom: return {0.0, 180.0, 0.0};
    case ViewBack: return {-90.0, 180.0, 0.0};
    case ViewLeft: return {-90.0, 90.0, 0.0};
    case ViewIsometric: return {-45.0, 35.3, 30.0};
    default: return {};
    }
}

ViewCamera::ViewCamera()
{
    rebuildRotationFromAngles();
    updateStandardView();
}

void ViewCamera::setAngles(const ViewAngles& angles)
{
    // Writes the angles only. The caller has to bring m_rotation into line, or have taken the
    // angles from it.
    m_viewpoint.rotationX = angles.x;
    m_viewpoint.rotationY = angles.y;
    m_viewpoint.rotationZ = angles.z;
}

void ViewCamera::rebuildRotationFromAngles()
{
    m_rotation = ViewRotation::fromAngles({m_viewpoint.rotationX, m_viewpoint.rotationY, m_viewpoint.rotationZ});
}

void ViewCamera::updateStandardView()
{
    // The plain angles are compared first and the rotations only if none match. The isometric view
    // is not among the six, so it is reported as ViewFree.
    for (int code : kAxisViewOrder) {
        const ViewAngles a = standardViewAngles(code);
        if (near(a.x, m_viewpoint.rotationX) && near(a.y, m_viewpoint.rotationY) && near(a.z, m_viewpoint.rotationZ)) {
            m_standardView = code;
            return;
        }
    }
    // Equivalent angle sets, such as (360, 0, 0) for the top view.
    const std::array<ViewRotation, 6>& records = axisViewRotations();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (m_rotation.equals(records[i])) {
            m_standardView = kAxisViewOrder[i];
            return;
        }
    }
    m_standardView = ViewFree;
}

void ViewCamera::rotate(double x, double y, double z, int mode, bool scaleByZoom)
{
    const bool relative = mode >= RotateXYZ && mode <= RotateZ;
    // At zoom 4000 the divisor is 4, so a turn of 2 degrees becomes 0.5. Absolute angles are not
    // scaled.
    if (relative && scaleByZoom && m_viewpoint.zoom > 1000.0) {
        // Finer steps at high magnification.
        const double f = m_viewpoint.zoom / 1000.0;
        x /= f;
        y /= f;
        z /= f;
    }
    const ViewAngles old{m_viewpoint.rotationX, m_viewpoint.rotationY, m_viewpoint.rotationZ};
    if (relative) {
        if (m_lockZ) {
            // Tilt about the view's X axis, spin about the model's Z axis.
            switch (mode) {
            case RotateXYZ: m_rotation.rotateLocked(x, y); break;
            case RotateX: m_rotation.rotateLocked(x, 0.0); break;
            case RotateY: m_rotation.rotateLocked(0.0, y); break;
            // Under the lock RotateY and RotateZ spin about the same axis, one by y and the other
            // by z.
            default: m_rotation.rotateLocked(0.0, z); break;
            }
        } else {
            switch (mode) {
            case RotateXYZ: m_rotation.rotate(x, y, z); break;
            case RotateX: m_rotation.rotate(x, 0.0, 0.0); break;
            case RotateY: m_rotation.rotate(0.0, y, 0.0); break;
            default: m_rotation.rotate(0.0, 0.0, z); break;
            }
        }
        setAngles(m_rotation.angles());
    } else if (m_lockZ) {
        // Normalising may express the rotation with other angles than those passed in, so they are
        // read back. Without the lock the angles are stored just as given.
        m_rotation = ViewRotation::fromAngles({x, y, z});
        m_rotation.normaliseForLock();
        setAngles(m_rotation.angles());
    } else {
        setAngles({x, y, z});
        rebuildRotationFromAngles();
    }
    updateStandardView();

    const bool changedX = !near(old.x, m_viewpoint.rotationX);
    const bool changedY = !near(old.y, m_viewpoint.rotationY);
    const bool changedZ = !near(old.z, m_viewpoint.rotationZ);
    if (!changedX && !changedY && !changedZ)
        return;
    m_modified = true;
    if (!relative)
        return;

    // Turn the pan with the model so the model point at the view centre stays there.
    Matrix4x4 turn;
    // Under the lock the steps are not plain turns about the view's axes, so the turn is built by
    // undoing the old angles and applying the new ones. Otherwise the increments themselves form
    // the turn.
    if (m_lockZ) {
        turn.unrotateXYZ(old.x * kDegToRad, old.y * kDegToRad, old.z * kDegToRad);
        turn.rotateXYZ(m_viewpoint.rotationX * kDegToRad, m_viewpoint.rotationY * kDegToRad,
                       m_viewpoint.rotationZ * kDegToRad);
    } else {
        if (changedX && (mode == RotateXYZ || mode == RotateX))
            turn.rotateX(x * kDegToRad);
        if (changedY && (mode == RotateXYZ || mode == RotateY))
            turn.rotateY(y * kDegToRad);
        if (changedZ && (mode == RotateXYZ || mode == RotateZ))
            turn.rotateZ(z * kDegToRad);
    }
    // The third component keeps what a rotation turns out of the screen plane. A pan of (100, 0)
    // turned 90 degrees about Y leaves panX at 0 and the 100 in panDepth, so turning back restores
    // it.
    turn.transformVector(m_viewpoint.panX, m_viewpoint.panY, m_viewpoint.panDepth);
}

bool ViewCamera::pan(double x, double y, int mode)
{
    const double oldX = m_viewpoint.panX;
    const double oldY = m_viewpoint.panY;
    switch (mode) {
    case PanSet:
        m_viewpoint.panX = x;
        m_viewpoint.panY = y;
        break;
    case PanAdd:
        m_viewpoint.panX += x;
        m_viewpoint.panY += y;
        break;
    case PanAddX: m_viewpoint.panX += x; break;
    case PanAddY: m_viewpoint.panY += y; break;
    case PanReset:
        // Recorded before the pan is cleared, so that ViewPrevious can bring it back.
        pushViewpointHistory();
        m_viewpoint.panX = 0.0;
        m_viewpoint.panY = 0.0;
        break;
    default: break;
    }
    if (near(oldX, m_viewpoint.panX) && near(oldY, m_viewpoint.panY))
        return true;
    m_modified = true;
    // A relative move or a reset drops the depth left by earlier rotations, so the next rotation
    // turns only the pan seen on screen. PanSet leaves it alone.
    if (mode != PanSet)
        m_viewpoint.panDepth = 0.0;
    return false;
}

bool ViewCamera::zoom(double value, int mode, double px, double py)
{
    Viewpoint& v = m_viewpoint;
    const double oldX = v.panX;
    const double oldY = v.panY;
    const double oldZoom = v.zoom;
    switch (mode) {
    case ZoomSet: v.zoom = value; break;
    case ZoomChangePercent: {
        // A value of 25 gives the factor 1.25 and -20 gives 0.8. At -100 or below the factor is
        // not positive, and the guard leaves pan and zoom untouched. Scaling the pan by the same
        // factor keeps the model point at the view centre in place.
        const double f = value / 100.0 + 1.0;
        if (v.zoom > 0.0 && v.zoom * f > 0.0) {
            if (std::abs(v.panX) > kChangeTolerance)
                v.panX *= f;
            if (std::abs(v.panY) > kChangeTolerance)
                v.panY *= f;
            v.zoom *= f;
        }
        break;
    }
    case ZoomReset:
        // A reset that would change nothing adds no history entry.
        if (!near(v.panX, 0.0) || !near(v.panY, 0.0) || !near(v.zoom, 100.0)) {
            pushViewpointHistory();
            v.panX = v.panY = v.panDepth = 0.0;
            v.zoom = 100.0;
        }
        break;
    case ZoomMultiply: v.zoom *= value; break;
    case ZoomMultiplyAtPoint:
        if (v.zoom > 0.0 && v.zoom * value > 0.0) {
            const QPoint c = m_viewport.center();
            v.zoom *= value;
            // Keeps the model point under the cursor fixed. With the centre at 400, the cursor at
            // 500, no pan and value 2, panX becomes (-100) * 2 + 100 = -100: the point 100 pixels
            // right of the centre moves out to 200 and is shifted back to 100.
            v.panX = (c.x() - px + v.panX) * value - (c.x() - px);
            v.panY = (py - c.y() + v.panY) * value - (py - c.y()); // window y grows downwards
        }
        break;
    default: break;
    }
    // Written as a negation so that NaN is caught along with zero and negative values. The old
    // zoom returns because the scale derived from it is used as a divisor.
    if (!(v.zoom > 0.0))
        v.zoom = oldZoom;
    if (near(oldX, v.panX) && near(oldY, v.panY) && near(oldZoom, v.zoom))
        return true;
    m_modified = true;
    if (mode != ZoomSet)
        v.panDepth = 0.0;
    return false;
}

void ViewCamera::rotateByDrag(int x1, int y1, int x2, int y2)
{
    const double hw = m_viewport.width() / 2.0;
    const double hh = m_viewport.height() / 2.0;
    if (hw <= 0.0 || hh <= 0.0)
        return;
    // nx and ny place the middle of the drag between -1 and 1 across the view. The clamp keeps the
    // square roots below real when the drag leaves the window.
    const double nx = std::clamp(((x1 + x2) / 2.0 - hw) / hw, -1.0, 1.0);
    const double ny = std::clamp(((y1 + y2) / 2.0 - hh) / hh, -1.0, 1.0);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // A quarter degree per pixel; near the edges the drag turns about the viewing axis.
    rotate(std::sqrt(1.0 - nx * nx) * dy * 0.25, std::sqrt(1.0 - ny * ny) * dx * 0.25, (ny * dx - nx * dy) * 0.25,
           RotateXYZ, true);
}

void ViewCamera::zoomWindow(int x1, int y1, int x2, int y2)
{
    const QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    const QPoint b = r.center();
    const QPoint e = m_viewport.center();
    // Recorded once before zoom and pan both change, so a single step back undoes the two
    // together.
    pushViewpointHistory();
    // The smaller ratio makes the whole rectangle fit: 200 x 100 in a view of 800 x 600 gives
    // min(6, 4) = 4.
    const double u =
        std::min(double(m_viewport.height()) / double(r.height()), double(m_viewport.width()) / double(r.width()));
    zoom(u, ZoomMultiply);
    // ZoomMultiply leaves the pan alone, so the old pan is still there to work from. Subtracting
    // it makes PanAdd end at (e - b + pan) * u: with centres at 400 and 500, no pan and u = 4,
    // panX becomes -400, which brings the rectangle's centre to the middle.
    pan((e.x() - b.x() + m_viewpoint.panX) * u - m_viewpoint.panX,
        (b.y() - e.y() + m_viewpoint.panY) * u - m_viewpoint.panY, PanAdd);
}

bool ViewCamera::setViewpoint(int code)
{
    const Viewpoint old = m_viewpoint;
    if (code >= ViewTop && code <= ViewDefault) {
        // A fresh Viewpoint has no pan and zoom 100, so choosing a standard view resets these as
        // well as the angles.
        Viewpoint target;
        const ViewAngles a = code == ViewDefault ? m_defaultRotation : standardViewAngles(code);
        target.rotationX = a.x;
        target.rotationY = a.y;
        target.rotationZ = a.z;
        if (target != m_viewpoint) {
            pushViewpointHistory();
            m_viewpoint = target;
        }
    } else if (code == ViewPrevious && !m_back.empty()) {
        // With A and B in the back history and C shown, C goes to the forward stack, B is shown
        // and A remains.
        if (m_forward.empty() || m_forward.back() != m_viewpoint)
            m_forward.push_back(m_viewpoint);
        // An entry equal to the present viewpoint would make a step with no visible effect, so it
        // is skipped. If it was the only one, the viewpoint stays and its copy is taken off the
        // forward stack again below.
        if (m_back.back() == m_viewpoint)
            m_back.pop_back();
        if (!m_back.empty()) {
            m_viewpoint = m_back.back();
            m_back.pop_back();
        }
        if (!m_forward.empty() && m_forward.back() == m_viewpoint)
            m_forward.pop_back();
        emitHistory();
    } else if (code == ViewNext && !m_forward.empty()) {
        m_back.push_back(m_viewpoint);
        m_viewpoint = m_forward.back();
        m_forward.pop_back();
        emitHistory();
    }
    // History entries hold angles but no ViewRotation, so it is rebuilt after each step.
    rebuildRotationFromAngles();
    updateStandardView();
    const bool changed = m_viewpoint != old;
    if (changed)
        m_modified = true;
    return changed;
}

void ViewCamera::applyRotationLock()
{
    if (!m_lockZ)
        return;
    // setRotationLockZAxis only stores the flag. Calling this after the lock is switched on brings
    // the present rotation into the locked form and takes over its angles.
    m_rotation.normaliseForLock();
    setAngles(m_rotation.angles());
    updateStandardView();
}

void ViewCamera::pushViewpointHistory()
{
    // Equal neighbours are not stored twice, but the forward history goes either way, since a new
    // path starts here.
    if (m_back.empty() || m_back.back() != m_viewpoint)
        m_back.push_back(m_viewpoint);
    m_forward.clear();
    emitHistory();
}

void ViewCamera::addToViewpointHistory(const Viewpoint& previous)
{
    if (m_back.empty() || m_back.back() != previous)
        m_back.push_back(previous);
    m_forward.clear();
    emitHistory();
}

void ViewCamera::clearViewpointHistory()
{
    m_back.clear();
    m_forward.clear();
    emitHistory();
}

void ViewCamera::dropCurrentFromHistory()
{
    bool dropped = false;
    // Each stack loses at most its top entry, and the listener is called only if something was
    // removed.
    if (!m_back.empty() && m_back.back() == m_viewpoint) {
        m_back.pop_back();
        dropped = true;
    }
    if (!m_forward.empty() && m_forward.back() == m_viewpoint) {
        m_forward.pop_back();
        dropped = true;
    }
    if (dropped)
        emitHistory();
}

void ViewCamera::emitHistory()
{
    if (m_historyListener)
        m_historyListener(historyBackCount(), historyForwardCount());
}

void ViewCamera::setViewport(const QRect& rect)
{
    QRect old = m_viewport;
    // With no earlier viewport and no saved size there is nothing to scale from, so the pan is
    // kept as it is.
    if (isNullRect(m_viewport)) {
        if (isNullRect(m_savedViewSize)) {
            m_viewport = rect;
            if (m_viewportListener)
                m_viewportListener();
            return;
        }
        old = m_savedViewSize;
    }
    // The saved size counts for one resize only; later ones compare with the viewport before them.
    m_savedViewSize = QRect();
    m_viewport = rect;
    const int oldSide = std::min(old.width(), old.height());
    const int newSide = std::min(rect.width(), rect.height());
    // The scale follows the smaller side, so the pan does too: 60 pixels at side 600 become 90 at
    // side 900. A difference of one pixel leaves the pan alone.
    if (std::abs(newSide - oldSide) > 1 && oldSide > 0) {
        // A resize keeps the picture; it is not a change of the viewpoint.
        const bool modified = m_modified;
        pan(newSide * m_viewpoint.panX / oldSide, newSide * m_viewpoint.panY / oldSide, PanSet);
        m_modified = modified;
    }
    if (m_viewportListener)
        m_viewportListener();
}

void ViewCamera::setSavedViewSize(int width, int height)
{
    // A width or height below 1 counts as no saved size in setViewport.
    m_savedViewSize = QRect(0, 0, width, height);
}

void ViewCamera::setDataBox(const Box3D& box, bool rotaryPart)
{
    // Takes effect on the scale at the next computeModelView.
    m_dataBox = box;
    m_rotaryPart = rotaryPart;
}

void ViewCamera::updateDepth(double diagonalOptionsOff, double diagonalOptionsOn)
{
    const double side = std::min(m_viewport.width(), m_viewport.height()) - 1.0;
    // Without data the depth still has to enclose the view's own drawings.
    const double ratio = diagonalOptionsOff > 0.0 ? diagonalOptionsOn / diagonalOptionsOff : 1.0;
    // For a side of 601 pixels, a ratio of 1.2 and zoom 200 the depth is 600 * 1.2 * 2 * 1.5 =
    // 2160. The lower bound of 1 keeps an empty viewport from giving a depth of zero or less.
    m_depth = std::max(side, 1.0) * ratio * m_viewpoint.zoom / 100.0 * 1.5;
}

const Matrix4x4& ViewCamera::computeModelView()
{
    const double side = std::min(m_viewport.width(), m_viewport.height());
    double fit = side;
    // The fit is the longest face diagonal, not the space diagonal. A box of 30 x 40 x 0 gives 50,
    // so a side of 500 pixels at zoom 100 gives scale 10. Without a usable box the fit equals the
    // side and the scale is zoom / 100.
    if (m_dataBox.isValid()) {
        const double xz = std::hypot(m_dataBox.sizeX(), m_dataBox.sizeZ());
        const double yz = std::hypot(m_dataBox.sizeY(), m_dataBox.sizeZ());
        const double xy = std::hypot(m_dataBox.sizeX(), m_dataBox.sizeY());
        const double o = m_rotaryPart ? xz : std::max({xz, yz, xy});
        if (o > 0.0)
            fit = o;
    }
    if (fit > 0.0)
        m_scale = m_viewpoint.zoom / 100.0 * side / fit;

    // Each step acts before the previous one: scale, rotary angle, X, Y, Z, then translate.
    m_modelView.setIdentity();
    // panDepth stays out of the matrix; the shift along z comes from m_depth alone.
    m_modelView.preTranslate(m_viewpoint.panX, m_viewpoint.panY, -m_depth / 2.0);
    m_modelView.preRotateZ(m_viewpoint.rotationZ * kDegToRad);
    m_modelView.preRotateY(m_viewpoint.rotationY * kDegToRad);
    m_modelView.preRotateX(m_viewpoint.rotationX * kDegToRad);
    // Two turns about the same axis add up: rotationX of -90 and a rotary angle of 30 act as -60.
    m_modelView.preRotateX(m_rotaryAngle * kDegToRad);
    m_modelView.preScale(m_scale, m_scale, m_scale);
    return m_modelView;
}

bool ViewCamera::windowToModel(double px, double py, const Point3D& origin, Point3D& out) const
{
    if (m_standardView == ViewFree) {
        out = Point3D();
        return false;
    }
    const int halfHeight = m_viewport.height() / 2;
    const int halfWidth = m_viewport.width() / 2;
    // l runs down and m runs right from the view centre, in model units. In a view of 800 x 600 at
    // scale 2 without pan, pixel (500, 200) gives m = 50 and l = -50, which in the top view is x +
    // 50 and y + 50.
    const double l = (py - halfHeight + m_viewpoint.panY) / m_scale;
    const double m = (px - halfWidth - m_viewpoint.panX) / m_scale;
    // The axis that points along the line of sight keeps the origin's coordinate, as a pixel says
    // nothing about it.
    out = origin;
    switch (m_standardView) {
    case ViewTop:
        out.x += m;
        out.y -= l;
        break;
    case ViewFront:
        out.x += m;
        out.z -= l;
        break;
    case ViewRight:
        out.y += m;
        out.z -= l;
        break;
    // Seen from below or behind, the model's x runs to the left, so m is subtracted.
    case ViewBottom:
        out.x -= m;
        out.y -= l;
        break;
    case ViewBack:
        out.x -= m;
        out.z -= l;
        break;
    default:
        out.y -= m;
        out.z -= l;
        break; // left
    }
    return true;
}

} // namespace kelvora
