/*
 * Gives the dialog's choice lists and radio panels sample English content taken from the program's
 * text and feature definition files. ReadFeatureTexts maps each uppercased feature name to its
 * choice labels. FeatureOf turns a control name into such a feature key. FillChoices and
 * FillRadioPanels walk a window tree recursively and fill the controls whose key they find, with
 * fixed fallback labels otherwise.
 */
#include "sample-content.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include <cctype>
#include <fstream>
#include <regex>

namespace {

// The cast to unsigned char keeps toupper defined for bytes above 127.
std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

FeatureTexts ReadFeatureTexts(const std::string& sourceDir)
{
    FeatureTexts out;
    std::map<int, std::string> en;
    // A file that does not open yields no lines, so the result is just empty.
    std::ifstream texts(sourceDir + "/resources/texts/en.def");
    // For example, a line PDL_TEXT(12, L"Staple") stores en[12] = "Staple". The greedy (.*) runs
    // to the last quote before a closing parenthesis.
    const std::regex textLine(R"re(PDL_TEXT\((\d+), L"(.*)"\))re");
    for (std::string line; std::getline(texts, line);) {
        std::smatch m;
        if (std::regex_search(line, m, textLine))
            en[std::stoi(m[1])] = m[2];
    }
    std::ifstream defs(sourceDir + "/core/descriptors-features.def");
    const std::regex featureLine(R"(^PDL_FEATURE\((\w+),)");
    const std::regex choiceLine(R"(PDL_CHOICE\((\w+), (\d+|PDL_NO_TEXT), (\w+),)");
    std::string current;
    for (std::string line; std::getline(defs, line);) {
        std::smatch m;
        if (std::regex_search(line, m, featureLine)) {
            // Indexing creates an empty list, so a feature with no choices is still present;
            // FillChoices then gives it "No Setting".
            current = Upper(m[1]);
            out.choices[current];
        } else if (std::regex_search(line, m, choiceLine) && !current.empty()) {
            const std::string id = m[2];
            // An unknown id inserts an empty text, which then falls back to the third name. For
            // example, PDL_CHOICE(X, 7, STAPLE_ON, ...) with no text 7 gives "STAPLE_ON".
            std::string text = id == "PDL_NO_TEXT" ? std::string(m[3]) : en[std::stoi(id)];
            if (text.empty())
                text = m[3];
            out.choices[current].push_back(text);
        }
    }
    return out;
}

std::string FeatureOf(const std::string& name)
{
    const size_t first = name.find('_');
    const size_t second = name.find('_', first + 1);
    // Names with fewer than two underscores give an empty key, which matches no feature.
    if (first == std::string::npos || second == std::string::npos)
        return std::string();
    std::string word = name.substr(second + 1);
    static const std::regex media(R"(^(AUTO|TRAY1|TRAY2|TRAY3|LCT|MBT)(MEDIA(TYPE|WEIGHT|COLOR|PREPUNCHED))$)");
    std::smatch m;
    // Media names put the source after the property. For example, X_CB_TRAY1MEDIATYPE gives the
    // key MEDIATYPETRAY1.
    if (std::regex_match(word, m, media))
        return std::string(m[2]) + std::string(m[1]);
    return word;
}

void FillChoices(wxWindow* root, const FeatureTexts& texts)
{
    for (wxWindow* child : root->GetChildren()) {
        if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            const std::string feature = FeatureOf(child->GetName().ToStdString());
            auto it = texts.choices.find(feature);
            // An unknown feature or an empty list gets the single item "No Setting", so selection
            // 0 always exists.
            if (it != texts.choices.end() && !it->second.empty()) {
                for (const std::string& t : it->second)
                    choice->Append(wxString::FromUTF8(t));
            } else {
                choice->Append("No Setting");
            }
            choice->SetSelection(0);
        }
        FillChoices(child, texts);
    }
}

void FillRadioPanels(wxWindow* root, const FeatureTexts& texts)
{
    for (wxWindow* child : root->GetChildren()) {
        const std::string name = child->GetName().ToStdString();
        // Only panels that have a sizer and no children yet are filled, so a panel already filled
        // is skipped on a later pass.
        if (name.find("_PNL_") != std::string::npos && child->GetSizer() && child->GetChildren().empty()) {
            auto it = texts.choices.find(FeatureOf(name));
            // An unknown feature gets two placeholder labels, while a known feature with no
            // choices gets no buttons.
            std::vector<std::string> labels = it == texts.choices.end() ? std::vector<std::string>{"One", "Two"}
                                                                        : it->second;
            wxSizer* sizer = child->GetSizer();
            const bool vertical = dynamic_cast<wxBoxSizer*>(sizer) &&
                                  static_cast<wxBoxSizer*>(sizer)->GetOrientation() == wxVERTICAL;
            for (size_t i = 0; i < labels.size(); ++i) {
                // The first button starts a new radio group, so each panel's buttons exclude only
                // one another.
                auto* button = new wxRadioButton(child, wxID_ANY, wxString::FromUTF8(labels[i]), wxDefaultPosition,
                                                 wxDefaultSize, i == 0 ? wxRB_GROUP : 0, wxDefaultValidator,
                                                 "radioButton");
                auto* one = new wxBoxSizer(wxHORIZONTAL);
                one->Add(button, 0, wxEXPAND);
                int flags = wxEXPAND;
                if (vertical && labels.size() > 1)
                    flags |= i == 0 ? wxBOTTOM : i + 1 == labels.size() ? wxTOP : wxTOP | wxBOTTOM;
                sizer->Add(one, 1, flags, vertical && labels.size() > 1 ? 1 : 0);
            }
            sizer->Layout();
        }
        FillRadioPanels(child, texts);
    }
}

