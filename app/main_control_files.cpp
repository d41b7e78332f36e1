// The data file commands of the menus, handed to the data file controller; each ends with the
// title's unsaved mark.

#include "app/data_file_commands.h"
#include "app/main_control.h"

#include <string>

namespace kelvora {

void MainControl::onLoadGeometryFile()
{
    m_dataFiles->loadGeometryFile(std::string(), false);
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onLoadVectorFile()
{
    m_dataFiles->loadVectorFile(std::string(), false, false);
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onLoadBitmapFile()
{
    m_dataFiles->loadBitmapFile(std::string());
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onSaveGeometryData()
{
    m_dataFiles->saveGeometryData();
}

void MainControl::onSaveVectorData()
{
    m_dataFiles->saveVectorData();
}

void MainControl::onSaveBitmapData()
{
    m_dataFiles->saveBitmapData();
}

} // namespace kelvora
