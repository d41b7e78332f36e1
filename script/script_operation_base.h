#pragma once
// One operation of a part as a script sees it: its name, type and cutter, its settings as the
// project file's text, the freeform polygons of its area and, for a bitmap operation, the laser
// settings. The handle holds the part's and the operation's index.

#include "script/script_object.h"

#include <QString>

namespace kelvora {
class BitmapOperation;
class Operation;
class OperationBase;
} // namespace kelvora

namespace kvscript {

class ScriptOperationBase : public ScriptObject {
    Q_OBJECT
    Q_PROPERTY(int partIndex READ partIndex CONSTANT)
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(int type READ type)
    Q_PROPERTY(QString cutterName READ cutterName WRITE setCutterName)
    Q_PROPERTY(bool toolpathCalculated READ toolpathCalculated)
    Q_PROPERTY(QString settingsText READ settingsText)
    Q_PROPERTY(int areaMethod READ areaMethod WRITE setAreaMethod)
    Q_PROPERTY(int polygonCursor READ polygonCursor)
    Q_PROPERTY(int bitmapLaserMethod READ bitmapLaserMethod WRITE setBitmapLaserMethod)
    Q_PROPERTY(int bitmapLaserPowerWhite READ bitmapLaserPowerWhite WRITE setBitmapLaserPowerWhite)
    Q_PROPERTY(int bitmapLaserPowerBlack READ bitmapLaserPowerBlack WRITE setBitmapLaserPowerBlack)
    Q_PROPERTY(int bitmapLaserPassCount READ bitmapLaserPassCount WRITE setBitmapLaserPassCount)
    Q_PROPERTY(double bitmapLaserOverscan READ bitmapLaserOverscan WRITE setBitmapLaserOverscan)

public:
    ScriptOperationBase(IScriptShell& shell, int partIndex, int index, QObject* parent = nullptr);

    int partIndex() const { return m_partIndex; }
    int index() const { return m_index; }
    QString name() const;
    void setName(const QString& name);
    // 0 vector, 1 geometry, 2 bitmap.
    int type() const;
    QString cutterName() const;
    void setCutterName(const QString& name);
    bool toolpathCalculated() const;

    // The operation's keys as its section of a project file holds them, one "key=value" a line.
    QString settingsText() const;
    // Sets the keys of text (lines "key=value"; blank lines and "[section]" lines are passed
    // over). Throws, changing nothing, when a key is unknown (the message gives their count) or
    // a value is out of the range the operation dialogs allow.
    Q_INVOKABLE void setSettingsText(const QString& text);

    // The machining area's method (0 material block, 1 custom box, 2 freeform, ...).
    int areaMethod() const;
    void setAreaMethod(int method);
    // The freeform polygons as text, one polygon a call; "END" after the last.
    Q_INVOKABLE QString firstFreeformAreaPolygon();
    Q_INVOKABLE QString nextFreeformAreaPolygon();
    int polygonCursor() const { return m_polygonCursor; }
    // A polygon's text (first clears the polygons); "END" fits them into the block.
    Q_INVOKABLE void setFreeformAreaPolygon(const QString& text, bool first);

    int bitmapLaserMethod() const;
    void setBitmapLaserMethod(int method);
    int bitmapLaserPowerWhite() const;
    void setBitmapLaserPowerWhite(int percent);
    int bitmapLaserPowerBlack() const;
    void setBitmapLaserPowerBlack(int percent);
    int bitmapLaserPassCount() const;
    void setBitmapLaserPassCount(int count);
    double bitmapLaserOverscan() const;
    void setBitmapLaserOverscan(double mm);

    // The operation; throws when the project no longer has it.
    kelvora::OperationBase& current() const;

private:
    kelvora::Operation& area() const;
    kelvora::BitmapOperation& bitmap() const;
    // After a change: the window follows.
    void changed() const;

    int m_partIndex;
    int m_index;
    // Where the freeform polygon iteration stands: the next polygon's index.
    int m_polygonCursor = -1;
};

} // namespace kvscript
