#pragma once
// The base of the load jobs (geometry, vector data, bitmap): the file to load, the unit of its
// numbers, the last result code and the graphics-card controller the loaded data is handed to.
// A load control creates a job for one file, sets the controller, runs it on the task worker
// and reads the result.

#include "geometry/io/cad_load_result.h"

#include <string>

namespace kelvora {

class ICadIOController;

class CadFileLoad {
public:
    CadFileLoad() = default;
    explicit CadFileLoad(std::string fileName) : m_fileName(std::move(fileName)) {}
    CadFileLoad(const CadFileLoad&) = delete;
    CadFileLoad& operator=(const CadFileLoad&) = delete;
    virtual ~CadFileLoad() = 0;

    // UTF-8; "" or "<none>" means no file.
    void setFileName(const std::string& fileName)
    {
        if (fileName != m_fileName)
            m_fileName = fileName;
    }
    const std::string& getFileName() const { return m_fileName; }
    LoadResult getResult() const { return m_result; }
    // Not owned; set before load.
    void setCadIOController(ICadIOController* controller) { m_cadIO = controller; }
    // The unit of the file's numbers: the caller passes the user's unit (millimetres until
    // set), so that loading never depends on which preferences happen to be active.
    void setInch(bool inch) { m_inch = inch; }

protected:
    bool hasNoFileName() const;
    // A reader's result judged by whether anything was read: Loaded with nothing becomes Empty,
    // Unreadable with something becomes UnreadablePartialKept.
    static LoadResult judgeReadResult(LoadResult result, bool anythingRead);

    std::string m_fileName;
    LoadResult m_result = LoadResult::Loaded;
    ICadIOController* m_cadIO = nullptr;
    bool m_inch = false;
};

} // namespace kelvora
