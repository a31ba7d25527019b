// pde-host: plays the system print dialog for the print dialog extension.
//
//   pde-host [options]
//     --bundle DIR        the extension bundle (.../dialogext.plugin)
//     --ppd FILE          the printer's PPD file
//     --system-version N  what the system reports (default 0x1050)
//     --landscape         a landscape page format (default portrait)
//     --paper NAME        the page format's PPD paper name (default A4)
//     --ppd-pairs         print only the job options of the ticket, PPD
//                         pairs first, as one options argument
//     --job-options       the same without the PPD pairs
//
// It loads the extension, runs Prologue, Initialize and Open, clicks
// Settings (the settings dialog library decides what the user chooses),
// activates its window, syncs the panel into the ticket, asks for the
// summary, closes and terminates the panel. Without --ppd-pairs or
// --job-options it prints each step's result, the panel's controls, the
// summary lines and the ticket's entries. Exit status 0 when every step
// gave 0, 1 when one failed, 2 for bad arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "print-dialog-host.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: pde-host [--bundle DIR] [--ppd FILE] [--system-version N] [--landscape] "
                 "[--paper NAME] [--ppd-pairs | --job-options]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string bundle = LUMORA_PDE_DEFAULT_BUNDLE;
    PrintDialogHostSettings settings;
    settings.ppdPath = LUMORA_PDE_DEFAULT_PPD;
    enum { kReport, kPPDPairs, kJobOptions } output = kReport;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--bundle" && hasValue) {
            bundle = argv[++i];
        } else if (argument == "--ppd" && hasValue) {
            settings.ppdPath = argv[++i];
        } else if (argument == "--system-version" && hasValue) {
            settings.systemVersion = static_cast<SInt32>(std::strtol(argv[++i], nullptr, 0));
        } else if (argument == "--landscape") {
            settings.orientation = 2;
        } else if (argument == "--paper" && hasValue) {
            settings.paperName = argv[++i];
        } else if (argument == "--ppd-pairs") {
            output = kPPDPairs;
        } else if (argument == "--job-options") {
            output = kJobOptions;
        } else {
            return Usage();
        }
    }

    PrintDialogHost host(settings);
    std::string error;
    if (!host.Load(bundle, error)) {
        std::fprintf(stderr, "pde-host: %s\n", error.c_str());
        return 1;
    }
    const bool report = output == kReport;
    bool failed = false;
    auto step = [&](const char* name, OSStatus status) {
        if (report)
            std::printf("%-16s %d\n", name, static_cast<int>(status));
        else if (status != noErr)
            std::fprintf(stderr, "pde-host: %s gave %d\n", name, static_cast<int>(status));
        failed = failed || status != noErr;
        return status == noErr;
    };

    std::vector<std::pair<std::string, std::string>> summary;
    if (step("Prologue", host.Prologue()) && step("Initialize", host.Initialize())) {
        step("Open", host.Open());
        step("Settings", host.ClickSettings());
        // The window handler lives only while the settings dialog runs.
        const OSStatus activation = host.ActivateWindow();
        if (report)
            std::printf("%-16s %d\n", "Activate", static_cast<int>(activation));
        step("Sync", host.Sync(false));
        step("GetSummaryText", host.GetSummary(summary));
        if (report) {
            std::printf("\n== panel\n%s", host.PanelState().c_str());
            std::printf("\n== summary\n");
            for (const auto& line : summary)
                std::printf("%s: %s\n", line.first.c_str(), line.second.c_str());
            std::printf("\n== ticket\n%s", host.TicketEntries().c_str());
        }
        step("Close", host.Close());
    }
    if (host.Context() != nullptr)
        step("Terminate", host.Terminate());
    if (failed)
        return 1;
    if (!report)
        std::printf("%s\n", FormatJobOptions(host.TicketJobOptions(output == kPPDPairs)).c_str());
    return 0;
}
