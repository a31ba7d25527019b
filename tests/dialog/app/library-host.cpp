// Loads the settings dialog library the way the print dialog extension does
// (dlopen, the six entry points by name) from a program that is no toolkit
// program, and drives its start-up and shut-down:
//
//   library-host LIBRARY headless   no display: the toolkit cannot start and
//                                   every entry point fails cleanly
//   library-host LIBRARY display    start twice, read the configuration,
//                                   raise, refuse a missing session, end,
//                                   start again, unload and load again
//
// Exit status 0 when every check held; each failed check is printed.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "library-exports.h"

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: library-host LIBRARY headless|display\n");
        return 2;
    }
    Library library;
    if (!library.Load(argv[1])) {
        std::printf("FAILED: the library or one of its entry points is missing\n");
        return 1;
    }
    if (std::string(argv[2]) == "headless")
        Headless(library);
    else
        WithDisplay(library, argv[1]);
    std::printf("%d failed checks\n", failures);
    return failures == 0 ? 0 : 1;
}
