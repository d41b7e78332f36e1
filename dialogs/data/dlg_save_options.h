#pragma once
// The common form of the save options dialogs (geometry and vector data): a text, a group of
// check boxes in two columns for the part's transformations and for the items that need all of
// them included (translation, support tabs), a note and OK, Cancel and Help. The model is only
// read; the caller reads the results after an accepted exec.

#include "ui/toolkit/dlg_base.h"

#include <vector>

class QCheckBox;
class QGridLayout;
class QDialogButtonBox;

namespace kelvora {

class DlgSaveOptions : public DlgBase {
    Q_OBJECT

public:
    ~DlgSaveOptions() override;

    // In creation order (the keyboard order).
    const std::vector<QCheckBox*>& checkBoxes() const { return m_boxes; }

    // The results every form has, read after an accepted exec.
    bool includeMirror() const { return m_includeMirror; }
    bool includeRotation() const { return m_includeRotation; }
    bool includeScale() const { return m_includeScale; }
    bool includeTranslation() const { return m_includeTranslation; }

public slots:
    void onCheckTransformation();

protected:
    DlgSaveOptions(const QString& title, const QString& text, const QString& groupTitle, const QString& note,
                   const QString& key, QWidget* parent);

    // A transformation box is enabled when the part has that transformation; a dependent box
    // also needs every transformation included (disabled or checked).
    QCheckBox* addTransformation(const QString& text, int row, int column, bool partHasIt);
    QCheckBox* addDependent(const QString& text, int row, int column, bool partHasIt);
    // Scale, Rotation and Mirror down the first column, as every form has them.
    void addScaleRotationMirror(bool scaled, bool rotated, bool mirrored);
    // The translation: a dependent box in the second column.
    void addTranslation(const QString& text, int row, bool partTranslates);
    // After the boxes: the note, the buttons, the first enabled states and the geometry.
    void finish();

    void updateControls() override;
    // Reads the common boxes; a form with more boxes reads them after calling this.
    void storeData() override;
    void closeEvent(QCloseEvent* event) override;
    // A dependent box counts only while enabled; a disabled one keeps its check mark.
    static bool isIncluded(const QCheckBox* box);

private:
    QString m_key;
    QGridLayout* m_grid = nullptr;
    std::vector<QCheckBox*> m_boxes;
    std::vector<QCheckBox*> m_transformations;
    std::vector<std::pair<QCheckBox*, bool>> m_dependents; // box, part has it
    QString m_note;
    QCheckBox* m_scale = nullptr;
    QCheckBox* m_rotation = nullptr;
    QCheckBox* m_mirror = nullptr;
    QCheckBox* m_translation = nullptr;
    bool m_includeMirror = false;
    bool m_includeRotation = false;
    bool m_includeScale = false;
    bool m_includeTranslation = false;
};

} // namespace kelvora
