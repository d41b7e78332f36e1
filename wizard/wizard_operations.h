#pragma once
// How the wizard types make a step operation: a copy of the part's default operation of the
// kind with every setting of the default project's operation of that kind, under the step's
// name. The geometry wizards then start it without roughing layers or skin.

class QString;

namespace kelvora {

class Operation;
class Part;

// A new 3D operation at the end of the part; null without a part.
Operation* createGeometryStepOperation(Part* part, const QString& name);

} // namespace kelvora
