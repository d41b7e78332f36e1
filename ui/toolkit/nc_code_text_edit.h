#pragma once
// The editor of NC command texts (start and end commands of a postprocessor or an operation),
// stored as one string with "{N}" between the lines. It can switch to a read-only grey
// example in which the placeholders carry the values of a real operation, "{N}" breaks the
// line and a "{TOOLLIST}" line is repeated for each tool.

#include "ui/toolkit/text_edit.h"

#include <string>
#include <vector>

namespace kelvora {
class OperationBase;
} // namespace kelvora

// The texts an example is filled with: the feed rate as shown, the feed rate and the spindle
// speed as the NC file writes them.
struct NcExampleTexts {
    std::string feedrateShown;
    std::string feedrateNc;
    std::string spindlespeedNc;
};

class NCCodeTextEditStdString : public TextEditStdString {
    Q_OBJECT

public:
    // The example operation is the first operation of the current project's first part.
    explicit NCCodeTextEditStdString(QWidget* parent = nullptr);

    // The example texts are computed from the first operation given and kept afterwards.
    void setOperation(const kelvora::OperationBase* operation);
    // feedrate in mm/s.
    void setExampleValues(double feedrate, int spindlespeed);
    void setExampleTexts(const std::string& feedrateShown, const std::string& feedrateNc,
                         const std::string& spindlespeedNc);
    // The operations whose tools a "{TOOLLIST}" line lists.
    void setOperations(const std::vector<const kelvora::OperationBase*>& operations);
    void setExampleShown(bool shown);
    bool isExampleShown() const { return m_exampleShown; }

    // The code with "{N}" between its lines, also while the example is shown.
    std::string value() const override;
    void lines(std::vector<std::string>& out) const override;

    const NcExampleTexts& exampleTexts() const { return m_texts; }

private:
    std::string makeExample() const;

    bool m_exampleShown = false;
    std::string m_savedCode;
    const kelvora::OperationBase* m_operation = nullptr; // not owned
    std::vector<const kelvora::OperationBase*> m_operations;
    NcExampleTexts m_texts;
};
