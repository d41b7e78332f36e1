/*
 * Lets a script rename a part, reach and add its operations, turn its view and edit its geometry
 * tabs. The handle keeps just an index, and the work looks the part up through current() inside
 * guarded. Operation handles are made after guarded has returned, from an index. Commands that add
 * a tab check their numbers, prepare a placement matrix and add the shape by name; every tab edit
 * ends in tabsChanged(), which brings the boundings and the window up to date.
 */
#include "script/script_part.h"

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point3d.h"
#include "geometry/geometry.h"
#include "geometry/tab_shape.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/vector/vector_operation.h"
#include "script/i_script_shell.h"
#include "script/script_cutters.h"
#include "script/script_operation_base.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace kvscript {
namespace {

// Tabs placed by hand: the automatic ones would replace a script's tabs.
constexpr int kTabsByHand = 2;

void requirePositive(double value, const char* name)
{
    // The negated comparison also rejects NaN, for which value > 0.0 is false; a test for value <=
    // 0.0 would let it pass.
    if (!(value > 0.0))
        throw std::runtime_error(std::string(name) + " must be greater than 0.");
}

void requireFinite(double value, const char* name)
{
    if (!std::isfinite(value))
        throw std::runtime_error(std::string(name) + " is not a number.");
}

} // namespace

ScriptPart::ScriptPart(IScriptShell& shell, int index, QObject* parent) : ScriptObject(shell, parent), m_index(index) {}

// Looks the part up by position, so the handle stands for whichever part has that index now. In a
// project of 2 parts index 1 is found and index 2 throws, as does every index when there is no
// project.
kelvora::Part& ScriptPart::current() const
{
    kelvora::KvProject* project = shell().currentProject();
    kelvora::Part* part = project && m_index < project->numberOfParts() ? project->part(m_index) : nullptr;
    if (!part)
        throw std::runtime_error("Part " + std::to_string(m_index) + " is no longer in the project.");
    return *part;
}

QString ScriptPart::name() const
{
    return guarded([&] { return QString::fromStdString(current().name()); });
}

void ScriptPart::setName(const QString& name)
{
    guarded([&] {
        if (name.trimmed().isEmpty())
            throw std::runtime_error("name can not be empty.");
        current().setName(name.toStdString());
        shell().refreshAfterEdit();
    });
}

int ScriptPart::operationCount() const
{
    return guarded([&] { return current().numberOfOperations(); });
}

int ScriptPart::geometryTabCount() const
{
    return guarded([&] { return current().geometryTabs().count(); });
}

int ScriptPart::geometryTabMethod() const
{
    return guarded([&] { return current().geometryTabMethod(); });
}

ScriptOperationBase* ScriptPart::operation(int index) const
{
    // When an engine takes the error, guarded returns false here and the method hands back null.
    // With 3 operations, 0 to 2 are accepted.
    const bool exists = guarded([&] {
        if (index < 0 || index >= current().numberOfOperations())
            throw std::runtime_error("operation(" + std::to_string(index) + "): the part has no such operation.");
        return true;
    });
    // The handle is created on the calling thread and has no parent, so the engine takes ownership
    // when a script receives it; a C++ caller has to delete it.
    return exists ? new ScriptOperationBase(shell(), m_index, index) : nullptr;
}

void ScriptPart::setViewpoint(int code)
{
    guarded([&] {
        if (code < 0 || code > 9)
            throw std::runtime_error("setViewpoint: the viewpoint code " + std::to_string(code)
                                     + " is not one of 0 to 9.");
        // Called for its check alone: it throws when the part is gone, before the shell is given
        // the index.
        current();
        shell().setViewpoint(m_index, code);
    });
}

ScriptOperationBase* ScriptPart::addOperation(int type, const QString& cutterName)
{
    const int index = guarded([&] {
        if (type < kelvora::OperationBase::kVector || type > kelvora::OperationBase::kBitmap)
            throw std::runtime_error("addOperation: the type " + std::to_string(type)
                                     + " is not 0 (vector), 1 (geometry) or 2 (bitmap).");
        // The cutter is looked up before the part is touched, so a lookup that throws leaves the
        // part as it was.
        kelvora::Cutter& cutter = cutterNamed(cutterName, "addOperation");
        kelvora::Part& part = current();
        kelvora::OperationBase* added = part.addOperation(type, &cutter);
        part.applyFirstOperationRules();
        shell().refreshAll();
        // Asked for after the rules and the refresh, so the handle gets the position the operation
        // holds at the end.
        return part.indexOfOperation(added);
    });
    return index >= 0 ? new ScriptOperationBase(shell(), m_index, index) : nullptr;
}

ScriptOperationBase* ScriptPart::addFlatteningOperation(const QString& cutterName)
{
    const int index = guarded([&] {
        kelvora::Cutter& cutter = cutterNamed(cutterName, "addFlatteningOperation");
        kelvora::Part& part = current();
        kelvora::VectorOperation* added = part.addFlatteningOperation(&cutter);
        part.applyFirstOperationRules();
        shell().refreshAll();
        return part.indexOfOperation(added);
    });
    return index >= 0 ? new ScriptOperationBase(shell(), m_index, index) : nullptr;
}

// Serves removal as well as adding. The boundings are invalidated and updated ahead of the
// refresh, so the window follows with the tabs as they now are.
void ScriptPart::tabsChanged(kelvora::Part& part) const
{
    part.invalidateBoundings();
    part.updateBoundings(true);
    shell().refreshAll();
}

void ScriptPart::addRegularGeometryTab(double length, double width, double height, double orientation, double x,
                                       double y, double z)
{
    guarded([&] {
        // The numbers are all checked before the part is looked up, so a bad one changes neither
        // the tab method nor the tabs.
        requirePositive(length, "length");
        requirePositive(width, "width");
        requirePositive(height, "height");
        for (double value : {orientation, x, y, z})
            requireFinite(value, "addRegularGeometryTab: a position or orientation");
        kelvora::Part& part = current();
        if (part.geometryTabMethod() != kTabsByHand)
            part.setGeometryTabMethod(kTabsByHand);
        // Size, turn and centre all go into the matrix, since addTab is given nothing else but the
        // shape's name.
        const kelvora::Matrix4x4 placement =
            kelvora::regularTabMatrix(length, width, height, orientation, kelvora::Point3D{x, y, z});
        if (!part.geometryTabSettings().addTab("Block", placement, std::string()))
            throw std::runtime_error("addRegularGeometryTab: the tab shape \"Block\" is missing.");
        tabsChanged(part);
    });
}

void ScriptPart::addSpecialGeometryTab(const QString& shapeName, double xSize, double ySize, double zSize,
                                       double xOrientation, double yOrientation, double zOrientation, double x,
                                       double y, double z)
{
    guarded([&] {
        requirePositive(xSize, "xSize");
        requirePositive(ySize, "ySize");
        requirePositive(zSize, "zSize");
        for (double value : {xOrientation, yOrientation, zOrientation, x, y, z})
            requireFinite(value, "addSpecialGeometryTab: a position or orientation");
        kelvora::Part& part = current();
        if (part.geometryTabMethod() != kTabsByHand)
            part.setGeometryTabMethod(kTabsByHand);
        const kelvora::Matrix4x4 placement = kelvora::specialTabMatrix(xSize, ySize, zSize, xOrientation, yOrientation,
                                                                       zOrientation, kelvora::Point3D{x, y, z});
        if (!part.geometryTabSettings().addTab(shapeName.toStdString(), placement, std::string()))
            throw std::runtime_error("addSpecialGeometryTab: there is no tab shape \"" + shapeName.toStdString()
                                     + "\".");
        tabsChanged(part);
    });
}

// Valid indexes run from 0 to the count less one: with 2 tabs, index 2 throws. The result is the
// part's own tab, not a copy.
kelvora::Geometry& ScriptPart::tab(int index) const
{
    kelvora::Part& part = current();
    if (index < 0 || index >= part.geometryTabs().count())
        throw std::runtime_error("The part has no geometry tab " + std::to_string(index) + ".");
    return *part.geometryTabs().get(index);
}

void ScriptPart::addGeometryTabCopy(int index, double x, double y, double z)
{
    guarded([&] {
        for (double value : {x, y, z})
            requireFinite(value, "addGeometryTabCopy: a position");
        const kelvora::Geometry& source = tab(index);
        // placement is a copy, so the source tab stays where it is. Rows 0 to 2 keep its size and
        // turn, and row 3, the translation, is replaced: a copy placed at (10, 0, 5) differs from
        // the source in that row alone.
        kelvora::Matrix4x4 placement = source.getMatrix();
        placement.setRow(3, kelvora::Point3D{x, y, z});
        kelvora::Part& part = current();
        if (!part.geometryTabSettings().addTab(source.getTabShape(), placement, std::string()))
            throw std::runtime_error("addGeometryTabCopy: the tab shape \"" + source.getTabShape() + "\" is missing.");
        tabsChanged(part);
    });
}

void ScriptPart::removeAllGeometryTabs()
{
    guarded([&] {
        kelvora::Part& part = current();
        part.removeAllGeometryTabs();
        tabsChanged(part);
    });
}

double ScriptPart::geometryTabWidth(int index) const
{
    // The sign of the scale is dropped, so -4 reads as a width of 4. Width is the scale along X
    // and length the one along Y, although addRegularGeometryTab takes the length first.
    return guarded([&] { return std::abs(kelvora::tabScale(tab(index)).x); });
}

double ScriptPart::geometryTabLength(int index) const
{
    return guarded([&] { return std::abs(kelvora::tabScale(tab(index)).y); });
}

double ScriptPart::geometryTabHeight(int index) const
{
    return guarded([&] { return std::abs(kelvora::tabScale(tab(index)).z); });
}

} // namespace kvscript
