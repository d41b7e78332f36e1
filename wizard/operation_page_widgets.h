#pragma once
// What the 3D and vector operation steps share: the speed rows (feedrate and spindle speed with
// their units). The pages pass their own texts, so each keeps its translation context.

#include <QString>

class LabelFeedrateUnit;
class LineEditDoubleFeedrate;
class LineEditInt;
class QGridLayout;
class QLabel;
class QWidget;

namespace kelvora::operationpage {

struct SpeedTexts {
    QString feedrate;
    QString spindlespeed;
    QString rpm;
};
struct SpeedRows {
    QGridLayout* layout = nullptr;
    QLabel* feedrateLabel = nullptr;
    LineEditDoubleFeedrate* feedrate = nullptr;
    LabelFeedrateUnit* feedrateUnit = nullptr;
    QLabel* spindlespeedLabel = nullptr;
    LineEditInt* spindlespeed = nullptr;
    QLabel* spindlespeedUnit = nullptr;
};
// The feedrate row over the spindle-speed row, each with its caption and unit, for the caller to
// place.
SpeedRows speedRows(QWidget* page, const SpeedTexts& texts);

} // namespace kelvora::operationpage
