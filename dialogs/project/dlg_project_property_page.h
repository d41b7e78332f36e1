#pragma once
// The base of every page of the project dialog: the page reaches the project through the
// dialog that owns it.

#include "ui/toolkit/dlg_property_page.h"
#include "ui/toolkit/page_binding.h"

class DlgProject;

namespace kelvora {
class KvProject;
} // namespace kelvora

class DlgProjectPropertyPage : public DlgPropertyPage {
    Q_OBJECT

public:
    explicit DlgProjectPropertyPage(DlgProject* dialog);

    DlgProject* projectDialog() const { return m_dialog; }
    kelvora::KvProject* project() const { return m_project; }
    // The fields the page loads, stores and resets; each page declares its own.
    const PageBinding<kelvora::KvProject>& fields() const { return m_fields; }

protected:
    PageBinding<kelvora::KvProject> m_fields;

private:
    DlgProject* m_dialog;
    kelvora::KvProject* m_project;
};
