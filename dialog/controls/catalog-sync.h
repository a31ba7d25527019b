// Keeps a choice of a feature that names an entry of a printer's catalog
// (the paper names of the covers and the input slot: the paper catalog; the
// tone curve: the tone curves) in step with its catalog: the descriptor's
// fixed items stay, one item per offered catalog entry follows; whenever the
// feature is dispatched as changed (which the application does after each
// catalog change), and for the paper names when the language or the weight
// unit changes, the items are checked and rebuilt when they differ.
//
// The record is the truth: an entry is offered only when its name fits the
// field (and is UTF-8 text), and a name the record holds that no item has
// (the printer is offline, its catalog empty or changed, the paper hidden)
// becomes an item of its own. The item of the record's name is selected
// without an event, so only the user's pick changes the record.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

#include "choice.h"
#include "tray.h"

// The data of a synchroniser's listeners.
// field is the bound text field of the application's record (null: the
// choice keeps its selection's name).
class SyncerData : public ControlChangeBase {
public:
    SyncerData(PrinterDriverApp* app, const PDLFeature* descriptor, const CDTrait* field = nullptr)
        : app(app), descriptor(descriptor), field(field)
    {
    }
    ControlChangeBase* Clone() const override { return new SyncerData(app, descriptor, field); }
    PrinterDriverApp* app;
    const PDLFeature* descriptor;
    const CDTrait* field;
};

// The parts of a paper catalog record (147 bytes).
struct CatalogPaper {
    std::string name;
    PDMediaData media;
    bool hidden;
};
CatalogPaper ReadCatalogPaper(const PaperCatalogEntry& entry);

// The media description of a paper: one "label: value" line per set
// attribute (type, weight, colour, prepunched), joined by line feeds. text
// gives the text of an id; weightId maps a weight text id to the user's unit.
wxString BuildMediaToolTip(const PDMediaData& media, const std::function<wxString(unsigned)>& text,
                           const std::function<unsigned(unsigned)>& weightId);
wxString BuildPaperMediaToolTip(const PaperCatalogEntry* entry, PrinterDriverApp* app);

void BindPaperNameChoice(PrinterDriverApp* app, PDVChoice* choice, const CDTrait* field,
                         const PDLFeature* descriptor, const char* currentName);
void BindToneCurveChoice(PrinterDriverApp* app, PDVChoice* choice, const CDTrait* field,
                         const PDLFeature* descriptor, const char* currentName);

// Copies of the catalog's entries: nothing keeps pointing into the
// application's list, which a gather or a dispatch may replace.
std::vector<CatalogPaper> CopyCatalog(const std::list<PaperCatalogEntry>& catalog);
// Offers the visible papers whose names fit capacity bytes (and the current
// name as an item of its own when no item has it), with their media as help
// texts, and selects the current name without an event.
void RefillPaperNameChoice(PDVChoice* choice, const PDLFeature* descriptor, const std::vector<CatalogPaper>& papers,
                           size_t capacity, const char* currentName, PrinterDriverApp* app);
// Offers the curves whose names fit the record (and the current name as an
// item of its own when no item has it) and selects the current name without
// an event.
void RefillToneCurveChoice(PDVChoice* choice, const PDLFeature* descriptor, const std::list<ToneCurveEntry>& curves,
                           const char* currentName);
void UpdateChoiceToolTip(PDVChoice* choice, PrinterDriverApp* app);

// The feature handlers, called with the choice as sink.
void OnPaperNamesChanged(wxWindow* sink, ControlChangeBase* data, unsigned code, unsigned argument);
void OnToneCurvesChanged(wxWindow* sink, ControlChangeBase* data, unsigned code, unsigned argument);
