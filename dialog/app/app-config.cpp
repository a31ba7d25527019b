/*
 * Converts the text that LocalizePDLFeature gives for the language and id into a wxString.
 */
#include "app-config.h"

#include "localization.h"

wxString LocalizeText(ePDLLanguage language, unsigned long id)
{
    return wxString(LocalizePDLFeature(language, id));
}
