// Sample content for the stand-in controls, so that the pages can be looked at
// and measured as they will be shown: the English texts of the features'
// choices, read from the source tree's descriptor and text tables, fill the
// choices and, as radio buttons, the radio panels (as the pages' binding does).
#pragma once

#include <wx/window.h>

#include <map>
#include <string>
#include <vector>

struct FeatureTexts {
    std::map<std::string, std::vector<std::string>> choices;   // upper-case feature name -> choice texts
};

// Reads core/descriptors-features.def and resources/texts/en.def below sourceDir;
// empty when they cannot be read.
FeatureTexts ReadFeatureTexts(const std::string& sourceDir);

// The feature shown by a control of the pages, from its resource name
// ("FINISHING_CH_STAPLE" -> "STAPLE", "PAPER_CH_TRAY1MEDIATYPE" -> "MEDIATYPETRAY1").
std::string FeatureOf(const std::string& name);

// Appends the feature's choice texts to every choice below root ("No Setting"
// when the feature is unknown) and selects the first.
void FillChoices(wxWindow* root, const FeatureTexts& texts);

// Puts one radio button per choice of the feature into every empty radio panel
// below root, laid out as the pages' radio panel binding does.
void FillRadioPanels(wxWindow* root, const FeatureTexts& texts);
