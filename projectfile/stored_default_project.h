#pragma once
// The default project kept in the user settings: the template every new project starts from.
// It is written and read with the project file writer and reader, below the version group
// and "Defaults".

#include "model/settings/default_project.h"

#include <memory>

namespace kelvora {

class MillingMachine;

class StoredDefaultProject : public DefaultProject {
public:
    StoredDefaultProject();
    ~StoredDefaultProject() override;
    static std::unique_ptr<DefaultProject> create();

    KvProject* project() override { return m_project.get(); }
    Part* defaultPart() override;
    // From the current version's group; message is left alone (the bits say what was missing).
    // Like every read, the load is followed by the feedrate and V-carving adjustments.
    int load(ISettings& settings, std::string* message) override;
    int loadFrom(ISettings& settings, const std::string& group, const ProductVersion& source) override;
    void save(ISettings& settings, bool force) override;
    void prepareOperations() override {}

private:
    int read(ISettings& settings, const std::string& group, const ProductVersion* source);

    std::unique_ptr<KvProject> m_project;
};

} // namespace kelvora
