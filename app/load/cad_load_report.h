#pragma once
// The box after a failed or partial load of geometry or vector data: a warning when part of
// the file was read (UnreadablePartialKept), else an error, with the hint to the other load command when
// a DXF held nothing of the kind asked for; and the warning after a mesh that faced inward was turned.

#include "geometry/io/cad_load_result.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace kelvora {

struct MeshOrientation;

enum class CadReportKind { Geometry, Vector };

// The warning box after a load that went on past problems in the file: what was skipped,
// cut short or read by assumption, one line each. Nothing when there are none.
void showCadLoadWarnings(QWidget* parent, const std::vector<std::string>& warnings, const std::string& path,
                         CadReportKind kind);

// text: the load-result text of the kind; path: the loaded file (UTF-8).
void showCadLoadResult(QWidget* parent, LoadResult result, const QString& text, const std::string& path,
                       CadReportKind kind);
// Says which facets of the mesh read from path (UTF-8) were turned to face outward, and why;
// nothing when none were.
void showMeshOrientationNotice(QWidget* parent, const MeshOrientation& orientation, const std::string& path);

} // namespace kelvora
