// The base of every settings page: the operations through which the main
// dialog builds a page and tells it that it is shown or left, access to the
// dialog and the application, the control-name scheme, and ready-made group
// listeners that repaint, enable or show windows when fields are notified.
#pragma once

#include <wx/list.h>
#include <wx/panel.h>
#include <wx/string.h>
#include <wx/window.h>

#include <functional>

#include "feature-dispatch.h"
#include "installable-options.h"
#include "record.h"

class MainWindow;
class PrinterDriverApp;
class wxStaticText;

// Appends the descendants of window (any depth, child order) of the class.
void FindChildrenOfClass(wxWindow* window, const wxClassInfo* classInfo, wxWindowList& found);

class Base4Panels : public wxPanel {
public:
    // A page's visibility rule over the record, the options and the
    // application: returns the code that decides the windows' state.
    class UIFunctor {
    public:
        virtual ~UIFunctor() = default;
        virtual UIFunctor* Clone() const = 0;
        virtual unsigned Evaluate(const PDCoreData& record, const PDInstallableOptions& options,
                                  PrinterDriverApp& application, unsigned code) = 0;
    };

    // The data of the listeners registered here: the windows and the
    // functor (owned).
    class NeedUIUpdateData : public ControlChangeBase {
    public:
        explicit NeedUIUpdateData(wxWindow* window, UIFunctor* functor = nullptr);
        explicit NeedUIUpdateData(const wxWindowList& windows, UIFunctor* functor = nullptr);
        ~NeedUIUpdateData() override;
        NeedUIUpdateData* Clone() const override;
        const wxWindowList& Windows() const { return windows_; }
        UIFunctor* Functor() const { return functor_; }

    private:
        wxWindowList windows_;
        UIFunctor* functor_;
    };

    // A field-list builder: appends fields of the record.
    typedef void (*FieldListBuilder)(const PDCoreData& record, FeatureFieldList& fields);
    typedef void (*OptionsFieldListBuilder)(const PDCoreData& record, const PDInstallableOptions& options,
                                            FeatureFieldList& fields);

    // Kind tags of the control names.
    static const wxString& CheckBoxTag();
    static const wxString& SpinTag();
    static const wxString& ChoiceTag();
    static const wxString& RadioPanelTag();
    static const wxString& LabelTag();
    static const wxString& UnitSuffix();
    static const wxString& Separator();

    Base4Panels() = default;

    // ------------------------------------------------------------ page operations
    // The page's control-name prefix; empty for the base.
    virtual wxString GetPanelName() const { return wxString(); }
    // Builds the page: finds and binds its controls, registers listeners.
    virtual void Initialize(PrinterDriverApp* app) { (void)app; }
    // Finishes the list editors, then takes the focus from a text field of
    // the page that holds it.
    virtual void OnPageHidden();
    virtual void OnPageShown();
    virtual void OnSettingsApplied();
    virtual void OnDialogClosing();
    // True when the page is initialised when created.
    virtual bool InitAtCreation() const { return false; }
    // Asks the printer for what the page shows; the dialog calls it once
    // the page is shown and drawn.
    virtual void AskPrinter() {}
    // Runs a printer query that the whole dialog waits for: the page drawn
    // first and the busy cursor on; the clicks and keys given meanwhile are
    // dropped rather than played later on whatever lies under the pointer.
    void WaitForPrinter(const std::function<void()>& query);
    // Lays the page out, when it is the one shown, for what its windows ask
    // now (a longer text the printer's answer or a choice put in them).
    void FitShownPage();

    void SetMainDialog(MainWindow* dialog) { owner_ = dialog; }
    MainWindow* GetMainDialog() const { return owner_; }
    PrinterDriverApp* GetApp() const;

    // ------------------------------------------------------------ names
    // PREFIX "_" kind "_" name.
    wxString MakeControlName(const wxString& name, const wxString& kind) const;
    wxString MakeLabelName(const wxString& name) const;
    wxString MakeUnitLabelName(const wxString& name) const;
    wxStaticText* FindLabel(const wxString& name);
    wxStaticText* FindUnitLabel(const wxString& name);

    // Connects the events of a window the page draws itself: no background
    // erase, the paint handler, and the click handler (may be null) for left
    // clicks and double clicks.
    template <typename Page>
    void ConnectLabelEvents(wxWindow* window, void (Page::*paint)(wxPaintEvent&),
                            void (Page::*click)(wxMouseEvent&))
    {
        if (window == nullptr || paint == nullptr)
            return;
        Page* page = static_cast<Page*>(this);
        window->Bind(wxEVT_ERASE_BACKGROUND, &Base4Panels::IgnoreEvent, static_cast<Base4Panels*>(this));
        window->Bind(wxEVT_PAINT, paint, page);
        if (click != nullptr) {
            window->Bind(wxEVT_LEFT_DOWN, click, page);
            window->Bind(wxEVT_LEFT_DCLICK, click, page);
        }
    }

    // A caption of a fixed width (the narrow preview columns) that follows
    // the dialog language and takes a second line when its text needs one:
    // the words that fit stay on the first line, the rest go to the second.
    void SetTwoLineCaption(wxStaticText* label, unsigned textId);
    void UpdateTwoLineCaption(const wxString& text, ControlChangeBase* data);

    // ------------------------------------------------------------ listeners
    // Repaint the windows when one of the fields changes value.
    void RefreshOnFieldChange(const FeatureFieldList& fields, wxWindow* window);
    void RefreshOnFieldChange(const FeatureFieldList& fields, const wxWindowList& windows);
    void RefreshOnFieldsOf(FieldListBuilder builder, wxWindow* window);
    void RefreshOnFieldsOf(OptionsFieldListBuilder builder, wxWindow* window);
    // Enable/disable and show/hide the windows with the fields' state.
    void FollowFieldState(const FeatureFieldList& fields, wxWindow* window);
    void FollowFieldState(const FeatureFieldList& fields, const wxWindowList& windows);
    // The same with the state decided by functor (owned from here on;
    // nothing is registered for null).
    void FollowFieldStateWith(const FeatureFieldList& fields, wxWindow* window, UIFunctor* functor);
    void FollowFieldStateWith(const FeatureFieldList& fields, const wxWindowList& windows, UIFunctor* functor);

    // The listener callbacks.
    void RefreshWindows(ControlChangeBase* data, unsigned code, unsigned argument);
    void ApplyFieldState(ControlChangeBase* data, unsigned code, unsigned argument);
    void ApplyFunctorState(ControlChangeBase* data, unsigned code, unsigned argument);

protected:
    // Closes the in-place editors of the page's lists.
    void RefreshListControls();
    // Asks for the printer's paper catalog when nothing is kept and it was
    // not already asked for in vain in this opening.
    void AskForPaperNames();
    void IgnoreEvent(wxEraseEvent&) {}

private:
    void Register(const FeatureFieldList& fields, NeedUIUpdateData* data,
                  void (Base4Panels::*callback)(ControlChangeBase*, unsigned, unsigned));

    MainWindow* owner_ = nullptr;
    wxDECLARE_DYNAMIC_CLASS(Base4Panels);
};
