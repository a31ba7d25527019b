// The Tab Settings page: the two tab settings of tab paper, one on each page
// of the notebook "Tab 1" / "Tab 2" (tray, tab paper, number of tabs, the
// spaces and the tab height on the sheet's edge, the tab text's font, size,
// style, line spacing, orientation and placement) with the tab image shift
// that both share. Each notebook page previews the stacked tab sheets and
// one tab with its text, taken from the per-page tab list; two choices or a
// click on a tab pick which tab.
//
// The tab height's range follows the sheet and its spaces, and a height
// outside it is pulled in through the setter. The font choice lists the tab
// fonts; a record font that is not among them is shown as an item of its
// own and kept until the user picks another.
//
// k is the tab setting throughout: 0 for the Tab1 features and the TAB1
// controls, 1 for Tab2 and TAB2.
#pragma once

#include <wx/string.h>

#include "bindable.h"
#include "page-base.h"

class PDVChoice;
class PDVNotebook;
class PDVSpinCtrl;
class wxMouseEvent;
class wxPoint;
class wxPaintEvent;

class TabSettingsPanel : public Base4Panels {
public:
    // The windows and the state of one tab setting; every window may be
    // null when the description lacks it.
    struct TabSetControls {
        PDVSpinCtrl* heightSpin = nullptr;
        PDVSpinCtrl* countSpin = nullptr;
        PDVChoice* tabChoice = nullptr;
        PDVChoice* setChoice = nullptr;
        // The tab the text preview shows (1-based; 0 none). Kept when the
        // count drops below it, so that raising the count again brings it back.
        unsigned currentTab = 0;
        wxString previewText;
        wxWindow* positionPreview = nullptr;
        wxWindow* textPreview = nullptr;
    };

    // The binding data of a font choice (T: tCDTab1FontName or
    // tCDTab2FontName): the field, the application, the choice and its
    // caption.
    template <typename T>
    class Data4OnFontChange : public Data4OnFeatureChange<T> {
    public:
        Data4OnFontChange(T* field, PrinterDriverApp* app, PDVChoice* choice, wxWindow* caption)
            : Data4OnFeatureChange<T>(field, app), choice(choice), caption(caption)
        {
        }
        ControlChangeBase* Clone() const override
        {
            return new Data4OnFontChange<T>(this->field, this->app, choice, caption);
        }
        PDVChoice* choice;
        wxWindow* caption;
    };

    // The data of a font size listener: its spin.
    class FontSizeSpinData : public ControlChangeBase {
    public:
        explicit FontSizeSpinData(PDVSpinCtrl* spin) : spin(spin) {}
        ControlChangeBase* Clone() const override { return new FontSizeSpinData(spin); }
        PDVSpinCtrl* spin;
    };

    TabSettingsPanel() = default;
    wxString GetPanelName() const override;
    void Initialize(PrinterDriverApp* app) override;
    void OnPageShown() override;
    void OnSettingsApplied() override;

    const TabSetControls& Controls(unsigned k) const { return sets_[k & 1]; }
    PDVNotebook* GetNotebook() const { return notebook_; }

    // ------------------------------------------------------------ height
    // Re-ranges the height spin of tab setting k and pulls the record's
    // height into the range (through the setter) when it or the spin's
    // value lies outside.
    void UpdateTabHeightRange(unsigned k);

    // ------------------------------------------------------------ fonts
    // Binds the font choice NAME to field: the tab fonts as items, the
    // record's font selected (an unlisted one as an item of its own).
    template <typename T>
    PDVChoice* BindTabFontChoice(const wxString& name, T& field, const PDLString& descriptor);
    template <typename T>
    void OnFontNotification(ControlChangeBase* data, unsigned code, unsigned argument);
    template <typename T>
    void OnFontChoiceChanged(wxEvent& event);
    // Selects the item of the font without an event; a font no item has
    // gets an item of its own (the record is never changed here).
    void SelectFontByName(PDVChoice* choice, const char* fontName);
    // Arrow steps and decimal places of a font size spin for its value;
    // with reapply the shown text takes the new places.
    static void UpdateFontSizeSteps(PDVSpinCtrl* spin, bool reapply);
    void OnFontSizeChanged(ControlChangeBase* data, unsigned code, unsigned argument);

    // ------------------------------------------------------------ previews
    // Rebuilds the current-tab choice (count tabs, wanted selected when
    // within) and the current-set choice of tab setting k.
    void FillCurrentChoices(unsigned k, unsigned count, unsigned wanted);
    unsigned CountTabSets(unsigned k, unsigned count) const;
    // The text the text preview draws for a tab (0: the sample word) of a
    // set (0-based).
    wxString GetPreviewText(unsigned k, unsigned tab, int set, unsigned count, const char* fontName) const;
    void RefreshTabSets();

private:
    void OnLanguageChanged(const wxString& text, ControlChangeBase* data);
    void OnTabPageSizeChanged(unsigned k, wxEvent& event);
    void OnTabGeometryChanged(unsigned k, wxEvent& event);
    void OnCurrentChoiceChanged(unsigned k, wxCommandEvent& event);
    void OnPreviewClick(unsigned k, wxMouseEvent& event);
    void OnPreviewMotion(unsigned k, wxMouseEvent& event);
    void OnPaintPositionPreview(unsigned k, wxPaintEvent& event);
    void OnPaintTextPreview(unsigned k, wxPaintEvent& event);
    // The handlers of the two tab settings, as member functions of the
    // toolkit's kinds.
    void OnTab1PageSizeChanged(wxEvent& event) { OnTabPageSizeChanged(0, event); }
    void OnTab2PageSizeChanged(wxEvent& event) { OnTabPageSizeChanged(1, event); }
    void OnTab1GeometryChanged(wxEvent& event) { OnTabGeometryChanged(0, event); }
    void OnTab2GeometryChanged(wxEvent& event) { OnTabGeometryChanged(1, event); }
    void OnTab1ChoiceChanged(wxCommandEvent& event) { OnCurrentChoiceChanged(0, event); }
    void OnTab2ChoiceChanged(wxCommandEvent& event) { OnCurrentChoiceChanged(1, event); }
    void OnTab1PreviewClick(wxMouseEvent& event) { OnPreviewClick(0, event); }
    void OnTab2PreviewClick(wxMouseEvent& event) { OnPreviewClick(1, event); }
    void OnTab1PreviewMotion(wxMouseEvent& event) { OnPreviewMotion(0, event); }
    void OnTab2PreviewMotion(wxMouseEvent& event) { OnPreviewMotion(1, event); }
    void OnPaintTab1PositionPreview(wxPaintEvent& event) { OnPaintPositionPreview(0, event); }
    void OnPaintTab2PositionPreview(wxPaintEvent& event) { OnPaintPositionPreview(1, event); }
    void OnPaintTab1TextPreview(wxPaintEvent& event) { OnPaintTextPreview(0, event); }
    void OnPaintTab2TextPreview(wxPaintEvent& event) { OnPaintTextPreview(1, event); }

    void BindFontSizeSpin(PDVSpinCtrl* spin, const CDTrait* field);
    void ConnectCurrentChoices();
    void ConnectPreviews(unsigned k, const FeatureFieldList& fields);
    void SetCaptions();
    // The text of the previews for the choices' selections of tab setting k.
    wxString PreviewTextOfSelection(unsigned k) const;
    void RepaintPreviews(unsigned k);
    // The tab under point in the position preview of tab setting k.
    unsigned HitTestPreview(unsigned k, wxWindow* window, const wxPoint& point, unsigned current) const;

    PDVNotebook* notebook_ = nullptr;
    TabSetControls sets_[2];

    wxDECLARE_DYNAMIC_CLASS(TabSettingsPanel);
};
