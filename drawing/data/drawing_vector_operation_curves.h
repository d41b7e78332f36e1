#pragma once
// The curves a vector operation machines, in the selection colour over the part's curves; dimmed
// while an edit controller edits the operation's selection.

#include "drawing/core/drawing.h"

#include <QColor>

namespace kelvora {

class Drawing_ViewScene;
class VectorOperation;

// The selection colour, mixed half way towards the background (a quarter on a mid-grey one)
// when dimmed and it equals the background's inverse, which it would otherwise glare against.
QColor dimmedSelectionColour(const QColor& selection, const QColor& background, bool dim);

class Drawing_VectorOperationCurves final : public Drawing {
public:
    Drawing_VectorOperationCurves(const Drawing_ViewScene& scene, const VectorOperation* operation);
    ~Drawing_VectorOperationCurves() override;

    void draw() override;
    void setDim(bool dim) { m_dim = dim; }
    bool isDim() const { return m_dim; }

private:
    const VectorOperation* m_operation;
    const Drawing_ViewScene& m_scene;
    bool m_dim = false;
};

} // namespace kelvora
