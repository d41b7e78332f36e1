/*
 * Edits a working copy of the operation's dog-bone list, which reaches the operation only through
 * storeDogBones. The constructor copies the list, hands the scene two drawings built on the member
 * vectors, then collects the curves and derives geometry and outlines from them. Later changes
 * come from the add and delete tools, the rule-based generator or the delete-all button, and end
 * in onChangeBoneListSize, which refreshes the dialog's count and the view. Slot geometry follows
 * the settings from currentSettings, adjusted to the block height on a local copy.
 */
#include "views/edit/edit_curve_dog_bones_control.h"

#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_polyline.h"
#include "drawing/data/drawing_segment.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/messenger.h"
#include "vector/vector_settings.h"
#include "ui/toolkit/wait_cursor.h"
#include "views/edit/curve_pieces_drawing.h"
#include "views/gl_base_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>

#include <algorithm>
#include <memory>

namespace kelvora {

namespace {

// User texts under the bare class name, where the translations look them up.
struct EditCurveDogBonesControlText {
    Q_DECLARE_TR_FUNCTIONS(EditCurveDogBonesControl)
};

// Raises the drawn dog-bones just above the top of the material block: with topZ 20 they lie at z
// 20.011.
constexpr double kBoneLiftMm = 0.011;

void boneCurveState(Drawing_Polyline* drawing, int state)
{
    VecBoneToolBase::setCurveState(drawing, state);
}

} // namespace

EditCurveDogBonesControl::EditCurveDogBonesControl(VectorOperation* operation)
    : EditCurveSupportControl(operation, QStringLiteral("VectorDogBones"), &boneCurveState)
{
    VecBoneToolBase::initColors();
    m_dogBones = operation->customDogbones();
    const double z = part()->materialBlock().topZ() + kBoneLiftMm;
    const Point3D offset = part()->sceneCentre();
    m_drawing = new Drawing_DogBones(&ownScene(), &m_dogBones, part(), z, offset);
    m_drawing->setCurvesVisible(false);
    ownScene().addDrawing(m_drawing);
    ownScene().addDrawing(new Drawing_CurvePieces(&m_outlines, z, offset));
    setScene(&ownScene());
    // The curves come first because the later steps work on them. No settings callback is set yet,
    // so computeGeometry uses the operation's own settings. rebuildOutlines is virtual, and a call
    // from the base constructor would not reach this override.
    WaitCursor wait;
    collectCurves();
    computeGeometry();
    rebuildOutlines();
}

EditCurveDogBonesControl::~EditCurveDogBonesControl() = default;

void EditCurveDogBonesControl::setDialogLink(EditCurveDialogLink link, std::function<DogboneSettings()> settings)
{
    m_link = std::move(link);
    m_settings = std::move(settings);
}

DogboneSettings EditCurveDogBonesControl::currentSettings() const
{
    return m_settings ? m_settings() : operation()->dogboneSettings();
}

// Recomputes the whole list, since slot size and allowance apply to every record alike.
void EditCurveDogBonesControl::computeGeometry()
{
    DogboneSettings own = currentSettings();
    own.applyBlockHeight(*operation());
    const bool withAllowance = !operation()->hasZeroAllowanceOrFinishing();
    for (DogboneRecord& bone : m_dogBones)
        bone.computeGeometry(placement(), *operation(), own.effectiveSlotSize(), withAllowance);
}

void EditCurveDogBonesControl::storeDogBones(const DogboneSettings& settings)
{
    operation()->setProfilingDogbonesMethod(2, &m_dogBones);
    operation()->setDogboneSettings(settings, false);
    // Runs last, so that the operation already has the new list and settings.
    operation()->updateCustomDogboneGeometry();
}

// Appends only records that equal no list entry, and returns false also when the rule finds
// nothing but known ones. With four found and three already listed, one is added and the result is
// true; a repeat that finds the same four returns false. New records still need computeGeometry,
// which autoGenerate calls.
bool EditCurveDogBonesControl::generateDogBones(const DogboneSettings& settings)
{
    DogboneSettings s = settings;
    s.applyBlockHeight(*operation());
    std::vector<Polyline*> closed;
    // Open curves are left out of the search.
    for (Polyline* curve : supportCurves())
        if (curve->isClosed())
            closed.push_back(curve);
    std::vector<DogboneRecord> found;
    findDogbones(closed, placement(), s, operation()->storedProfilingStrategy() == ProfilingSide::InsideRight,
                 *operation(), s.effectiveSlotSize(), found);
    bool any = false;
    for (const DogboneRecord& bone : found) {
        if (std::find(m_dogBones.begin(), m_dogBones.end(), bone) != m_dogBones.end())
            continue;
        m_dogBones.push_back(bone);
        any = true;
    }
    return any;
}

void EditCurveDogBonesControl::autoGenerate(const DogboneSettings& settings)
{
    if (generateDogBones(settings)) {
        computeGeometry();
        onChangeBoneListSize();
    } else {
        Messenger::warning(m_link.dialog, EditCurveDogBonesControlText::tr("No dogbones have been generated."));
    }
}

bool EditCurveDogBonesControl::removeDogBone(const DogboneRecord& dogBone)
{
    const auto it = std::find(m_dogBones.begin(), m_dogBones.end(), dogBone);
    if (it == m_dogBones.end())
        return false;
    m_dogBones.erase(it);
    return true;
}

// Computes the geometry of the new records itself, but leaves the count and the view to
// onChangeBoneListSize. A segment from corner 2 to corner 3 with both ends held gives corner 2
// side 1 and corner 3 side 2.
bool EditCurveDogBonesControl::addDogBones(const PolylineSegmentData& candidate)
{
    if (candidate.curveIndex < 0 || !candidate.curve || (!candidate.segmentStart && !candidate.segmentEnd))
        return false;
    DogboneSettings own = currentSettings();
    own.applyBlockHeight(*operation());
    const bool withAllowance = !operation()->hasZeroAllowanceOrFinishing();
    // Side 1: the slot runs along the leg that starts at the corner; side 2: the one that ends there.
    auto add = [&](int corner, int side) {
        DogboneRecord bone;
        bone.set(candidate.curve, corner, own.boneType, side);
        bone.computeGeometry(placement(), *operation(), own.effectiveSlotSize(), withAllowance);
        // Matches on curve and corner alone, ignoring type and side, so a corner added here
        // replaces its earlier dog-bone instead of getting a second one.
        const auto same = std::find_if(m_dogBones.begin(), m_dogBones.end(), [&](const DogboneRecord& r) {
            return r.curveId == bone.curveId && r.cornerIndex == corner;
        });
        if (same != m_dogBones.end())
            *same = bone;
        else
            m_dogBones.push_back(bone);
    };
    if (candidate.segmentStart)
        add(candidate.startIndex, 1);
    if (candidate.segmentEnd)
        add(candidate.endIndex, 2);
    return true;
}

void EditCurveDogBonesControl::onButtonShowDogBoneToolpaths(bool show)
{
    if (show)
        storeDogBones(currentSettings());
    onButtonShowToolpaths(show);
}

void EditCurveDogBonesControl::onButtonAdd(bool checked)
{
    // Unchecking the button installs nothing; the current tool is left as it is.
    if (!checked)
        return;
    auto tool = std::make_unique<AddVecBoneTool>(this, curveDrawings());
    // Connected before setTool, because the move leaves the local pointer empty.
    connect(tool.get(), &AddVecBoneTool::boneListSizeChanged, this, &EditCurveDogBonesControl::onChangeBoneListSize);
    setTool(std::move(tool));
    repaintView();
}

void EditCurveDogBonesControl::onButtonDelete(bool checked)
{
    if (!checked)
        return;
    auto tool = std::make_unique<DeleteVecBoneTool>(this, curveDrawings());
    connect(tool.get(), &DeleteVecBoneTool::boneListSizeChanged, this, &EditCurveDogBonesControl::onChangeBoneListSize);
    setTool(std::move(tool));
    repaintView();
}

void EditCurveDogBonesControl::onButtonDeleteAll()
{
    if (!Messenger::question(m_link.dialog,
                             EditCurveDogBonesControlText::tr("Are you sure you want to delete all dogbones?")))
        return;
    // Empties the working copy only; the operation keeps its dog-bones until the next
    // storeDogBones.
    m_dogBones.clear();
    onChangeBoneListSize();
}

void EditCurveDogBonesControl::onChangeBoneListSize()
{
    if (m_link.refreshCount)
        m_link.refreshCount();
    changeRefresh();
}

void EditCurveDogBonesControl::rebuildOutlines()
{
    m_outlines.clear();
    for (const DogboneRecord& bone : m_dogBones) {
        // Added before the curve check, so a record without a curve keeps an empty outline and the
        // indices of both lists stay aligned: three dog-bones always give three outlines.
        Polyline& outline = m_outlines.emplace_back();
        if (!bone.curve)
            continue;
        // The transform changes the polyline in place, so it works on a copy and leaves the source
        // curve untouched.
        Polyline placed(*bone.curve);
        placed.transform(placement());
        bone.appendSideLeg(outline, placed);
    }
}

} // namespace kelvora
