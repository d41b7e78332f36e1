#pragma once
// The meshes several window tests load.

#include "support/test_env.h"

#include <QString>

#include <string>

namespace kelvora::test {

// The dome of the batch scenarios.
inline const QString kDome = QString::fromStdString(dataPath("app/gl/batch_data/dome.stl"));
// The 20 mm cube of the view dialogs.
inline const std::string kCube = dataPath("app/gl/view_dialog_data/cube20.stl");

} // namespace kelvora::test
