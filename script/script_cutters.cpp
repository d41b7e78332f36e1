/*
 * Finds a library cutter by name and throws when there is none, so callers get a reference without
 * a null check.
 */
#include "script/script_cutters.h"

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "model/settings/application_context.h"

#include <stdexcept>

namespace kvscript {

kelvora::Cutter& cutterNamed(const QString& name, const char* member)
{
    auto* context = kelvora::ApplicationContext::instance();
    // No context, an unknown name and an entry of another type all give null and the same
    // exception.
    auto* cutter = context
                       ? dynamic_cast<kelvora::Cutter*>(context->cutterLibrary().findByName(name.toStdString(), false))
                       : nullptr;
    if (!cutter)
        throw std::runtime_error(std::string(member) + ": the cutter library has no cutter \"" + name.toStdString()
                                 + "\".");
    return *cutter;
}

} // namespace kvscript
