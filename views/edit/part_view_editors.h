#pragma once
// The editors that the part and operation dialogs open on a 3D view of the part: its support
// tabs and material block, an operation's area (rectangle or freeform) and a round strategy's
// centre. Each runs modally over parent and answers whether the user accepted. The dialogs call
// them through partViewEditors(); a test installs a subclass that plays the user instead.

class QWidget;

namespace kelvora {

class MaterialBlock;
class OperationArea;
class OperationBase;
class Part;

class PartViewEditors {
public:
    virtual ~PartViewEditors() = default;

    // The tabs of the part dialog's working part: true only when accepted and the tabs changed.
    virtual bool editSupportTabs(QWidget* parent, Part& workingPart);

    // The material block over part (a filled-in copy of the dialog's part); showTranslated goes
    // in and comes back as the user left it.
    virtual bool editMaterialBlock(QWidget* parent, Part& part, MaterialBlock& block, bool& showTranslated);
    // A custom area (a copy) of the operation over the part, and the freeform editor of an area
    // copy with the freeform method; showTranslated as above.
    virtual bool editOperationArea(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                                   bool& showTranslated);
    virtual bool editOperationFreeformArea(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                                           bool& showTranslated);
    // The centre of a round strategy (millimetres, edited in place) over the part, the operation
    // showing the area its dialog holds now; translated as showTranslated above.
    virtual bool editRoundCentre(QWidget* parent, Part& part, OperationBase& operation, double& centreX,
                                 double& centreY, bool& translated);
};

// The installed editors: the views' own unless others were installed.
PartViewEditors& partViewEditors();
// Not owned; null restores the views' own. Returns the previous one (null for the views' own).
PartViewEditors* setPartViewEditors(PartViewEditors* editors);

} // namespace kelvora
