// The custom papers file as another program reads it: Python's plistlib, an
// XML reader that refuses what XML 1.0 does not allow (U+FFFE, U+FFFF, lone
// surrogates, control characters) as the other readers of the file do.
#pragma once

#include <cstdio>
#include <string>

namespace lumora_test {

// What the reader says of the property list file at path: empty when it
// reads it as a property list, else its complaint.
inline std::string PlistReaderComplaint(const std::string& path) {
    const std::string command =
        "python3 -c 'import plistlib, sys; plistlib.load(open(sys.argv[1], \"rb\"))' '" + path + "' 2>&1";
    FILE* reader = ::popen(command.c_str(), "r");
    if (reader == nullptr) {
        return "python3 cannot be started";
    }
    std::string said;
    char buffer[256];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, reader)) > 0;) {
        said.append(buffer, got);
    }
    const int status = ::pclose(reader);
    return status == 0 ? std::string() : said.empty() ? "exit status " + std::to_string(status) : said;
}

}  // namespace lumora_test
