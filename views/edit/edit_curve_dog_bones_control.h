#pragma once
// The editor of a profiling operation's own dog-bones: a working copy of the operation's
// dog-bone list is edited on a top view of its curves (add at a corner, delete, delete all,
// generate by rule, which adds to the list) and stored into the operation by storeDogBones,
// also before a toolpath preview so the preview cuts the edited dog-bones.

#include "model/vector/dogbones.h"
#include "views/edit/edit_curve_support_control.h"
#include "views/tools/vec_support_tools.h"

#include <functional>
#include <vector>

namespace kelvora {

class Drawing_DogBones;

class EditCurveDogBonesControl final : public EditCurveSupportControl {
    Q_OBJECT

public:
    explicit EditCurveDogBonesControl(VectorOperation* operation);
    ~EditCurveDogBonesControl() override;

    // settings: the dialog's dog-bone settings as they stand; without it the operation's.
    void setDialogLink(EditCurveDialogLink link, std::function<DogboneSettings()> settings);

    int dogBoneCount() const { return int(m_dogBones.size()); }
    const std::vector<DogboneRecord>& dogBones() const { return m_dogBones; }
    // Per dog-bone, in list order: the leg of its corner it cuts along, in part coordinates.
    const std::vector<Polyline>& dogBoneOutlines() const { return m_outlines; }
    Drawing_DogBones* dogBonesDrawing() const { return m_drawing; }
    DogboneSettings currentSettings() const;

    void storeDogBones(const DogboneSettings& settings);
    // Adds the rule's dog-bones that are not in the list yet; true when any was found.
    bool generateDogBones(const DogboneSettings& settings);
    // Generate on behalf of the user, whose dialog has accepted the settings.
    void autoGenerate(const DogboneSettings& settings);
    // The first equal entry goes; false when there is none.
    bool removeDogBone(const DogboneRecord& dogBone);

    // A dog-bone with the dialog's bone type at each corner the candidate holds, cut along the
    // candidate's segment; one already at that corner is replaced. False when it holds none.
    bool addDogBones(const PolylineSegmentData& candidate);

public slots:
    // Showing stores the edited list first, so the preview is calculated with it.
    void onButtonShowDogBoneToolpaths(bool show);
    void onButtonAdd(bool checked);
    void onButtonDelete(bool checked);
    void onButtonDeleteAll();
    void onChangeBoneListSize();

private:
    void computeGeometry();
    void rebuildOutlines() override;

    std::vector<DogboneRecord> m_dogBones;
    std::vector<Polyline> m_outlines;
    Drawing_DogBones* m_drawing = nullptr; // owned by the scene
    std::function<DogboneSettings()> m_settings;
};

} // namespace kelvora
