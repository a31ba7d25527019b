// The settings dialog as the print dialog extension opens it, for the tests
// of the pages: ShowFromExtern with a chosen record and installed options,
// shown at one section, an action inside it, and the record handed back.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "installable-options.h"
#include "page-base.h"
#include "record.h"
#include "widget-utils.h"

class MainDialog;
class PrinterDriverApp;
class wxPaintEvent;

namespace page_test {

// What a run starts from and does: the record and the installed options
// handed to ShowFromExtern (by default no printer address: the printer's
// lists stay empty), the section shown first, and the action run once the dialog is
// on the screen with that page visible. Unless the action ends the dialog
// itself, the dialog then ends with OK (or Cancel).
struct DialogRun {
    const char* section = "MAIN_BTN_GENERIC";
    PDCoreData record;
    PDInstallableOptions options;
    std::function<void(MainDialog&, Base4Panels&)> action;
    bool endWithOk = true;
    // The printer's address handed to ShowFromExtern (none: null).
    const char* address = nullptr;
    // The PPD file of the print session's printer (none: null, and the
    // papers are the page sizes the settings know).
    const char* ppd = nullptr;

    DialogRun();
};

// How the run ended and the caller's record afterwards.
struct DialogOutcome {
    bool accepted = false;
    PDCoreData record;
};

DialogOutcome RunDialog(const DialogRun& run);

PDCoreData Defaults();
// Valid options with nothing installed.
PDInstallableOptions NothingInstalled();
// The NX-240 finisher with the trimmer, punch and z-fold units.
PDInstallableOptions FullyEquipped();

PrinterDriverApp& App();
Base4Panels* SectionPage(MainDialog& dialog, const char* section);
void ClickSection(MainDialog& dialog, const char* section);

template <typename C>
C* Find(wxWindow* parent, const wxString& name)
{
    return static_cast<C*>(FindControlByName(name, parent, wxCLASSINFO(C)));
}

// What a user's action sends: a choice picked by its value, a box ticked,
// a button pressed, the radio button of a value selected.
void Choose(wxWindow* choice, unsigned value);
void Tick(wxWindow* checkBox, bool checked);
void Press(wxWindow* button);
void SelectRadio(wxWindow* panel, unsigned value);

// The fields whose value changes repaint a window (or change its state),
// as the page registered them with the application.
std::set<const CDTrait*> FieldsRepainting(wxWindow* window);

// The folder of the pages' screenshots (<artifacts>/pages), made when
// missing.
std::string PageShotsDir();

// A language the screenshots are taken in: the application's value for it
// and the code ending the screenshots' file names.
struct ShotLanguage {
    unsigned id;
    const char* code;
};
// Runs each once per screenshot language (English, German, Japanese) with
// the application switched to it; English again afterwards, so that the
// tests after it see the language they start from.
void InShotLanguages(const std::function<void(const ShotLanguage&)>& each);

// Each section shown in turn and photographed into dir as
// "<file>-<language>.png"; false when a photograph could not be written.
struct SectionPhoto {
    const char* button;
    const char* file;
};
void PhotographSections(MainDialog& dialog, const SectionPhoto* photos, size_t count, const std::string& dir,
                        const char* language);

// Counts the dispatches that run while it lives (every dispatch calls every
// group listener).
class DispatchCounter {
public:
    explicit DispatchCounter(wxWindow* parent);
    ~DispatchCounter();
    unsigned Count() const { return *count_; }

private:
    wxWindow* sink_;
    std::shared_ptr<unsigned> count_;
};

// Counts the paint events of a window; its own painting still runs.
class PaintCounter {
public:
    explicit PaintCounter(wxWindow* window);
    ~PaintCounter();
    unsigned Count() const { return count_; }
    void Reset() { count_ = 0; }

private:
    void OnPaint(wxPaintEvent& event);
    wxWindow* window_;
    unsigned count_ = 0;
};

}  // namespace page_test
