// The PostScript job code: what the filter inserts into a job's setup
// section, at every page and in the trailer. The code keeps the settings in
// the feature dictionary "ZURIDevoveri" in userdict and calls the printer's
// own procedures from it, each only when the printer has defined it; the
// tab-paper procedure set lives in the dictionary "TarvoTABdict".
//
// Every generated block is plain ASCII with CR LF line ends and complete in
// itself: it creates the feature dictionary before its first entry or call,
// whatever the printer kept from earlier blocks. Values are written as they
// are given, so callers pass ready PostScript tokens; the only record texts
// that reach PostScript are the tab texts, as hexadecimal strings. Every
// generator reads the record only and keeps no state between calls.
#pragma once

#include <string>

#include "record.h"
#include "tray.h"

// ---------------------------------------------------------------- line builders

// The name of the feature dictionary.
extern const char kPDPSFeatureDictionary[];  // "ZURIDevoveri"

// Each block owns one creation flag, false at its start. The first builder
// that writes a line sets it and puts the dictionary creation line in front
// of that line.

// The creation line ("\r\nuserdict /ZURIDevoveri known not { ... } if\r\n",
// starting on a fresh line) when created is false, then created becomes
// true; empty when it is already true.
std::string PDPSUserdictCreate(bool& created);

// The entry line "ZURIDevoveri /key value put\r\n", with the creation line in
// front when needed. Empty, created untouched, for an empty key or value.
std::string PDPSUserdictPut(bool& created, const std::string& key, const std::string& value);

// The guarded call of the dictionary's procedure (with nothing pushed, only
// when the dictionary holds it), with the creation line in front when
// needed. Empty, created untouched, for an empty name.
std::string PDPSUserdictCall(bool& created, const std::string& procedure);

// The two page geometry entries: "HiResPageSize" (the portrait size of the
// page in micrometres, "[w h]"; a length at or beyond the largest custom
// paper is followed by "pop" and the engine's imageable length, which
// PostScript keeps in its place) and "PageOrient" ("(Land)" or "(Port)").
std::string PDPSPageGeometry(bool& created, const PDCoreData& record);

// ---------------------------------------------------------------- setup section

// The code written right after the job's "%%BeginSetup" line: driver
// version, page geometry, gutter, creep, zoom, screening, the sheet sides of
// a two-up reverse layout, orientation, custom output size, image shift mode
// and the media of every tray. Never empty.
std::string PDGetBeginSetupCode(const PDCoreData& record);

// The runs of pages of a two-up reverse layout and whether each is printed on
// both sides: the body's duplex setting, cut at every chapter start, with the
// sides the page-specific trays ask for. first is a run's first page, flag
// 1 for two-sided; marker 1 for runs of the body, 0 for page-specific ones.
// Never empty.
PDEngineTrayRuns PDGetSheetSideRuns(const PDCoreData& record);

// The "PPSArray" value of those runs: "[ " then "[ first side ]" per run
// (side 1 for two-sided, 0 for one-sided), then " ]".
std::string PDPSSheetSideArray(const PDCoreData& record);

// The code written in front of the job's "%%EndSetup" line (after the PPD
// feature code): the page-trailer marker in hexadecimal under "Tarvo_V11",
// the call of "Tarvo_NupP0" and the tab-paper procedure set. Never empty.
std::string PDGetEndSetupCode(const PDCoreData& record);

// The tab-paper procedure set: the geometry and fonts of both tab papers and
// one value per page-specific tab (page, insert flag, tab number, tab paper,
// text lines in hexadecimal) in "TarvoTABdict". Empty when the tab image
// shift is on or the job has no page-specific tab.
std::string PDGetTabProcSetCode(const PDCoreData& record);

// ---------------------------------------------------------------- pages and trailer

// The line that ends every page's code ("%%TARVOPAGETRAILER%%"); a comment
// for PostScript.
extern const char kPDPSPageTrailerMarker[];

// Written in front of the first "%%EndComment" line: always empty.
std::string PDGetCommentsCode(const PDCoreData& record);

// Written after every "%%Page:" line: the tab procedure of "TarvoTABdict",
// the call of "Tarvo_P4", the page geometry and the call of "Tarvo_P8_MAC".
// The page is not read.
std::string PDGetBeginPageSetupCode(const PDCoreData& record, unsigned long page);

// Written when a page is closed: a fresh line, the call of "Tarvo_NupP3" and
// the marker line. The same for every page and record.
std::string PDGetPageTrailerCode(const PDCoreData& record, unsigned long page);

// Written after every "%%Trailer" line: the tab procedure of "TarvoTABdict"
// and the call of "Tarvo_P6". The same for every record and page count.
std::string PDGetTrailerCode(const PDCoreData& record, unsigned long pages);
