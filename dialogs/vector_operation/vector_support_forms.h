#pragma once
// The dog-bone and support-tab controls, built alike for the default-settings dialogs and the
// per-curve editors; the toolkit's EditVectorOperationGui binds, loads, checks and reads them.

#include "ui/toolkit/edit_vector_operation_gui.h"

class QGroupBox;
class QWidget;

struct DogBoneForm {
    DogBoneControls controls;
    QGroupBox* groupBoneType = nullptr;
    QGroupBox* groupSlotSize = nullptr;
    QGroupBox* groupSlotAngles = nullptr;
};

struct TabForm {
    TabControls controls;
    QGroupBox* groupLength = nullptr;
    QGroupBox* groupHeight = nullptr;
    QGroupBox* groupAutoPositioning = nullptr;
};

// The radio groups are made as children of owner.
DogBoneForm buildDogBoneForm(QWidget* parent, QObject* owner);
TabForm buildTabForm(QWidget* parent, QObject* owner);
