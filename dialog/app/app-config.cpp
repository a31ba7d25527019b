#include "app-config.h"

#include <wx/fileconf.h>

#include "localization.h"

namespace {

// Made on first use; written and deleted when the toolkit ends, never at
// process exit (the toolkit's text conversions are gone by then).
wxFileConfig*& ConfigObject()
{
    static wxFileConfig* config = nullptr;
    return config;
}

}  // namespace

wxConfigBase* GetConfig()
{
    wxFileConfig*& config = ConfigObject();
    if (config == nullptr)
        config = new wxFileConfig("lumora PRO 480 Printer Driver x86", "Ostrel Vandrix", wxEmptyString, wxEmptyString,
                                  wxCONFIG_USE_LOCAL_FILE);
    return config;
}

void CloseConfig()
{
    wxFileConfig*& config = ConfigObject();
    delete config;
    config = nullptr;
}

wxString LocalizeText(ePDLLanguage language, unsigned long id)
{
    return wxString(LocalizePDLFeature(language, id));
}
