// A user's custom paper list of many papers, as the benchmarks write it:
// "Paper 0", "Paper 1", ... with the sizes in points that size(i) gives.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <utility>

// size(i) gives paper i's width and height in points.
inline void WriteCustomPaperPlist(std::ostream& out, long count,
                                  const std::function<std::pair<std::string, std::string>(long)>& size)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (long i = 0; i < count; ++i) {
        const std::string name = "Paper " + std::to_string(i);
        const auto [width, height] = size(i);
        out << "\t<key>" << name << "</key>\n\t<dict>\n"
            << "\t\t<key>bottom</key>\n\t\t<real>0</real>\n"
            << "\t\t<key>height</key>\n\t\t<real>" << height << "</real>\n"
            << "\t\t<key>id</key>\n\t\t<string>" << name << "</string>\n"
            << "\t\t<key>left</key>\n\t\t<real>0</real>\n"
            << "\t\t<key>name</key>\n\t\t<string>" << name << "</string>\n"
            << "\t\t<key>printer</key>\n\t\t<string></string>\n"
            << "\t\t<key>right</key>\n\t\t<real>0</real>\n"
            << "\t\t<key>top</key>\n\t\t<real>0</real>\n"
            << "\t\t<key>width</key>\n\t\t<real>" << width << "</real>\n"
            << "\t\t<key>fromengine</key>\n\t\t<false/>\n\t</dict>\n";
    }
    out << "</dict>\n</plist>\n";
}
