#include "ui/toolkit/edit_part_gui.h"

#include "ui/toolkit/edit_operation_gui.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <climits>
#include <cmath>

bool EditPartGui::checkPartNameUnique(kelvora::Part* part, const std::string& name, QWidget* parent, bool namedCaption)
{
    if (!part)
        return false;
    if (kelvora::KvProject* project = part->project())
        for (const kelvora::Part* other : project->parts())
            if (other != part && other->name() == name) {
                Messenger::warning(parent, Txt::getPartNameNotUniqueError(),
                                   Txt::getPartErrorCaption(namedCaption, *part, INT_MAX));
                return false;
            }
    return true;
}

bool EditPartGui::checkItemNameUnique(kelvora::ProjectItem* item, const std::string& name, QWidget* parent)
{
    if (auto* part = dynamic_cast<kelvora::Part*>(item))
        return checkPartNameUnique(part, name, parent, true);
    if (auto* operation = dynamic_cast<kelvora::OperationBase*>(item))
        return EditOperationGui::checkOperationNameUnique(operation, name, parent, true);
    return false;
}

bool EditPartGui::isNearlyZero(double value)
{
    return value == 0.0 || std::fabs(value) <= 1e-6;
}
