// pde-host: plays the system print dialog for the print dialog extension.
//
//   pde-host [options]
//     --bundle DIR        the extension bundle (.../dialogext.plugin; by
//                         default the one beside the program when there is
//                         one, as installed, else the build's)
//     --ppd FILE          the printer's PPD file
//     --system-version N  what the system reports (default 0x1050)
//     --landscape         a landscape page format (default portrait)
//     --paper NAME        the page format's PPD paper name (default A4)
//     --printer NAME      the printer's name (default "lumora PRO 480")
//     --no-settings       leave the Settings button alone: no dialog opens,
//                         and Open may fail for want of a display
//     --set FEATURE=VALUE the print settings ticket comes with a record of
//                         the defaults and this feature set (repeatable),
//                         as a saved ticket would
//     --sample            ... with the sample job's settings (a booklet,
//                         saddle-stitched, from Tray 2)
//     --ppd-pairs         print only the job options of the ticket, PPD
//                         pairs first, as one options argument
//     --job-options       the same without the PPD pairs
//     --job-options-file FILE  also write the job options (no PPD pairs)
//                         into FILE, whatever is printed
//     --ppd-pairs-file FILE    also write the job options with the PPD
//                         pairs first into FILE, whatever is printed: what a
//                         print queue hands each filter of its chain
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
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "print-dialog-host.h"
#include "sample-record.h"

namespace {

// The bundle beside the program (the installed layout), else the build's.
std::string DefaultBundle() {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string path(self, static_cast<size_t>(length));
        path = path.substr(0, path.rfind('/') + 1) + "dialogext.plugin";
        struct stat info;
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return path;
    }
    return LUMORA_PDE_DEFAULT_BUNDLE;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: pde-host [--bundle DIR] [--ppd FILE] [--system-version N] [--landscape] "
                 "[--paper NAME] [--printer NAME] [--no-settings] [--set FEATURE=VALUE]... [--sample] "
                 "[--ppd-pairs | --job-options] [--job-options-file FILE] [--ppd-pairs-file FILE]\n");
    return 2;
}

// Writes the job options as one line into the file; false (and says so)
// when it cannot.
bool WriteJobOptionsFile(const std::string& path, const JobOptionList& options) {
    FILE* file = std::fopen(path.c_str(), "w");
    const std::string line = FormatJobOptions(options) + "\n";
    bool written = file != nullptr && std::fputs(line.c_str(), file) >= 0;
    written = file != nullptr && std::fclose(file) == 0 && written;
    if (!written)
        std::fprintf(stderr, "pde-host: cannot write %s\n", path.c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    std::string bundle = DefaultBundle();
    PrintDialogHostSettings settings;
    settings.ppdPath = LUMORA_PDE_DEFAULT_PPD;
    enum { kReport, kPPDPairs, kJobOptions } output = kReport;
    bool clickSettings = true;
    std::string optionsFile;
    std::string pairsFile;
    std::vector<std::string> presets;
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
        } else if (argument == "--printer" && hasValue) {
            settings.printerName = argv[++i];
        } else if (argument == "--job-options-file" && hasValue) {
            optionsFile = argv[++i];
        } else if (argument == "--ppd-pairs-file" && hasValue) {
            pairsFile = argv[++i];
        } else if (argument == "--set" && hasValue) {
            presets.push_back(argv[++i]);
        } else if (argument == "--sample") {
            presets.insert(presets.end(), kSampleJobSettings.begin(), kSampleJobSettings.end());
        } else if (argument == "--no-settings") {
            clickSettings = false;
        } else if (argument == "--ppd-pairs") {
            output = kPPDPairs;
        } else if (argument == "--job-options") {
            output = kJobOptions;
        } else {
            return Usage();
        }
    }

    PrintDialogHost host(settings);
    if (!presets.empty()) {
        auto record = std::make_unique<PDCoreData>();
        std::string error;
        if (!MakeSampleRecord(presets, *record, error)) {
            std::fprintf(stderr, "pde-host: %s\n", error.c_str());
            return 2;
        }
        host.PresetRecord(*record);
    }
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
        // A ticket that comes with settings is read into the panel first,
        // as the print dialog does with a saved ticket.
        if (!presets.empty())
            step("Sync (read)", host.Sync(true));
        if (clickSettings) {
            step("Open", host.Open());
        } else {
            // Without a display the settings dialog's toolkit cannot start and
            // Open says so; the session goes on without the dialog.
            const OSStatus opened = host.Open();
            if (report)
                std::printf("%-16s %d\n", "Open", static_cast<int>(opened));
        }
        if (clickSettings) {
            step("Settings", host.ClickSettings());
            // The window handler lives only while the settings dialog runs.
            const OSStatus activation = host.ActivateWindow();
            if (report)
                std::printf("%-16s %d\n", "Activate", static_cast<int>(activation));
        }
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
    if (!optionsFile.empty() && !WriteJobOptionsFile(optionsFile, host.TicketJobOptions(false)))
        return 1;
    if (!pairsFile.empty() && !WriteJobOptionsFile(pairsFile, host.TicketJobOptions(true)))
        return 1;
    if (!report)
        std::printf("%s\n", FormatJobOptions(host.TicketJobOptions(output == kPPDPairs)).c_str());
    return 0;
}
