#pragma once
// The graphical editors that the vector operation pages and the vector wizard open on an
// operation: its own tabs and dog-bones and the curve selection of one kind of machining. Each
// runs modally over parent and answers whether the user accepted. Callers reach them through
// vectorOperationEditors(); a test installs a subclass that plays the user instead.

class QWidget;
struct CurveSelectionChoice;
enum class CurveSelectionKind;

namespace kelvora {

class VectorOperation;

class VectorOperationEditors {
public:
    virtual ~VectorOperationEditors() = default;

    // The operation's custom tabs and custom dog-bones, edited in place.
    virtual bool editCustomTabs(QWidget* parent, VectorOperation& operation);
    virtual bool editCustomDogBones(QWidget* parent, VectorOperation& operation);
    // The curve selection on operation (a temporary copy the caller made) for kind, with choice
    // filled on OK; the operation's extra-curve record of the kind then holds the edited extras.
    virtual bool editCurveSelection(QWidget* parent, VectorOperation& operation, CurveSelectionKind kind,
                                    CurveSelectionChoice& choice);
};

// The installed editors: this family's own unless others were installed.
VectorOperationEditors& vectorOperationEditors();
// Not owned; null restores the family's own. Returns the previous one (null for the own).
VectorOperationEditors* setVectorOperationEditors(VectorOperationEditors* editors);

} // namespace kelvora
