/*
 * Lets a script read and change one operation through a handle made of two indexes. Members that
 * need the operation find it anew through current(), and area() or bitmap() narrow it to the kind
 * that has the wanted settings. The setters run inside guarded and call changed() last, so a call
 * that throws leaves out the refresh. Besides its indexes the handle keeps only the cursor of the
 * polygon iteration.
 */
#include "script/script_operation_base.h"

#include "drivers/cutter.h"
#include "model/operation/bitmap_operation.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "script/i_script_shell.h"
#include "script/operation_settings_text.h"
#include "script/script_cutters.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace kvscript {
namespace {

constexpr const char* kEnd = "END";

} // namespace

ScriptOperationBase::ScriptOperationBase(IScriptShell& shell, int partIndex, int index, QObject* parent)
    : ScriptObject(shell, parent), m_partIndex(partIndex), m_index(index)
{
}

// The indexes are positions, not identities: after operations are added or removed, the handle
// stands for whatever is at that place now. In a part with 3 operations index 2 is found and index
// 3 throws. Callers here run inside guarded, which turns the throw into the script's exception.
kelvora::OperationBase& ScriptOperationBase::current() const
{
    kelvora::KvProject* project = shell().currentProject();
    kelvora::Part* part = project && m_partIndex < project->numberOfParts() ? project->part(m_partIndex) : nullptr;
    kelvora::OperationBase* operation =
        part && m_index < part->numberOfOperations() ? part->operation(m_index) : nullptr;
    if (!operation)
        throw std::runtime_error("Operation " + std::to_string(m_index) + " of part " + std::to_string(m_partIndex)
                                 + " is no longer in the project.");
    return *operation;
}

kelvora::Operation& ScriptOperationBase::area() const
{
    // The cast gives null for an operation of another kind, such as a vector one; a missing
    // operation has already thrown in current().
    auto* operation = dynamic_cast<kelvora::Operation*>(&current());
    if (!operation)
        throw std::runtime_error("A vector operation has no machining area.");
    return *operation;
}

kelvora::BitmapOperation& ScriptOperationBase::bitmap() const
{
    auto* operation = dynamic_cast<kelvora::BitmapOperation*>(&current());
    if (!operation)
        throw std::runtime_error("The bitmap laser settings belong to bitmap operations only.");
    return *operation;
}

void ScriptOperationBase::changed() const
{
    shell().refreshAfterEdit();
}

QString ScriptOperationBase::name() const
{
    return guarded([&] { return QString::fromStdString(current().name()); });
}

void ScriptOperationBase::setName(const QString& name)
{
    guarded([&] {
        // Trimming serves the check alone: a name with spaces around it is stored with them.
        if (name.trimmed().isEmpty())
            throw std::runtime_error("name can not be empty.");
        current().setName(name.toStdString());
        changed();
    });
}

int ScriptOperationBase::type() const
{
    return guarded([&] { return current().type(); });
}

QString ScriptOperationBase::cutterName() const
{
    return guarded([&] {
        const kelvora::Cutter* cutter = current().cutter();
        // An operation without a cutter reads as an empty name, not as an error.
        return cutter ? QString::fromStdString(cutter->getName()) : QString();
    });
}

void ScriptOperationBase::setCutterName(const QString& name)
{
    guarded([&] {
        kelvora::Cutter& cutter = cutterNamed(name, "cutterName");
        current().setCutter(&cutter, true);
        changed();
    });
}

bool ScriptOperationBase::toolpathCalculated() const
{
    return guarded([&] { return current().isToolpathCalculated(true); });
}

QString ScriptOperationBase::settingsText() const
{
    return guarded([&] { return QString::fromStdString(operationSettingsText(current())); });
}

void ScriptOperationBase::setSettingsText(const QString& text)
{
    guarded([&] {
        kelvora::OperationBase& operation = current();
        const SettingsTextResult result = applyOperationSettingsText(operation, text.toStdString());
        // Unknown keys are reported ahead of a range error, so a text with both faults gets the
        // message about the keys. Two unknown keys a and b give the count 2 and the list "a, b".
        if (!result.unknownKeys.empty()) {
            std::string names;
            for (const std::string& key : result.unknownKeys)
                names += (names.empty() ? "" : ", ") + key;
            throw std::runtime_error("setSettingsText: " + std::to_string(result.unknownKeys.size())
                                     + " unknown identifier(s) skipped, nothing was changed: " + names);
        }
        if (!result.rangeError.empty())
            throw std::runtime_error("setSettingsText: " + result.rangeError);
        // The rules run after the keys are set and before the refresh, so the window shows the
        // settings they leave behind.
        if (kelvora::Part* part = operation.part())
            part->applyFirstOperationRules();
        changed();
    });
}

int ScriptOperationBase::areaMethod() const
{
    return guarded([&] { return area().area().selectedMethod(); });
}

void ScriptOperationBase::setAreaMethod(int method)
{
    guarded([&] {
        if (method < 0 || method > 6)
            throw std::runtime_error("areaMethod " + std::to_string(method) + " is not one of 0 to 6.");
        kelvora::Operation& operation = area();
        operation.setAreaMethod(method);
        // The operation can turn down a method within 0 to 6 without throwing; reading the
        // selection back is how that is noticed.
        if (operation.area().selectedMethod() != method)
            throw std::runtime_error("areaMethod " + std::to_string(method) + " is not possible for this part.");
        changed();
    });
}

QString ScriptOperationBase::firstFreeformAreaPolygon()
{
    return guarded([&] {
        // This call reads polygon 0, so the cursor goes to 1. With two polygons the next call
        // reads index 1 and moves the cursor to 2, and the one after asks for index 2 and gets the
        // end marker.
        m_polygonCursor = 1;
        return QString::fromStdString(area().area().polygonText(0));
    });
}

QString ScriptOperationBase::nextFreeformAreaPolygon()
{
    return guarded([&] {
        const std::string text = area().area().polygonText(m_polygonCursor);
        ++m_polygonCursor;
        return QString::fromStdString(text);
    });
}

void ScriptOperationBase::setFreeformAreaPolygon(const QString& text, bool first)
{
    guarded([&] {
        kelvora::Operation& operation = area();
        if (!operation.area().isFreeformSelected())
            throw std::runtime_error("setFreeformAreaPolygon: the operation's area is not freeform (areaMethod 2).");
        // The count shows whether the text was accepted. With two polygons present, an appended
        // one must make it 3; with first set the old ones are cleared, so it must be 1. The end
        // marker adds no polygon and is exempt from the check.
        const std::size_t before = first ? 0 : operation.area().polygons().size();
        operation.setFreeformAreaPolygon(text.toStdString(), first);
        if (text != QLatin1String(kEnd) && operation.area().polygons().size() != before + 1)
            throw std::runtime_error("setFreeformAreaPolygon: the text is no closed polygon of more than 2 points.");
        changed();
    });
}

int ScriptOperationBase::bitmapLaserMethod() const
{
    return guarded([&] { return bitmap().laserMethod(); });
}

void ScriptOperationBase::setBitmapLaserMethod(int method)
{
    guarded([&] {
        if (method < 0 || method > 2)
            throw std::runtime_error("bitmapLaserMethod must be 0, 1 or 2.");
        bitmap().setLaserMethod(method);
        changed();
    });
}

int ScriptOperationBase::bitmapLaserPowerWhite() const
{
    return guarded([&] { return bitmap().laserPowerWhite(); });
}

int ScriptOperationBase::bitmapLaserPowerBlack() const
{
    return guarded([&] { return bitmap().laserPowerBlack(); });
}

namespace {

// Both ends are allowed: 0 and 100 pass, -1 and 101 throw.
void requirePercent(int percent, const char* name)
{
    if (percent < 0)
        throw std::runtime_error(std::string(name) + " can not be negative.");
    if (percent > 100)
        throw std::runtime_error(std::string(name) + " can not be more than 100.");
}

} // namespace

void ScriptOperationBase::setBitmapLaserPowerWhite(int percent)
{
    guarded([&] {
        requirePercent(percent, "bitmapLaserPowerWhite");
        kelvora::BitmapOperation& operation = bitmap();
        // The operation takes both powers in one call, so the black one is read and passed back as
        // it was.
        operation.setLaserPowers(percent, operation.laserPowerBlack());
        changed();
    });
}

void ScriptOperationBase::setBitmapLaserPowerBlack(int percent)
{
    guarded([&] {
        requirePercent(percent, "bitmapLaserPowerBlack");
        kelvora::BitmapOperation& operation = bitmap();
        operation.setLaserPowers(operation.laserPowerWhite(), percent);
        changed();
    });
}

int ScriptOperationBase::bitmapLaserPassCount() const
{
    return guarded([&] { return bitmap().laserPassCount(); });
}

void ScriptOperationBase::setBitmapLaserPassCount(int count)
{
    guarded([&] {
        if (count < 1)
            throw std::runtime_error("bitmapLaserPassCount must be at least 1.");
        kelvora::BitmapOperation& operation = bitmap();
        // One pass is accepted with any cutter or none; from two on there must be a laser. The
        // null test comes first because isLaser() is called through the pointer.
        if (count > 1 && !(operation.cutter() && operation.cutter()->isLaser()))
            throw std::runtime_error("bitmapLaserPassCount: only a laser cutter makes more than one pass.");
        operation.setLaserPassCount(count);
        changed();
    });
}

double ScriptOperationBase::bitmapLaserOverscan() const
{
    return guarded([&] { return bitmap().laserOverscan(); });
}

void ScriptOperationBase::setBitmapLaserOverscan(double mm)
{
    guarded([&] {
        // NaN does not compare below zero, so the next test alone would let it through; infinity
        // is stopped here too.
        if (!std::isfinite(mm))
            throw std::runtime_error("bitmapLaserOverscan is not a number.");
        if (mm < 0.0)
            throw std::runtime_error("bitmapLaserOverscan can not be negative.");
        bitmap().setLaserOverscan(mm);
        changed();
    });
}

} // namespace kvscript
