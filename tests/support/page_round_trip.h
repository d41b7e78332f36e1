#pragma once
// The round trip of a dialog's bound fields, for every family's test: the editable widgets
// below a page found by walking its children (not the page's own field table, so a widget
// whose binding line is gone still shows up), each changed as a user would to another value
// it accepts, and the shown values kept to compare with a dialog opened again on the model.

#include "ui/toolkit/combo_box_precision.h"
#include "ui/toolkit/i_control.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextEdit>

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelvora::test {

// The widgets below root that hold a value a user edits, in the order of findChildren. The
// line edit inside a combo or spin box belongs to it; read-only edits are left out.
inline std::vector<QWidget*> editableWidgets(const QWidget* root)
{
    std::vector<QWidget*> found;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QComboBox*>(w->parent()) || qobject_cast<QAbstractSpinBox*>(w->parent())
                || edit->isReadOnly())
                continue;
            found.push_back(w);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (group->isCheckable())
                found.push_back(w);
        } else if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)
                   || qobject_cast<QRadioButton*>(w) || qobject_cast<QSlider*>(w) || qobject_cast<QPlainTextEdit*>(w)
                   || qobject_cast<QTextEdit*>(w)) {
            found.push_back(w);
        }
    }
    return found;
}

// True when the page's table binds the widget, a radio button counting as bound when the
// RadioGroup over its button group is.
inline bool isBoundWidget(const QWidget* page, const QWidget* widget, const std::function<bool(const QObject*)>& bound)
{
    if (bound(widget))
        return true;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button || !button->group())
        return false;
    for (const RadioGroup* group : page->findChildren<RadioGroup*>())
        if (group->buttonGroup() == button->group() && bound(group))
            return true;
    return false;
}

// What the widget shows, as text to compare; a numeric edit or precision combo by its number
// (a loaded and a chosen number are written differently).
inline QString shownValue(const QWidget* w)
{
    // A precision entry (2/17) reopens as its typed text: to the edits' 3 decimals.
    if (auto* c = qobject_cast<const ComboBoxPrecision*>(w))
        return QString::number(c->value(), 'f', 3);
    if (auto* e = qobject_cast<const LineEditDouble*>(w))
        return QString::number(e->displayedValue(), 'g', 12);
    if (auto* e = qobject_cast<const LineEditInt*>(w))
        return QString::number(e->value());
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return QString::number(c->currentIndex()) + QLatin1Char(' ') + c->currentText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->text();
    if (auto* s = qobject_cast<const QSlider*>(w))
        return QString::number(s->value());
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    return {};
}

// Changes the editable widgets of a page, one after the other, as a user would: clicks, a
// new number typed that the edit accepts (a smaller one first: limits such as a cutter's
// layer depth lie above), another entry of a combo. A radio group moves once,
// away from the button checked when the walk began. Widgets the user cannot reach (disabled,
// hidden) are left.
class PageEditor {
public:
    explicit PageEditor(std::vector<QWidget*> widgets) : m_widgets(std::move(widgets))
    {
        for (QWidget* w : m_widgets)
            if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->group())
                m_firstChecked[radio->group()] = radio->group()->checkedButton();
    }

    // The widgets changed, each with what it showed after the whole walk.
    std::map<QWidget*, QString> changeAll()
    {
        std::vector<QWidget*> changed;
        for (QWidget* w : m_widgets)
            if (w->isEnabled() && w->isVisibleTo(w->window()) && change(w))
                changed.push_back(w);
        std::map<QWidget*, QString> shown;
        for (QWidget* w : changed)
            shown[w] = shownValue(w);
        return shown;
    }

private:
    bool change(QWidget* w)
    {
        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QButtonGroup* group = radio->group();
            if (radio->isChecked() || (group && group->checkedButton() != m_firstChecked[group]))
                return false;
            radio->click();
            return radio->isChecked();
        }
        if (auto* box = qobject_cast<QGroupBox*>(w)) {
            box->setChecked(!box->isChecked());
            emit box->clicked(box->isChecked());
            return true;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const bool before = button->isChecked();
            button->click();
            return button->isChecked() != before;
        }
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return changeCombo(combo);
        if (auto* edit = qobject_cast<LineEditDouble*>(w)) {
            const double from = edit->displayedValue();
            return typeFirstAccepted(edit, from, numbers(from, {-1, 1, -0.5, 0.5, -0.1, 0.1}), edit->decimals());
        }
        if (auto* edit = qobject_cast<LineEditInt*>(w)) {
            const double from = edit->value();
            return typeFirstAccepted(edit, from, numbers(from, {-1, 1, -10, 10}), 0);
        }
        if (auto* edit = qobject_cast<LineEdit*>(w)) {
            edit->setValueText(edit->text() + QStringLiteral("x"), true);
            return true;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(edit->text() + QStringLiteral("x"));
            emit edit->textEdited(edit->text());
            return true;
        }
        if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            const int before = spin->value();
            spin->setValue(before < spin->maximum() ? before + 1 : before - 1);
            return spin->value() != before;
        }
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) {
            const double before = spin->value();
            spin->setValue(before < spin->maximum() ? before + spin->singleStep() : before - spin->singleStep());
            return spin->value() != before;
        }
        if (auto* slider = qobject_cast<QSlider*>(w)) {
            const int before = slider->value();
            slider->setValue(before < slider->maximum() ? before + 1 : before - 1);
            return slider->value() != before;
        }
        if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            text->setPlainText(text->toPlainText() + QStringLiteral("x"));
            return true;
        }
        return false;
    }

    static bool changeCombo(QComboBox* combo)
    {
        const auto* items = qobject_cast<const QStandardItemModel*>(combo->model());
        for (int step = 1; step < combo->count(); ++step) {
            const int index = (combo->currentIndex() + step) % combo->count();
            if (items && items->item(index) && !items->item(index)->isEnabled())
                continue;
            combo->setCurrentIndex(index);
            emit combo->activated(index);
            return true;
        }
        return false;
    }

    static std::vector<double> numbers(double from, std::initializer_list<double> steps)
    {
        std::vector<double> out;
        for (double step : steps)
            out.push_back(from + step);
        return out;
    }

    // Types the first candidate the edit accepts, one that keeps a number that is not negative
    // so (an angle of 0 would wrap round to 359) before one that does not; the old text again
    // when none is accepted.
    template <class Edit>
    static bool typeFirstAccepted(Edit* edit, double from, const std::vector<double>& candidates, int decimals)
    {
        const QString before = edit->text();
        for (const bool keepSign : {true, false}) {
            for (double x : candidates) {
                const QString text = QString::number(x, 'f', decimals);
                if (text == before || (keepSign && (from >= 0.0) != (x >= 0.0)))
                    continue;
                edit->setValueText(text, true);
                if (edit->validate(false))
                    return true;
            }
        }
        edit->setValueText(before, true);
        return false;
    }

    std::vector<QWidget*> m_widgets;
    std::map<QButtonGroup*, QAbstractButton*> m_firstChecked;
};

// One page of a family's dialog in the round trip, with the widgets on it that hold no value of
// the model (a selector of what another widget shows). Page has fields() with isBound().
template <class Dialog, class Page>
struct RoundTripPage {
    const char* name;
    std::function<Page*(const Dialog&)> page;
    std::set<QString> unbound;

    std::vector<QWidget*> widgets(const Dialog& dialog) const
    {
        std::vector<QWidget*> found;
        for (QWidget* w : editableWidgets(page(dialog)))
            if (!unbound.count(w->objectName()))
                found.push_back(w);
        return found;
    }
};

// One changed widget: its page, its object name with the count of same-named widgets before it
// on the page (an edit that is read-only in one dialog leaves the page's list), and what it
// showed.
struct ChangedWidget {
    std::size_t page;
    QString name;
    int occurrence;
    QString shown;
};

// The widget of that name and occurrence in the list, or null.
inline QWidget* findWidget(const std::vector<QWidget*>& widgets, const QString& name, int occurrence)
{
    for (QWidget* w : widgets)
        if (w->objectName() == name && occurrence-- == 0)
            return w;
    return nullptr;
}

// Changes the widgets as PageEditor does and tells what each changed one then shows.
inline std::vector<ChangedWidget> changeAll(const std::vector<QWidget*>& widgets, std::size_t page = 0)
{
    const std::map<QWidget*, QString> shown = PageEditor(widgets).changeAll();
    std::vector<ChangedWidget> changed;
    std::map<QString, int> seen;
    for (QWidget* w : widgets) {
        const int occurrence = seen[w->objectName()]++;
        if (auto it = shown.find(w); it != shown.end())
            changed.push_back({page, w->objectName(), occurrence, it->second});
    }
    return changed;
}

// The widgets of a dialog opened again show what was changed.
inline void expectShownAgain(const std::vector<QWidget*>& widgets, const std::vector<ChangedWidget>& changed)
{
    for (const ChangedWidget& c : changed) {
        const QWidget* w = findWidget(widgets, c.name, c.occurrence);
        ASSERT_NE(w, nullptr) << c.name.toStdString();
        EXPECT_EQ(shownValue(w).toStdString(), c.shown.toStdString()) << c.name.toStdString();
    }
}

template <class Dialog, class Page>
void expectEveryWidgetBound(const Dialog& dialog, const std::vector<RoundTripPage<Dialog, Page>>& pages)
{
    for (const auto& c : pages) {
        SCOPED_TRACE(c.name);
        Page* page = c.page(dialog);
        ASSERT_NE(page, nullptr);
        const auto bound = [page](const QObject* o) { return page->fields().isBound(o); };
        for (QWidget* w : c.widgets(dialog))
            EXPECT_TRUE(isBoundWidget(page, w, bound))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

inline void pressOk(QDialog& dialog)
{
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    box->button(QDialogButtonBox::Ok)->click();
}

// Changes every page's widgets in the shown dialog, page by page as its tab is current, and
// presses OK, which must close the dialog.
template <class Dialog, class Page>
std::vector<ChangedWidget> changeEveryPageAndPressOk(Dialog& dialog,
                                                     const std::vector<RoundTripPage<Dialog, Page>>& pages)
{
    std::vector<ChangedWidget> changed;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        dialog.setCurrentPage(pages[p].page(dialog));
        const std::vector<ChangedWidget> onPage = changeAll(pages[p].widgets(dialog), p);
        changed.insert(changed.end(), onPage.begin(), onPage.end());
    }
    EXPECT_FALSE(changed.empty());
    pressOk(dialog);
    EXPECT_FALSE(dialog.isVisible()) << "OK refused the changed values";
    return changed;
}

// A dialog opened again on the model shows what was changed.
template <class Dialog, class Page>
void expectShownAgain(const Dialog& again, const std::vector<RoundTripPage<Dialog, Page>>& pages,
                      const std::vector<ChangedWidget>& changed)
{
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(pages[p].name);
        std::vector<ChangedWidget> onPage;
        for (const ChangedWidget& c : changed)
            if (c.page == p)
                onPage.push_back(c);
        expectShownAgain(pages[p].widgets(again), onPage);
    }
}

// The whole round trip on a model: a dialog from open() changes every page and presses OK,
// which must change what written() answers; a second dialog shows each changed value again.
// afterOk sees the changed widgets once OK stored them. The changes stay on the model.
template <class Dialog, class Page>
void expectChangesShowAgain(const std::function<std::unique_ptr<Dialog>()>& open,
                            const std::function<std::string()>& written,
                            const std::vector<RoundTripPage<Dialog, Page>>& pages,
                            const std::function<void(const std::vector<ChangedWidget>&)>& afterOk = {})
{
    const std::string before = written();
    std::vector<ChangedWidget> changed;
    {
        const std::unique_ptr<Dialog> dialog = open();
        dialog->show();
        changed = changeEveryPageAndPressOk(*dialog, pages);
    }
    EXPECT_TRUE(written() != before);
    if (afterOk)
        afterOk(changed);
    const std::unique_ptr<Dialog> again = open();
    again->show();
    expectShownAgain(*again, pages, changed);
}

// Every page marked modified and OK pressed, with nothing changed.
template <class Dialog, class Page>
void pressOkUnchanged(Dialog& dialog, const std::vector<RoundTripPage<Dialog, Page>>& pages)
{
    for (const auto& c : pages)
        c.page(dialog)->setModified();
    pressOk(dialog);
}

} // namespace kelvora::test
