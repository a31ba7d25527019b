// The PJL header of a job: the printer's job settings as "@PJL SET" lines,
// one per setting, in the fixed order the printer expects. The filter writes
// them after its own line ESC "%-12345X@PJL" and before
// "@PJL ENTER LANGUAGE = POSTSCRIPT".
#pragma once

#include <string>

#include "record.h"

// The output language the header is made for. The header is the same for
// every value; the filter passes ePDLTypePostScript.
enum ePDLType : unsigned int {
    ePDLTypePostScript = 1,
};

// One line: "@PJL SET ", key, "=", value, CR LF; empty for an empty key.
// The value stands between double quotes when quote is true, or when it is
// not empty and holds any byte other than A-Z, a-z and 0-9.
//
// Neither key nor value can end the line or the quoted value: every control
// byte (0x00 to 0x1F, 0x7F) becomes a blank and every double quote an
// apostrophe; a value that is not valid UTF-8 (the header declares UTF-8)
// has each byte 0x80 and above replaced by "?". Valid UTF-8 text passes
// unchanged.
std::string PDPJLSetLine(const std::string& key, const std::string& value, bool quote);

// Every line of the header for record. jobName and userName (UTF-8, may be
// null: no JOBNAME or USERNAME line) come from the job's options. Passwords
// go out only as the cipher text of ZVEncrypt (pjl-encrypt.h). Never empty:
// the first line is always STRINGCODESET, the last LAYOUT.
std::string PDGetPJLCode(const PDCoreData& record, const char* jobName, const char* userName,
                         ePDLType type);
