#pragma once
// What the user chose to build into saved design data: the part transformations that the save
// option dialogs ask for and the save control applies.

namespace kelvora {

// Which of the active part's transformations go into saved geometry.
struct SaveGeometryChoices {
    bool checkCenter = false;
    bool checkMirror = false;
    bool checkRotation = false;
    bool checkScale = false;
    bool checkTranslation = false;
    bool checkSupports = false; // the part's support-tab solids follow the geometries
};
// Which of the active part's vector transformations go into saved vector data.
struct SaveVectorChoices {
    bool checkPanning = false;
    bool checkMirror = false;
    bool checkRotation = false;
    bool checkScale = false;
    bool checkTranslation = false; // X and Y only
};

} // namespace kelvora
