#pragma once
// Program-wide texts of Qt type, and the program-wide state that starts empty or with an
// English default and is set later, mostly when the user-interface language is chosen.
// Everything here changes on the user-interface thread only, except the started logs.

#include <QString>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvora {

// Pieces the text catalogue joins error and warning texts with.
inline const QString textNewline = QStringLiteral("\n");
inline const QString textDoubleNewline = QStringLiteral("\n\n");
inline const QString textHtmlDoubleBreak = QStringLiteral("<br><br>");

// ---- Default names of new items: English until the language set-up translates them ----

const std::string& defaultProjectName();         // "untitled"
const std::string& defaultPartName();            // "part"
const std::string& defaultOperationName();       // "operation"
const std::string& defaultVectorOperationName(); // "Vector operation"
const std::string& defaultBitmapOperationName(); // "bitmap operation"
const std::string& defaultMachineName();         // "nameless-machine"
const std::string& defaultCutterName();          // "nameless-cutter"
const std::string& defaultPostProcessorName();   // "nameless-postprocessor"

void setDefaultProjectName(std::string name);
void setDefaultPartName(std::string name);
void setDefaultOperationName(std::string name);
void setDefaultVectorOperationName(std::string name);
void setDefaultBitmapOperationName(std::string name);
void setDefaultMachineName(std::string name);
void setDefaultCutterName(std::string name);
void setDefaultPostProcessorName(std::string name);

// ---- The user-interface language ----

// The code of the user-interface language, "en" until the language set-up sets it from the
// preferences; the localized cutter names follow it.
const std::string& interfaceLanguage();
void setInterfaceLanguage(std::string code);

// ---- Texts set while the program runs; all empty at start ----

// The NC file the NC output commands last wrote or sent.
const std::string& lastNcOutputFile();
void setLastNcOutputFile(std::string path);

// The primary screen as found at start-up, before the interface scale is applied.
const QString& startupScreenInfo();
void setStartupScreenInfo(QString info);

// The rich tool tip's HTML image element of the information icon, built once.
const QString& infoIconImageTag();
void setInfoIconImageTag(QString tag);

// The translated labels the 3D view draws over the scene.
struct ViewOverlayLabels {
    QString inKelvora;     // "In Kelvora"
    QString onYourMachine; // "On your machine"
    QString axesSwapped;   // "(X and Y swapped)"
};
const ViewOverlayLabels& viewOverlayLabels();
void setViewOverlayLabels(ViewOverlayLabels labels);

// (unit number, translated unit name) in the order the choices are offered; the text
// catalogue fills them when the language is set.
using UnitNames = std::vector<std::pair<int, QString>>;
const UnitNames& distanceUnitNames();
const UnitNames& angleUnitNames();
const UnitNames& timeUnitNames();
void setDistanceUnitNames(UnitNames names);
void setAngleUnitNames(UnitNames names);
void setTimeUnitNames(UnitNames names);

// ---- Logs that have written their run header in this run ----

// Records the log as started; true when it was not started before. Safe from any thread.
bool markLogStarted(std::string_view logName);

} // namespace kelvora
