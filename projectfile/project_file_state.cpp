#include "projectfile/project_file_state.h"

namespace kelvora {

void ProjectFileState::setFileVersion(const ProductVersion& version)
{
    fileVersion = version;
    const bool newer = version > ProductVersion::current();
    const auto older = [&](int major, int minor) { return !newer && version < ProductVersion(major, minor); };
    olderThan4_0 = older(4, 0);
    olderThan4_1 = older(4, 1);
    olderThan5_0 = older(5, 0);
    olderThan6_0 = older(6, 0);
    olderThan6_1 = older(6, 1);
    olderThan7_0 = older(7, 0);
    olderThan7_1 = older(7, 1);
    olderThan7_2 = older(7, 2);
    olderThan8_0 = older(8, 0);
    sections = SectionReadState(newer ? ProductVersion::current() : version);
}

} // namespace kelvora
