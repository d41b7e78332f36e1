/*
 * Three streams feed the bar: status tips and measured distances share m_message, the selected
 * project item fills the two info fields, and view coordinates fill the X, Y and Z read-outs.
 * Incoming lengths are in millimetres; updateUnits() derives the conversion factors and unit
 * names, then redraws the item fields and the coordinates. The message label switches between
 * plain text for tips and rich text for measurements, so whoever writes it sets the format first.
 * While the measuring tool runs, Alt, Ctrl and Shift change how measurements are shown, and Alt
 * and Shift also change the coordinates.
 */
#include "app/kv_status_bar.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/settings/application_context.h"
#include "model/operation/bitmap_operation.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/text_fitting.h"
#include "ui/toolkit/txt.h"
#include "vector/vector_data.h"
#include "views/kv_draw_view_set.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>

#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace.
struct KvStatusBarText {
    // The tr() that Q_OBJECT gives the class looks up under the qualified name, so texts here have
    // to go through this struct to be found.
    Q_DECLARE_TR_FUNCTIONS(KvStatusBar)
};

// Rich text collapses runs of ordinary spaces, so the gaps between measured values are
// non-breaking ones. They only work in a label set to Qt::RichText.
const QString kP4 = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
const QString kP5 = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");

// Returns markup with the text put in unescaped, so it suits fixed symbols and formatted numbers,
// not names or paths.
QString grey(const QString& text)
{
    return QStringLiteral("<span style=\"color:#888888\">") + text + QStringLiteral("</span>");
}

QString red(const QString& text)
{
    return QStringLiteral("<span style=\"color:#CC0000\">") + text + QStringLiteral("</span>");
}

// The other value's size when one of the two is 0, so that no rounding shows.
double diagonal(double a, double b)
{
    if (a == 0.0)
        return std::abs(b);
    if (b == 0.0)
        return std::abs(a);
    return std::sqrt(a * a + b * b);
}

QString distance(double mm)
{
    return QString::fromStdString(::Txt::formatDistance(mm, -1));
}

bool isInchUnit()
{
    const ApplicationContext* context = ApplicationContext::instance();
    // Without an application context the unit falls back to millimetres.
    return context && context->preferences().isInch();
}

} // namespace

KvStatusBar::KvStatusBar(QWidget* parent) : QStatusBar(parent)
{
    m_message = new Label(QStringLiteral("<show message>"), this);
    m_mainInfo = new Label(QStringLiteral("<main text:>"), this);
    m_extraInfo = new Label(QStringLiteral("<extra text:>"), this);
    m_x = new LabelCoord(QStringLiteral("9999.999"), QStringLiteral("< X >"), this);
    m_y = new LabelCoord(QStringLiteral("9999.999"), QStringLiteral("< Y >"), this);
    m_z = new LabelCoord(QStringLiteral("9999.999"), QStringLiteral("< Z >"), this);
    // The sample texts set above give each field its minimum size, so this has to run before
    // refreshTexts() replaces them.
    for (QLabel* field : std::initializer_list<QLabel*>{m_message, m_mainInfo, m_extraInfo, m_x, m_y, m_z})
        field->setMinimumSize(field->sizeHint());
    m_y->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    for (Label* field : {m_message, m_mainInfo, m_extraInfo}) {
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        field->setContentsMargins(field == m_message ? 4 : 0, 0, 6, 0);
        // Names and paths come from files and the user: never read as markup.
        field->setTextFormat(Qt::PlainText);
        // Permanent widgets are not hidden by a temporary status message, so the item fields stay
        // readable while a tip shows. The equal stretch shares the spare width among the three.
        addPermanentWidget(field, 1);
    }
    // The read-outs sit in a nested status bar without a size grip, added with stretch 0 so that
    // they stay together at the end of the outer bar.
    auto* coordinates = new QStatusBar(this);
    coordinates->setSizeGripEnabled(false);
    for (LabelCoord* field : {m_x, m_y, m_z})
        coordinates->addPermanentWidget(field, 0);
    coordinates->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addPermanentWidget(coordinates, 0);
    initTexts();
    refreshTexts();
    connect(this, &QStatusBar::messageChanged, this, &KvStatusBar::onMessageChanged);
}

QString KvStatusBar::messageText() const
{
    return m_message->text();
}

QString KvStatusBar::mainInfoText() const
{
    return m_mainInfo->text();
}

QString KvStatusBar::extraInfoText() const
{
    // isHidden() tells whether the field itself was hidden by showItemInfo(). isVisible() would
    // also be false while the window is not shown yet.
    return m_extraInfo->isHidden() ? QString() : m_extraInfo->text();
}

QString KvStatusBar::coordinateText(int axis) const
{
    const LabelCoord* fields[] = {m_x, m_y, m_z};
    // An axis outside 0 to 2 gives an empty string.
    return axis >= 0 && axis < 3 ? fields[axis]->text() : QString();
}

QString KvStatusBar::unitName(bool inch)
{
    return inch ? KvStatusBarText::tr("inch") : KvStatusBarText::tr("mm");
}

// Caches the translated fragments, so it has to run again after a language change. The horizontal
// and vertical texts contain markup and belong in rich text only.
void KvStatusBar::initTexts()
{
    m_defaultMessage = KvStatusBarText::tr("For Help, press F1");
    m_horizontalText = KvStatusBarText::tr("Horizontal") + QStringLiteral("&nbsp;&nbsp;");
    m_verticalText = KvStatusBarText::tr("Vertical") + QStringLiteral("&nbsp;&nbsp;");
    m_pixelsText = QStringLiteral(" ") + KvStatusBarText::tr("pixels");
}

// Puts the default message back, replacing any tip or measurement on show, and goes through
// updateUnits() because the unit names and item texts are translated too.
void KvStatusBar::refreshTexts()
{
    m_message->setTextFormat(Qt::PlainText);
    m_message->setText(m_defaultMessage);
    updateUnits();
}

void KvStatusBar::updateUnits()
{
    m_inch = isInchUnit();
    m_decimals = m_inch ? 4 : 2;
    // Factors convert from millimetres. With millimetres preferred, 50.8 mm shows as 50.8 through
    // m_factor and as 2 inch through m_otherFactor; with inches preferred the two swap.
    m_factor = m_inch ? 1.0 / 25.4 : 1.0;
    m_otherFactor = m_inch ? 1.0 : 1.0 / 25.4;
    m_otherDecimals = m_inch ? 2 : 4;
    m_unitName = unitName(m_inch);
    m_otherUnitName = unitName(!m_inch);
    showItemInfo();
    updateCoordinates();
}

void KvStatusBar::onMessageChanged(QString message)
{
    // Status tips may carry file paths (the recent files): plain text, not markup.
    m_message->setTextFormat(Qt::PlainText);
    // Qt sends an empty message when a tip is cleared, which brings back the default text and also
    // ends the display of a measurement.
    m_message->setText(message.isEmpty() ? m_defaultMessage : message);
}

void KvStatusBar::onChangedProjectItem(ProjectItem* pItem)
{
    m_item = pItem;
    showItemInfo();
}

// Sums up the loaded data of the item's project: a general phrase for none or several files, the
// file's path for exactly one. One geometry and one vector file give n = 2, which equals neither g
// nor v, so the text is "Various data files loaded".
QString KvStatusBar::dataFilesText() const
{
    const KvProject* project = m_item ? m_item.data()->project() : nullptr;
    if (!project)
        return {};
    const GeometryCollection& geometries = project->geometryCollection();
    const VectorDataCollection& vectors = project->vectorDataCollection();
    const int g = geometries.count();
    const int v = vectors.count();
    const int b = project->isBitmapDataPresent() ? 1 : 0;
    const int n = g + v + b;
    if (n == 0)
        return KvStatusBarText::tr("No data files loaded");
    if (n > 1) {
        if (n == g)
            return KvStatusBarText::tr("Multiple geometry files loaded");
        if (n == v)
            return KvStatusBarText::tr("Multiple vector files loaded");
        return KvStatusBarText::tr("Various data files loaded");
    }
    QString caption;
    QString path;
    if (g == 1) {
        caption = KvStatusBarText::tr("Geometry file");
        path = QString::fromStdString(geometries.get(0)->getFilePath());
    } else if (v == 1) {
        caption = KvStatusBarText::tr("Vector file");
        path = QString::fromStdString(vectors.at(0)->getFilePath());
    } else {
        // Here n is 1 and neither a geometry nor a vector file is loaded, so the single file is
        // the bitmap and bitmapData() is present.
        caption = KvStatusBarText::tr("Bitmap file");
        path = QString::fromStdString(project->bitmapData()->fileName());
    }
    caption += QStringLiteral(": ");
    const QFontMetrics metrics(m_mainInfo->font());
    // The path gets the label's width less the caption and 10 pixels: a 300 pixel label with an 80
    // pixel caption leaves 210. When nothing is left, the full path is used.
    const int room = m_mainInfo->width() - metrics.horizontalAdvance(caption) - 10;
    return caption + (room > 0 ? compactPath(room, m_mainInfo->font(), path) : path);
}

// Rebuilds both info fields from the kind of the current item; a kind not listed leaves them
// empty. It also refreshes m_partReference, which updateCoordinates() subtracts while Alt is held.
void KvStatusBar::showItemInfo()
{
    ProjectItem* item = m_item.data();
    // With no item, or one deleted meanwhile, the fields and the part reference keep their last
    // values.
    if (!item)
        return;
    KvProject* project = item->project();
    const Part* active = project ? project->activePart() : nullptr;
    // Without an active part the reference is a default Point3D.
    m_partReference = active ? active->translationPoint() : Point3D();
    QString main;
    QString extra;
    const auto cutterText = [](const OperationBase& operation) {
        const Cutter* cutter = operation.cutter();
        return KvStatusBarText::tr("Cutter")
               + QStringLiteral(": %1").arg(cutter ? QString::fromStdString(cutter->getDisplayName()) : QString());
    };
    if (auto* ownProject = dynamic_cast<KvProject*>(item)) {
        main = dataFilesText();
        const MillingMachine* machine = ownProject->millingMachine();
        extra = KvStatusBarText::tr("Machine")
                + QStringLiteral(": %1").arg(machine ? QString::fromStdString(machine->getName()) : QString());
    } else if (auto* part = dynamic_cast<Part*>(item)) {
        const MaterialBlock& block = part->materialBlock();
        main = KvStatusBarText::tr("Block dimensions")
               + QStringLiteral(": %1").arg(distance(block.sizeX()) + QStringLiteral(" / ") + distance(block.sizeY())
                                            + QStringLiteral(" / ") + distance(block.sizeZ()));
    } else if (auto* vector = dynamic_cast<VectorOperation*>(item)) {
        main = cutterText(*vector);
        if (project && project->isVectorDataPresent()) {
            extra = KvStatusBarText::tr("Machining level")
                    + QStringLiteral(": %1").arg(distance(vector->machiningDepthZ()));
            if (vector->part() && vector->part()->projectsOnGeometry(vector))
                extra += KvStatusBarText::tr(" (projection)");
        } else {
            extra = KvStatusBarText::tr("No Vector file loaded");
        }
    } else if (auto* operation = dynamic_cast<Operation*>(item)) {
        // Bitmap and geometry operations share this branch; the flag picks which data must be
        // loaded and which "No ... file loaded" text appears.
        const bool bitmap = dynamic_cast<BitmapOperation*>(operation) != nullptr;
        main = cutterText(*operation);
        const bool data = project && (bitmap ? project->isBitmapDataPresent() : project->isGeometryDataPresent());
        if (data)
            extra = KvStatusBarText::tr("Precision")
                    + QStringLiteral(": %1").arg(distance(operation->toolpathDistanceFor()) + QStringLiteral(" / ")
                                                 + distance(operation->toolpathPrecision()));
        else
            extra =
                bitmap ? KvStatusBarText::tr("No Bitmap file loaded") : KvStatusBarText::tr("No Geometry file loaded");
    }
    m_mainInfo->setText(main);
    m_extraInfo->setText(extra);
    m_extraInfo->setVisible(!extra.isEmpty());
}

void KvStatusBar::onChangedCoordinates(bool validXYZ, bool validX, bool validY, bool validZ, Point3D coordinates,
                                       double minViewSizeInMM)
{
    // The first invalid position still passes, so that the read-outs are cleared once; further
    // ones are dropped until a valid position arrives.
    if (!validXYZ && !m_validXYZ)
        return;
    m_validXYZ = validXYZ;
    m_validX = validX;
    m_validY = validY;
    m_validZ = validZ;
    m_coordinates = coordinates;
    m_minViewSize = minViewSizeInMM;
    for (LabelCoord* field : {m_x, m_y, m_z})
        field->setMagnitude(minViewSizeInMM);
    updateCoordinates();
}

// Redraws the read-outs from the stored position. The modifier keys are read when this runs, so
// pressing one shows its effect at the next coordinate or unit update.
void KvStatusBar::updateCoordinates()
{
    if (!m_validXYZ) {
        for (LabelCoord* field : {m_x, m_y, m_z})
            field->clearValue();
        return;
    }
    Point3D shown = m_coordinates;
    // Alt makes the position relative to the active part: x = 120 with a reference x of 100 shows
    // 20.
    if (m_measuring && isAltPressed())
        shown = shown - m_partReference;
    // Shift flips to the unit that is not preferred, whichever that is.
    const bool inch = m_measuring && isShiftPressed() ? !m_inch : m_inch;
    for (LabelCoord* field : {m_x, m_y, m_z})
        field->setInch(inch);
    m_x->showValue(m_validX, shown.x);
    m_y->showValue(m_validY, shown.y);
    m_z->showValue(m_validZ, shown.z);
}

void KvStatusBar::onViewMeasurementToolStarted()
{
    // Only this flag lets the modifier keys act on coordinates and measurements; outside the tool
    // they are ignored.
    m_measuring = true;
}

void KvStatusBar::onViewMeasurementToolStopped()
{
    m_measuring = false;
}

void KvStatusBar::onViewMeasurementStarted() {}

void KvStatusBar::onViewMeasurementStopped() {}

QString KvStatusBar::lengthText(double mm, const QString& prefix, const QString& suffix, bool otherUnit) const
{
    const double value = mm * (otherUnit ? m_otherFactor : m_factor);
    // Four significant digits would turn 12345.6 mm into exponent notation, so lengths from 1000
    // mm up to 1000000 mm are printed without decimals instead, here as 12346.
    const bool whole = std::abs(mm) >= 1000.0 && std::abs(mm) < 1000000.0;
    return prefix + (whole ? QString::number(value, 'f', 0) : QString::number(value, 'g', 4)) + suffix;
}

// Builds one rich text line in one of three layouts. Alt comes first and shows the whole triangle,
// in pixels if Ctrl is held too; Ctrl alone shows both sides in pixels; otherwise both sides
// appear as lengths with their unit. Shift swaps the unit wherever lengths are shown.
void KvStatusBar::onViewMeasurementTaken(int horPX, int verPX, double horMM, double verMM, double, double, double)
{
    const bool alt = m_measuring && isAltPressed();
    const bool ctrl = m_measuring && isControlPressed();
    const bool shift = m_measuring && isShiftPressed();
    QString line = kP4;
    if (alt) {
        // A horizontal distance of 0 would divide by zero, so the angle is set to 90. For 30 by 40
        // mm the angles are about 53.13 and 36.87 degrees and the diagonal is 50.
        const double angle = horMM == 0.0 ? 90.0 : std::atan(verMM / horMM) * 180.0 / std::numbers::pi;
        const QString a1 = red(QString::fromStdString(::Txt::formatAngle(angle)));
        const QString a2 = red(QString::fromStdString(::Txt::formatAngle(90.0 - angle)));
        QString h;
        QString v;
        QString d;
        if (ctrl) {
            h = grey(QStringLiteral("_ ")) + QString::number(horPX);
            v = grey(QStringLiteral("| ")) + QString::number(verPX);
            d = grey(QStringLiteral("\\ ")) + QString::number(std::lround(diagonal(horPX, verPX)));
        } else {
            h = lengthText(horMM, grey(QStringLiteral("_ ")), {}, shift);
            v = lengthText(verMM, grey(QStringLiteral("| ")), {}, shift);
            d = lengthText(diagonal(horMM, verMM), grey(QStringLiteral("\\ ")), {}, shift);
        }
        line += h + kP5 + a1 + kP5 + d + kP5 + a2 + kP5 + v;
    } else if (ctrl) {
        line += m_horizontalText + QString::number(horPX) + m_pixelsText + kP5 + QStringLiteral("|") + kP5
                + m_verticalText + QString::number(verPX) + m_pixelsText;
    } else {
        const QString unit = QStringLiteral(" ") + (shift ? m_otherUnitName : m_unitName);
        line += lengthText(horMM, m_horizontalText, unit, shift) + kP5 + QStringLiteral("|") + kP5
                + lengthText(verMM, m_verticalText, unit, shift);
    }
    // The line holds markup, so the label has to leave plain text mode; onMessageChanged() and
    // refreshTexts() set it back.
    m_message->setTextFormat(Qt::RichText);
    m_message->setText(line);
}

void KvStatusBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The cached fragments come first, since refreshTexts() shows the default message from
        // them.
        initTexts();
        refreshTexts();
    }
}

void KvStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    // The room for a file path depends on the width, so the item texts are built again after each
    // resize.
    showItemInfo();
}

} // namespace kelvora
