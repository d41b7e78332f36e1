#pragma once
// One part of the current project as a script sees it: its name, its operations, its view's
// viewpoint, its geometry tabs and its flattening operation. The handle holds the part's index,
// so it stays valid across edits and throws once the part is gone.

#include "script/script_object.h"

#include <QString>

namespace kelvora {
class Geometry;
class Part;
} // namespace kelvora

namespace kvscript {

class ScriptOperationBase;
class ScriptProject;

class ScriptPart : public ScriptObject {
    Q_OBJECT
    Q_MOC_INCLUDE("script/script_operation_base.h")
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(int operationCount READ operationCount)
    Q_PROPERTY(int geometryTabCount READ geometryTabCount)
    Q_PROPERTY(int geometryTabMethod READ geometryTabMethod)

public:
    ScriptPart(IScriptShell& shell, int index, QObject* parent = nullptr);

    int index() const { return m_index; }
    QString name() const;
    void setName(const QString& name);
    int operationCount() const;
    int geometryTabCount() const;
    int geometryTabMethod() const;

    Q_INVOKABLE kvscript::ScriptOperationBase* operation(int index) const;

    // Turns the part's active view to a standard viewpoint: 0 top, 1 front, 2 right, 3 bottom,
    // 4 back, 5 left, 6 isometric, 7 the default, 8 previous, 9 next.
    Q_INVOKABLE void setViewpoint(int code);

    // Adds an operation with the cutter of that name; the part's first-operation rules follow.
    Q_INVOKABLE kvscript::ScriptOperationBase* addOperation(int type, const QString& cutterName);
    // The flattening vector operation with the cutter of that name, as the V-carving page adds it.
    Q_INVOKABLE kvscript::ScriptOperationBase* addFlatteningOperation(const QString& cutterName);

    // Geometry tabs, in mm and degrees; each switches the part to tabs placed by hand. A regular
    // tab stands upright, its length turned by orientation about Z around centre (x, y, z).
    Q_INVOKABLE void addRegularGeometryTab(double length, double width, double height, double orientation, double x,
                                           double y, double z);
    // A tab of a shape of the program's tab shapes ("Block", "Cylinder"), sized along X, Y and
    // Z and turned about X, Y and Z in that order.
    Q_INVOKABLE void addSpecialGeometryTab(const QString& shapeName, double xSize, double ySize, double zSize,
                                           double xOrientation, double yOrientation, double zOrientation, double x,
                                           double y, double z);
    // A copy of tab index with its centre moved to (x, y, z).
    Q_INVOKABLE void addGeometryTabCopy(int index, double x, double y, double z);
    Q_INVOKABLE void removeAllGeometryTabs();
    // A regular tab's width, length and height (its tabScale).
    Q_INVOKABLE double geometryTabWidth(int index) const;
    Q_INVOKABLE double geometryTabLength(int index) const;
    Q_INVOKABLE double geometryTabHeight(int index) const;

    // The part; throws when the project no longer has it.
    kelvora::Part& current() const;

private:
    kelvora::Geometry& tab(int index) const;
    // After a tab was added: the part shows it and the window follows.
    void tabsChanged(kelvora::Part& part) const;

    int m_index;
};

} // namespace kvscript
