// The page-size and target-paper choices: they show the application's paper
// list (standard sizes and the custom papers) instead of the descriptor's
// choices, each item with its paper's size as help text, and hand the whole
// paper to the application when the user picks one. The input-slot choice
// and the custom-size spin classes only add their class identity.
//
// A paper choice keeps its own copy of the papers it shows: the
// application's list is emptied and refilled (on every opening of the
// dialog), so an item never points into it; a refill compares the list with
// the copy by content.
#pragma once

#include <vector>

#include "choice.h"
#include "paper-model.h"

// What both paper choices share.
class PDVPaperChoice : public PDVChoice {
public:
    // Rebuilds the paper items from the application's list unless they show
    // the same papers already (force: always); keeps the selected paper by
    // name. withFirstItem: the target choice's first item stays.
    void RefillPapers(PrinterDriverApp* app, bool withFirstItem, bool force);
    // The paper of item n, null for none.
    const PDPageSizeData* PaperAt(int n) const;
    const PDPageSizeData* SelectedPaper() const;
    // The papers of the items in item order (null for an item without one).
    std::vector<const PDPageSizeData*> ItemPapers() const;
    const std::vector<PDPageSizeData>& Papers() const { return papers_; }

    // The language-or-unit listener: the labels follow.
    void OnUnitOrLanguageChanged(ControlChangeBase* data, unsigned code, unsigned argument);

protected:
    // The application's paper list as a vector.
    static std::vector<PDPageSizeData> PaperListOf(PrinterDriverApp* app);
    // Appends one item per paper of papers_, values counting from first.
    void AppendPaperItems(PrinterDriverApp* app, unsigned first, const wxString* keepName, int* chosen);
    // Registers the binding of field and the language and unit listener.
    template <typename T>
    void BindPaper(PrinterDriverApp* app, T* field, FeatureMemberFunction featureHandler,
                   ControlHandler controlHandler);
    virtual bool HasFirstItem() const { return false; }

    std::vector<PDPageSizeData> papers_;
};

class PDVPageSizeChoice : public PDVPaperChoice {
public:
    PDVPageSizeChoice() = default;
    int AppendFeatureItems(const PDLFeature* feature, PrinterDriverApp* app, unsigned value) override;
    void Bind(PrinterDriverApp* app, const CDTrait* field, wxWindow* sink, FeatureMemberFunction featureHandler,
              ControlHandler controlHandler, ControlChangeBase* data) override;
    void OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument);
    void OnControlChange(wxEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(PDVPageSizeChoice);
};

class PDVTargetPaperSizeChoice : public PDVPaperChoice {
public:
    PDVTargetPaperSizeChoice() = default;
    int AppendFeatureItems(const PDLFeature* feature, PrinterDriverApp* app, unsigned value) override;
    void Bind(PrinterDriverApp* app, const CDTrait* field, wxWindow* sink, FeatureMemberFunction featureHandler,
              ControlHandler controlHandler, ControlChangeBase* data) override;
    void OnFeatureChange(ControlChangeBase* data, unsigned code, unsigned argument);
    void OnControlChange(wxEvent& event);

protected:
    bool HasFirstItem() const override { return true; }

private:
    wxDECLARE_DYNAMIC_CLASS(PDVTargetPaperSizeChoice);
};

class PDVInputSlotChoice : public PDVChoice {
public:
    PDVInputSlotChoice() = default;

private:
    wxDECLARE_DYNAMIC_CLASS(PDVInputSlotChoice);
};

// The functions by which the dialog knows these operations.
void RefillPaperChoice(PDVPaperChoice* choice, PrinterDriverApp* app, bool withFirstItem, bool force);
int FindPaperItem(const PDVPaperChoice* choice, const PDPlatformData& platformData);
wxString FormatPaperSizeLabel(const PDPageSizeData* entry, PrinterDriverApp* app);
const PDPageSizeData* GetSelectedPaperEntry(const PDVPaperChoice* choice);
