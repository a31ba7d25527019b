// Per-page entries of the PJL header: the text that one PERPAGESET line
// carries for a cover or a page-specific tray setting. An entry is thirteen
// fields joined by ",":
//   PRINT|BLANK, binding side, duplex ON|OFF, tray, media type, media weight,
//   media colour, prepunched ON|OFF, tab, staple, punch, END|CONT, pages
// where pages is "F" (front cover, blank sheet before the first page), "B"
// (back cover) or page ranges as "1-3,7", at most 20 characters.
#pragma once

#include <list>
#include <string>

#include "page-ranges.h"
#include "record.h"

// The longest page field of an entry, in characters.
constexpr unsigned long kPDPJLMaxPageText = 20;

// The tray number of an entry that names no tray of sPDLPPSSource; reads as
// "AUTO" without media.
constexpr unsigned long kPDPJLNoTray = 8;

// Word lookups. Numbers outside a table give its fallback word: tray "AUTO",
// media "NOSET", prepunched "OFF".
//   tray: the numbering of sPDLPPSSource (0 Auto .. 5 MBT, 6 PITray1, 7 PITray2)
//   media: the choice index of the tray's media type, weight or colour field
//   on/off: 1 gives "ON", any other value "OFF"
const char* PDPJLTrayName(unsigned long tray);
const char* PDPJLMediaTypeName(unsigned long index);
const char* PDPJLMediaWeightName(unsigned long index);
const char* PDPJLMediaColorName(unsigned long index);
const char* PDPJLOnOff(unsigned long value);

// One entry.
//   printType  sPDLPPSPrintType: 0 SameAsBody .. 5 Tab
//   binding    "LEFT", "RIGHT" or "TOP", the header's BINDING word
//   tray       see PDPJLTrayName; trays 0 to 5 also give their media words
//   tabType    0 Tab1, 1 Tab2 (only read for print type 5), other: no tab
//   staple     sPDLPPSStaple; 0 (and above 5) keeps the record's Staple
//   punch      sPDLPPSPunch; 0 (and above 5) keeps the record's Punch
//   finish     1: the staple set ends with these pages
//   pageText   the pages field, NUL-terminated
// Empty when binding is null or empty, or pageText is null or longer than
// 20 characters: such an entry cannot be sent.
std::string PDPJLPerPageEntry(unsigned long printType, const char* binding, unsigned long tray,
                              unsigned long tabType, unsigned long staple, unsigned long punch,
                              unsigned long finish, const char* pageText,
                              const PDCoreData& record);

// The entries of one page-specific setting, in entries (emptied first):
// print type 2 gives one entry for "F" whatever the pages; otherwise no
// pages give none, pages whose text fits 20 characters give one entry, and
// longer page lists are cut into groups that fit, highest pages first, each
// group listing its ranges from the highest down. Empty entries are not
// added.
void PDPJLPerPageEntries(unsigned long printType, const char* binding, unsigned long tray,
                         unsigned long tabType, unsigned long staple, unsigned long punch,
                         unsigned long finish, const std::list<PDPageRange>& pages,
                         const PDCoreData& record, std::list<std::string>& entries);
