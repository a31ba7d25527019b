// The user's custom paper list, shared with the system print dialog: adding
// a paper, and mirroring the papers the printer has registered; and the
// papers of the print session's printer.
#pragma once

#include <wx/string.h>

#include <list>
#include <string>

#include "CFDictionary.h"
#include "CFURL.h"
#include "PMSession.h"
#include "platform-paper.h"

// The template a user without a custom paper list starts from: the file
// "com.apple.print.custompapers.plist" beside the dialog library (in the
// plug-in's Resources folder). Null when the library's folder is unknown.
CFURLRef CreateCustomPapersTemplatePath();

// Reads the list at url into a new mutable dictionary (the caller releases
// it); when no file is there, the template instead, without its entry
// "Untitled". False when a file is there but cannot be read or holds no
// dictionary (it is never to be replaced then), and when there is none and
// the template cannot be read or holds no dictionary.
bool ReadCustomPaperDict(CFURLRef url, CFMutableDictionaryRef* dictionary);
bool ReadCustomPaperDict(CFURLRef url, CFURLRef templateUrl, CFMutableDictionaryRef* dictionary);

// The name as the list stores it: without the characters its XML cannot
// carry and the control characters (see XmlTextCharacters); empty when
// nothing that shows would be left (see IsInvisibleText).
std::string StorableCustomPaperName(const std::string& name);

// Adds the paper under its name (a paper of that name stays as it is) and
// writes the list; false when it cannot be read or written, and when the
// name has nothing to store (see StorableCustomPaperName). lockError, when
// given, is set to why the list's lock was not had (see PDFileLock::Error:
// EWOULDBLOCK when another program held it past the wait), else to 0.
bool AddCustomPaper(const PDPageSizeData& paper, bool fromEngine, int* lockError = nullptr);

// Replaces the printer's papers in the user's list by papers: removes the
// papers whose "paperid" is one of this printer's ("<printer>_CP_<n>"), adds
// each of papers with such an id (a paper of the same name stays), and
// writes the list, or deletes the file when the list is now empty. Papers of
// other printers are never touched, and a list that cannot be read is left
// as it is. False when the papers could not be stored: the list could not
// be had (held by another program past the wait, unreadable, no property
// list), written or deleted.
bool SyncEnginePapers(const std::list<PDPageSizeData>& papers, const wxString& printerName);

// Empties list and appends the papers of the session's current printer in
// the order of its paper list (its PPD's page sizes): a paper whose name is
// the PPD choice of a page size takes that page size and the size's text in
// the language of the printer's PPD as its name; any other paper, and one
// without a size, is left out, so that every paper offered has a name and
// a size. Sizes in micrometres, rounded from points. With addCustomPapers
// the user's custom papers that have a name and a size follow, also when
// the printer's list cannot be read. True when the printer, its paper list
// and every paper's size could be read.
bool ReadSessionPaperList(PMPrintSession session, std::list<PDPageSizeData>& list, bool addCustomPapers);
