#pragma once
// Shows and edits the next NC program number and its number of digits before a program is
// written by a postprocessor that numbers its programs. OK stores both in the user settings,
// where the NC program writer takes them from.

#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

#include <memory>

class LineEditInt;
class QSpinBox;

namespace kelvora {

class ISettings;

class DlgNcProgNumber : public DlgBase {
    Q_OBJECT

public:
    // store holds "NCNextProgNumber" and "NCProgNrNumDigits" in its current group (group
    // "Settings" of the user settings when null); not owned.
    explicit DlgNcProgNumber(QWidget* parent = nullptr, ISettings* store = nullptr);
    ~DlgNcProgNumber() override;

    LineEditInt* numberEdit() const { return m_number; }
    QSpinBox* digitsSpin() const { return m_digits; }
    // The store as the fields reach it: its reads are not const.
    struct Store {
        ISettings* settings;
    };
    const PageBinding<Store>& fields() const { return m_fields; }

public slots:
    // The number may run from 1 to 10^digits - 1; the number itself stays.
    void updateProgNrMax(int digits);

protected:
    void storeData() override;
    void closeEvent(QCloseEvent* event) override;

private:
    ISettings* settings();

    ISettings* m_store;
    std::unique_ptr<ISettings> m_ownStore;
    PageBinding<Store> m_fields;
    LineEditInt* m_number = nullptr;
    QSpinBox* m_digits = nullptr;
};

} // namespace kelvora
