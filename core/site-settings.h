// Site settings: values that belong to the site, not to the program (the
// default job passwords, the printer's shared secret). They live in one
// configuration file, readable by the driver only, whose path the
// environment variable LUMORA_SITE_SETTINGS can override.
//
// Format: one "key = value" per line; blanks around key and value are
// ignored; lines starting with '#' and blank lines are skipped.
#pragma once

#include <string>

// The environment variable that names the settings file.
extern const char* const kPDSiteSettingsVariable;  // "LUMORA_SITE_SETTINGS"
// The file used when the variable is not set.
extern const char* const kPDSiteSettingsDefaultPath;  // "/etc/lumora-pro-480/site.conf"

// The path of the settings file in force.
std::string PDSiteSettingsPath();

// The value of key, read from the settings file; empty when the file is
// missing, unsafe (not a regular file, owned by another user than the
// administrator or the one the program runs as, writable by group or
// others, or larger than 64 KB) or has no such key. The file is opened once
// and never waited for.
std::string PDSiteSetting(const char* key);

// As PDSiteSetting, but tells whether the key was found.
bool PDSiteSettingLookup(const char* key, std::string& value);
