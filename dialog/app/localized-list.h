// What a list control offers the application so that its column captions and
// its new-row text follow the dialog language.
#pragma once

#include <wx/string.h>

class LocalizedList {
public:
    virtual ~LocalizedList() = default;
    virtual int GetLocalizedColumnCount() const = 0;
    virtual void SetLocalizedColumnCaption(int column, const wxString& text) = 0;
    // Sizes every column to its content.
    virtual void FitColumnsToContent() = 0;
    virtual void SetLocalizedNewRowText(const wxString& text) = 0;
};
