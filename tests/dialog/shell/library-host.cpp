// Loads the settings dialog library the way the print dialog extension does
// (dlopen, the six entry points by name) from a program that is no toolkit
// program, and drives its start-up and shut-down:
//
//   library-host LIBRARY headless   no display: the toolkit cannot start and
//                                   every entry point fails cleanly
//   library-host LIBRARY display    start twice, read the configuration,
//                                   raise, refuse a missing session, end,
//                                   start again, unload and load again
//   library-host LIBRARY summary    the summary before the start (system
//                                   language, here Japanese), while the
//                                   application runs with German and inches
//                                   in its configuration, and after the end
//   library-host LIBRARY printer NAME  opens the dialog for the printer NAME
//                                   at 127.0.0.1 (its installed options come
//                                   from the printer, none are stored yet),
//                                   then reads them back with ReadConfig
//
// Exit status 0 when every check held; each failed check is printed.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "CFString.h"
#include "library-exports.h"
#include "record-defaults.h"

namespace {

int failures = 0;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

struct Library {
    void* handle = nullptr;
    InitializeWXFunction initialize = nullptr;
    UninitializeWXFunction uninitialize = nullptr;
    RaiseWXFunction raise = nullptr;
    ShowFromExternFunction show = nullptr;
    ReadConfigFunction readConfig = nullptr;
    PDConvertToSummaryFunction summary = nullptr;

    bool Load(const char* path)
    {
        handle = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
        if (handle == nullptr) {
            std::printf("dlopen: %s\n", dlerror());
            return false;
        }
        initialize = reinterpret_cast<InitializeWXFunction>(dlsym(handle, "InitializeWX"));
        uninitialize = reinterpret_cast<UninitializeWXFunction>(dlsym(handle, "UninitializeWX"));
        raise = reinterpret_cast<RaiseWXFunction>(dlsym(handle, "RaiseWX"));
        show = reinterpret_cast<ShowFromExternFunction>(dlsym(handle, "ShowFromExtern"));
        readConfig = reinterpret_cast<ReadConfigFunction>(dlsym(handle, "ReadConfig"));
        summary = reinterpret_cast<PDConvertToSummaryFunction>(dlsym(handle, "PDConvertToSummary"));
        return initialize && uninitialize && raise && show && readConfig && summary;
    }
    void Unload()
    {
        dlclose(handle);
        handle = nullptr;
    }
};

void Headless(Library& library)
{
    PDCoreData record;
    std::memset(PDBytes(record), 0x5A, kPDCoreDataSize);
    PDInstallableOptions options{};
    PMPrintSession session = nullptr;
    Check(!library.initialize(), "InitializeWX fails without a display");
    Check(!library.show(&record, nullptr, &options, nullptr, "192.0.2.1", &session),
          "ShowFromExtern fails without the application");
    Check(PDBytes(record)[100] == 0x5A, "ShowFromExtern leaves the record alone");
    Check(!library.raise(), "RaiseWX fails without the application");
    Check(!library.readConfig(&options), "ReadConfig fails without the application");
    Check(library.uninitialize(), "UninitializeWX without an application is success");
}

void WithDisplay(Library& library, const char* path)
{
    Check(library.initialize(), "InitializeWX");
    Check(library.initialize(), "InitializeWX again");
    PDInstallableOptions options{};
    Check(library.readConfig(&options), "ReadConfig");
    Check(options.valid == 1, "ReadConfig marks the options valid");
    Check(!library.readConfig(nullptr), "ReadConfig refuses a null record");
    Check(library.raise(), "RaiseWX before the dialog exists");
    Check(!library.show(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), "ShowFromExtern refuses a null session");
    std::vector<std::pair<std::string, std::string>> lines;
    library.summary(nullptr, &lines);
    library.summary(nullptr, nullptr);
    Check(library.uninitialize(), "UninitializeWX");
    Check(!library.raise(), "RaiseWX after UninitializeWX");
    Check(library.initialize(), "InitializeWX after UninitializeWX");
    Check(library.uninitialize(), "UninitializeWX again");

    // The library stays mapped after dlclose, so loading it again finds the
    // toolkit as it left it.
    library.Unload();
    Check(library.Load(path), "load again after dlclose");
    Check(library.initialize(), "InitializeWX after loading again");
    Check(library.uninitialize(), "UninitializeWX after loading again");
}

typedef std::vector<std::pair<std::string, std::string>> SummaryLines;

SummaryLines Summary(Library& library, const PDCoreData& record)
{
    SummaryLines lines = {{"left", "over"}};
    library.summary(&record, &lines);
    return lines;
}

// The value of the first line with this caption, "<none>" without one.
std::string ValueOf(const SummaryLines& lines, const std::string& caption)
{
    for (const auto& line : lines)
        if (line.first == caption)
            return line.second;
    return "<none>";
}

void SummaryBeforeAndAfterStart(Library& library)
{
    PDCoreData record;
    PDGetCoreDefaults(record);
    record.PageSize.value = ePDLPageSize_Custom;
    std::strcpy(record.PageSizeName.data, "Poster");
    record.CustomPageSizeWidth.Set(210000);
    record.CustomPageSizeHeight.Set(297000);

    SummaryLines lines = Summary(library, record);
    Check(lines.size() == 47, "the summary before the start has 47 lines");
    Check(ValueOf(lines, "原稿サイズ") == "Poster (21.0x29.7 cm)", "before the start: Japanese, centimetres");

    // The application's own settings: German, inches.
    const char* home = std::getenv("HOME");
    std::ofstream(std::string(home != nullptr ? home : ".") + "/.lumora PRO 480 Printer Driver x86")
        << "Language=2\nMetric=1\n";
    Check(library.initialize(), "InitializeWX");
    lines = Summary(library, record);
    Check(lines.size() == 47, "the summary of the running application has 47 lines");
    // The numbers in the locale the application set for its language.
    char inches[32];
    std::snprintf(inches, sizeof inches, "%.2fx%.2f", 210000 / 25400.0, 297000 / 25400.0);
    Check(ValueOf(lines, "Originalformat") == std::string("Poster (") + inches + " Zoll)",
          "while running: German, inches");
    Check(library.uninitialize(), "UninitializeWX");

    lines = Summary(library, record);
    Check(ValueOf(lines, "原稿サイズ") == "Poster (21.0x29.7 cm)", "after the end: Japanese, centimetres again");
}

// The dialog runs until someone closes it (host-road.sh clicks OK).
void OpenForPrinter(Library& library, const char* name)
{
    Check(library.initialize(), "InitializeWX");
    PMPrintSession session = nullptr;
    PMCreateSession(&session);
    CFStringRef printerName = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
    PMPrinter printer = PMPrinterCreate(CFSTR("lumora"), printerName, nullptr);
    PMSessionSetCurrentPMPrinter(session, printer);
    library.show(nullptr, nullptr, nullptr, nullptr, "127.0.0.1", &session);
    PDInstallableOptions options{};
    Check(library.readConfig(&options), "ReadConfig");
    Check(options.valid == 1 && options.finisher == 1, "the installed options hold the printer's finisher");
    Check(library.uninitialize(), "UninitializeWX");
    PMRelease(printer);
    PMRelease(session);
    CFRelease(printerName);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 4 && std::string(argv[2]) == "printer")) {
        std::fprintf(stderr, "usage: library-host LIBRARY headless|display|summary|printer NAME\n");
        return 2;
    }
    Library library;
    if (!library.Load(argv[1])) {
        std::printf("FAILED: the library or one of its entry points is missing\n");
        return 1;
    }
    if (std::string(argv[2]) == "headless")
        Headless(library);
    else if (std::string(argv[2]) == "summary")
        SummaryBeforeAndAfterStart(library);
    else if (std::string(argv[2]) == "printer")
        OpenForPrinter(library, argv[3]);
    else
        WithDisplay(library, argv[1]);
    std::printf("%d failed checks\n", failures);
    return failures == 0 ? 0 : 1;
}
