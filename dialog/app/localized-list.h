// What a list control offers the application so that its column captions and
// its new-row text follow the dialog language.
#pragma once

#include <wx/string.h>

class LocalizedList {
public:
    virtual ~LocalizedList() = default;
    // Appends a column captioned text (alignment 0 left, 1 centred, 2
    // right), as wide as its caption; returns its index.
    virtual int AppendLocalizedColumn(const wxString& text, unsigned alignment) = 0;
    virtual int GetLocalizedColumnCount() const = 0;
    virtual void SetLocalizedColumnCaption(int column, const wxString& text) = 0;
    // Sizes every column to its content.
    virtual void FitColumnsToContent() = 0;
    // The trailing new-row line: its mode (2 shows it) and text.
    virtual void SetLocalizedNewRowMode(unsigned mode, const wxString& text) = 0;
    virtual void SetLocalizedNewRowText(const wxString& text) = 0;
};
