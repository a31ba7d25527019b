// How a page ties the controls of its description to the features of the
// application's record: each control is found by a name made of the page's
// prefix, the kind's tag and the feature's name upper-cased
// ("FINISHING_CH_STAPLE"), its caption by the "LBL" name, and bound with the
// control's own binding. A control missing from the description binds
// nothing and gives null; a missing caption is simply left out.
//
// A page binds first and connects its own handlers after: a control runs
// its handlers in the order they were connected, so a page's handler sees
// the record the binding's setter has already changed.
#pragma once

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdint>

#include "check-box.h"
#include "choice.h"
#include "page-base.h"
#include "password-ctrl.h"
#include "printer-driver-app.h"
#include "slider.h"
#include "spin-ctrl.h"
#include "text-ctrl.h"
#include "widget-utils.h"

// The tags of the kinds the control library has no tag function for.
namespace binding_tags {
inline const wxString& Text()
{
    static const wxString tag("TXT");
    return tag;
}
inline const wxString& Password()
{
    static const wxString tag("PW");
    return tag;
}
inline const wxString& Slider()
{
    static const wxString tag("SLID");
    return tag;
}
}  // namespace binding_tags

// The feature's name as the control names carry it: the field name
// upper-cased ("InputSlotPaperName" -> "INPUTSLOTPAPERNAME").
template <typename T>
wxString FeatureControlStem()
{
    return wxString::FromAscii(T::kName).Upper();
}

template <typename C>
C* FindPageControl(Base4Panels& page, const wxString& name, const wxString& tag)
{
    return static_cast<C*>(FindControlByName(page.MakeControlName(name, tag), &page, wxCLASSINFO(C)));
}

// ---------------------------------------------------------------- choice

// A choice feature, or a text feature whose value is the key of an item.
template <typename T>
PDVChoice* BindChoiceByName(Base4Panels& page, const wxString& name, const PDLFeature& feature, T& field)
{
    auto* choice = FindPageControl<PDVChoice>(page, name, Base4Panels::ChoiceTag());
    if (choice == nullptr)
        return nullptr;
    choice->BindFeature(&field, &feature, page.GetApp(), page.FindLabel(name));
    return choice;
}

// ---------------------------------------------------------------- check box

template <typename T>
PDVCheckBox* BindCheckBoxByName(Base4Panels& page, const wxString& name, const PDLFeature& feature, T& field)
{
    auto* box = FindPageControl<PDVCheckBox>(page, name, Base4Panels::CheckBoxTag());
    if (box == nullptr)
        return nullptr;
    box->BindFeature(&field, &feature, page.GetApp(), page.FindLabel(name));
    return box;
}

// ---------------------------------------------------------------- spin

template <typename T, typename R>
PDVSpinCtrl* BindSpinByName(Base4Panels& page, const wxString& name, const PDLRange<R>& range, T& field,
                            const SpinFormat& format)
{
    auto* spin = FindPageControl<PDVSpinCtrl>(page, name, Base4Panels::SpinTag());
    if (spin == nullptr)
        return nullptr;
    spin->BindFeature(&field, range, page.GetApp(), page.FindLabel(name), page.FindUnitLabel(name), format);
    return spin;
}

// A spin that shows a length: bound with the metric format, then kept in
// the user's measuring unit by the application (the record keeps its own
// units whatever the spin shows).
template <typename T, typename R>
PDVSpinCtrl* BindLengthSpinByName(Base4Panels& page, const wxString& name, const PDLRange<R>& range, T& field,
                                  const SpinFormat& metric, const SpinFormat& inch)
{
    PDVSpinCtrl* spin = BindSpinByName(page, name, range, field, metric);
    PrinterDriverApp* app = page.GetApp();
    if (spin == nullptr || app == nullptr)
        return spin;
    app->AddUnitControl(spin, true, range.denominator == 0 ? 1 : range.denominator, metric.unitTextId,
                        static_cast<int>(metric.stepDivisor), static_cast<int>(metric.minPlaces),
                        static_cast<int>(metric.maxPlaces), inch.unitTextId, static_cast<int>(inch.stepDivisor),
                        static_cast<int>(inch.minPlaces), static_cast<int>(inch.maxPlaces));
    return spin;
}

// ---------------------------------------------------------------- radio panel

// Fills the panel with one radio button per choice, each bound to its
// choice value. The description gives the panel its sizer; without one the
// panel stays empty.
template <typename T>
void BindRadioPanel(PDVRadioPanel& panel, T& field, const PDLFeature& feature, PrinterDriverApp* app,
                    wxWindow* caption)
{
    panel.SetLabelWindow(caption);
    wxSizer* sizer = panel.GetSizer();
    if (sizer == nullptr)
        return;
    auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    const bool spaced = feature.count > 1 && box != nullptr && box->GetOrientation() == wxVERTICAL;
    for (unsigned i = 0; i < feature.count; ++i) {
        auto* button = new PDVRadioButton;
        button->Create(&panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0,
                       wxDefaultValidator, "radioButton");
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(button, 0, wxEXPAND);
        row->Layout();
        button->BindFeature(&field, &feature, i, app, caption);
        int flags = wxEXPAND;
        if (spaced)
            flags |= i == 0 ? wxBOTTOM : i + 1 == feature.count ? wxTOP : wxTOP | wxBOTTOM;
        sizer->Add(row, 1, flags, spaced ? 1 : 0);
    }
    sizer->Layout();
}

template <typename T>
PDVRadioPanel* BindRadioPanelByName(Base4Panels& page, const wxString& name, const PDLFeature& feature, T& field)
{
    auto* panel = FindPageControl<PDVRadioPanel>(page, name, Base4Panels::RadioPanelTag());
    if (panel == nullptr)
        return nullptr;
    BindRadioPanel(*panel, field, feature, page.GetApp(), page.FindLabel(name));
    return panel;
}

// ---------------------------------------------------------------- text, password, slider

template <typename T>
PDVTextCtrl* BindTextByName(Base4Panels& page, const wxString& name, const PDLString& descriptor, T& field,
                            const wxValidator* validator)
{
    auto* text = FindPageControl<PDVTextCtrl>(page, name, binding_tags::Text());
    if (text == nullptr)
        return nullptr;
    text->BindFeature(&field, descriptor, page.GetApp(), page.FindLabel(name), validator);
    return text;
}

template <typename T>
PDVPasswordCtrl* BindPasswordByName(Base4Panels& page, const wxString& name, const PDLString& descriptor, T& field,
                                    unsigned promptTextId, const wxValidator* validator)
{
    auto* password = FindPageControl<PDVPasswordCtrl>(page, name, binding_tags::Password());
    if (password == nullptr)
        return nullptr;
    password->BindFeature(&field, descriptor, page.GetApp(), page.FindLabel(name), promptTextId, validator);
    return password;
}

template <typename T>
PDVSlider* BindSliderByName(Base4Panels& page, const wxString& name, const PDLFeature& feature, T& field)
{
    auto* slider = FindPageControl<PDVSlider>(page, name, binding_tags::Slider());
    if (slider == nullptr)
        return nullptr;
    slider->BindFeature(&field, &feature, page.GetApp(), page.FindLabel(name), page.FindUnitLabel(name));
    return slider;
}

// ---------------------------------------------------------------- by the field alone

// The same with the name and descriptor the field type carries.
template <typename T>
PDVChoice* BindChoiceByName(Base4Panels& page, T& field)
{
    return BindChoiceByName(page, FeatureControlStem<T>(), T::Descriptor(), field);
}
template <typename T>
PDVCheckBox* BindCheckBoxByName(Base4Panels& page, T& field)
{
    return BindCheckBoxByName(page, FeatureControlStem<T>(), T::Descriptor(), field);
}
template <typename T>
PDVRadioPanel* BindRadioPanelByName(Base4Panels& page, T& field)
{
    return BindRadioPanelByName(page, FeatureControlStem<T>(), T::Descriptor(), field);
}
template <typename T>
PDVSpinCtrl* BindSpinByName(Base4Panels& page, T& field, const SpinFormat& format)
{
    return BindSpinByName(page, FeatureControlStem<T>(), T::Descriptor(), field, format);
}
template <typename T>
PDVSpinCtrl* BindLengthSpinByName(Base4Panels& page, T& field, const SpinFormat& metric, const SpinFormat& inch)
{
    return BindLengthSpinByName(page, FeatureControlStem<T>(), T::Descriptor(), field, metric, inch);
}

// ---------------------------------------------------------------- the page's own captions

// A window of the page that takes a text of the table in place of the
// description's label (a group box, a picture's title).
struct PageCaption {
    const char* name;
    unsigned textId;
};

// The texts follow the dialog language; a window missing from the
// description is skipped.
template <size_t N>
void LocalizePageCaptions(Base4Panels& page, const PageCaption (&captions)[N])
{
    if (PrinterDriverApp* app = page.GetApp())
        for (const PageCaption& caption : captions)
            app->SetLocalizedLabel(FindControlByName(caption.name, &page, nullptr), caption.textId);
}
