// The application object of the settings dialog library: the working settings
// record that the dialog edits, the print dialog's paper, the printer and its
// installed options, the application-level settings, and the registries of
// the feature-change dispatch. Exactly one exists while the toolkit runs
// (between InitializeWX and UninitializeWX); wxGetApp() reaches it.
#pragma once

#include <wx/app.h>
#include <wx/string.h>

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "availability-rules.h"
#include "constraint-engine.h"
#include "feature-dispatch.h"
#include "installable-options.h"
#include "library-exports.h"
#include "main-window.h"
#include "platform-paper.h"
#include "record.h"

class wxWindowDestroyEvent;

// A printer's catalogued paper as the printer reports it (147 bytes).
struct PaperCatalogEntry {
    unsigned char bytes[147];
};
// One of the printer's tone curves: a NUL-terminated UTF-8 name (512 bytes).
struct ToneCurveEntry {
    char name[512];
};

class PrinterDriverApp : public wxApp {
public:
    // The application-level settings are fields like those of the record:
    // controls bind to their addresses and their changes are dispatched.
    struct tCDLanguage : CDTrait {
        unsigned char value = 0;
    };
    struct tCDMeasureUnit : CDTrait {
        unsigned char value = 0;
    };
    struct tCDWeightUnit : CDTrait {
        unsigned char value = 0;
    };
    struct tCDKeyChain : CDTrait {
        unsigned char value = 0;
    };

    PrinterDriverApp();
    ~PrinterDriverApp() override;

    bool OnInit() override;
    // The maker of the main dialog that OnRun builds at its first run; the
    // library's start-up sets it before the toolkit starts.
    static void SetMainWindowMaker(MainWindowMaker maker);
    // Runs the main dialog modally: 1 when it ended with OK, else 0 (also
    // when no maker was set).
    int OnRun() override;
    int OnExit() override;
    void CleanUp() override;
    // Failed toolkit checks go to standard error, never to a modal box.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override;
    void OnUnhandledException() override {}

    // ------------------------------------------------------------ data
    PDCoreData& GetCoreData() { return coreData_; }
    const PDCoreData& GetCoreData() const { return coreData_; }
    PDPlatformData& GetPlatformData() { return platformData_; }
    PDInstallableOptions& GetInstallableOptions() { return options_; }
    const PDInstallableOptions& GetInstallableOptions() const { return options_; }

    const wxString& GetPrinterName() const { return printerName_; }
    const wxString& GetPrinterAddress() const { return printerAddress_; }
    PMPrintSession GetPrintSession() const { return session_; }
    WindowRef GetParentWindow() const { return parentWindow_; }
    MainWindow* GetMainDialog() const { return mainDialog_; }

    unsigned GetLanguage() const { return language_.value; }
    unsigned GetMeasureUnit() const { return measureUnit_.value; }
    unsigned GetWeightUnit() const { return weightUnit_.value; }
    bool GetKeyChain() const { return keyChain_.value != 0; }
    // Whether the job passwords may be looked up in or kept in the keychain:
    // its use switched on and enhanced security off (which keeps passwords
    // out of the dialog's reach).
    bool MayUseKeychain() const { return keyChain_.value == 1 && coreData_.EnhancedSecurity.value == 0; }
    const tCDLanguage& LanguageField() const { return language_; }
    const tCDMeasureUnit& MeasureUnitField() const { return measureUnit_; }
    const tCDWeightUnit& WeightUnitField() const { return weightUnit_; }
    const tCDKeyChain& KeyChainField() const { return keyChain_; }

    // The text of id in the dialog's language.
    wxString GetLocalizedString(unsigned id) const;

    // ------------------------------------------------------------ set-up by the exports
    // Stores name, address and extra text, re-reads the installed options for
    // the printer, resets the features they rule out and dispatches. When
    // none are stored yet the printer is not asked here (the dialog is not
    // on the screen yet): the options stay as they were until
    // AskInstalledOptions.
    void SetPrinter(const wxString& name, const wxString* address, const wxString* extra);
    // True when the printer set last brought no stored installed options:
    // the dialog asks the printer for them once it is shown, in a wait.
    bool InstalledOptionsNeedAsking() const { return installedOptionsUnasked_; }
    // Reads the installed options, asking the printer when none are stored
    // (the result is stored also without an answer, so that they are asked
    // once), resets the features they rule out and dispatches the options
    // and the features.
    void AskInstalledOptions();
    void SetPlatformData(const PDPlatformData* data);
    // Copies the record in, verifies it, resets what the installed options
    // rule out; with notify, dispatches every field with the top window frozen.
    void SetCoreData(const PDCoreData* data, bool notify);
    // Empties the paper list and dispatches PageSize and TargetPaperSize.
    void ReloadPaperList();
    // The application keeps a reference to the session: the paper list is
    // read from it when first asked for, also after the dialog has ended.
    void SetPrintSession(PMPrintSession session);
    void SetParentWindow(WindowRef parent) { parentWindow_ = parent; }
    // Raises the main dialog when it exists.
    void RaiseDialog();

    // ------------------------------------------------------------ dispatch
    // Notifies the listeners of a list of changed fields: availability
    // (shown, enabled), value changes, availability (disabled, hidden), then
    // every group listener.
    void DispatchFeatureChanges(const ConstrainedDataList& changed);
    void AddFieldListener(const CDTrait* field, const FeatureCallback& callback);
    void AddGroupListener(const FeatureFieldList& fields, const FeatureCallback& callback);
    void AddGroupListener(const CDTrait* field, const FeatureCallback& callback);
    const std::list<FeatureListener>& FieldListeners() const { return fieldListeners_; }
    const std::list<FeatureListener>& GroupListeners() const { return groupListeners_; }

    // ------------------------------------------------------------ localized texts
    void AddLocalizedItem(const LocalizedItem& item);
    // Sets the window's label to text id (when it differs) and keeps it
    // following the language; returns the window.
    wxWindow* SetLocalizedLabel(wxWindow* window, unsigned textId);
    // Registers a text callback; returns the text, and calls the callback
    // with it when callNow.
    wxString AddLocalizedCallback(const LocalizedTextCallback& callback, bool callNow, unsigned textId);
    // Appends a column captioned with text id to the list (a LocalizedList)
    // and keeps the caption in the dialog language; the column's index, -1
    // for no list.
    int AddLocalizedListColumn(wxWindow* list, unsigned textId, unsigned alignment);
    // Sets the list's new-row line (mode 2 shows it) with text id and keeps
    // the text in the dialog language.
    void SetLocalizedListTitle(wxWindow* list, unsigned textId, unsigned mode);
    const std::list<LocalizedItem>& LocalizedItems() const { return localizedItems_; }
    // Applies the texts of every registered item in the current language,
    // updates the unit controls and dispatches the language field.
    void ReapplyLocalizedItems();

    // ------------------------------------------------------------ unit controls
    void AddUnitControl(wxWindow* window, bool showingMetric, unsigned scale, unsigned metricCaptionId,
                        int metricMin, int metricMax, int metricStep, unsigned inchCaptionId, int inchMin,
                        int inchMax, int inchStep);
    // One entry (or all when null) to the application's measuring unit.
    void UpdateUnitControls(const UnitControlEntry* only);
    const std::list<UnitControlEntry>& UnitControls() const { return unitControls_; }

    // ------------------------------------------------------------ settings
    // Stores the value and brings the C locale to the language (the setters
    // that write the configuration are the application settings' own).
    void SetLanguageValue(unsigned language);
    void SetMeasureUnitValue(unsigned char unit);

    // The printer's paper list (filled on first use).
    std::list<PDPageSizeData>& PaperList() { return paperList_; }

    // ============================================================ services
    // (installable-options, app-installed-options, app-settings and
    // global-settings sources)

    // ------------------------------------------------------------ installed options
    // The user's or the printer's change of one option byte (T one of
    // tCDFinisher ... tCDPostInserter): fitted to an allowed combination,
    // marked valid, every feature re-applied, stored and dispatched.
    template <typename T>
    void SetInstallableOption(unsigned char value);
    // Sets every feature again under the current options, appends to changed
    // what that adjusted, stores the options and dispatches changed.
    void ReapplyAllFeatures(ConstrainedDataList& changed);

    // ------------------------------------------------------------ application settings
    // Each stores the value, writes its configuration key when the value
    // differs from the default (and removes the key otherwise) and
    // dispatches the field. A language of 9 or more is English.
    void SetLanguage(unsigned language);
    void SetMeasureUnit(unsigned char unit);
    void SetWeightUnit(unsigned char unit);
    void SetKeyChain(bool use);

    // ------------------------------------------------------------ papers
    // The print dialog's paper becomes the paper (the record's page fields
    // are dispatched one by one, none is changed); nothing for null.
    void SetPaper(const PDPageSizeData* paper);
    // The paper becomes the record's target paper (none: Auto).
    void SetTargetPaper(const PDPageSizeData* paper);
    // The printer's papers and the user's custom papers, ordered; filled on
    // first use.
    std::list<PDPageSizeData>& GetPaperList();
    // The name (mode 1), size (mode 2) or both on two lines (mode 0) of the
    // record's final paper (null: the application's record); empty for
    // other modes.
    wxString GetPaperSizeLabel(const PDCoreData* record, unsigned mode);

    // ------------------------------------------------------------ the printer's lists
    // Cached in the configuration ("LastToneCurves", "LastPaperNames"); a
    // gather asks the printer again and, when it answered, stores and
    // dispatches. A list the printer left unanswered is not asked for again
    // by itself until the next opening (a gather still asks). Only a page
    // gathers, inside its wait for the printer: a getter returns what is at
    // hand (the list, else what the configuration keeps) and never asks, so
    // that the controls can be filled before the page asks and again when
    // the answer comes.
    std::list<ToneCurveEntry>& GetToneCurves();
    bool GatherToneCurves();
    // True when a page that shows the curves should gather them: no list
    // yet, none kept in the configuration, and not already unanswered in
    // this opening.
    bool ToneCurvesNeedGathering() const;
    std::list<PaperCatalogEntry>& GetPaperNames();
    bool GatherPaperNames();
    bool PaperNamesNeedGathering() const;
    // Counts the catalogs the printer gave, so that a page can tell that its
    // copy is out of date.
    unsigned PaperNamesRevision() const { return paperCatalogRevision_; }
    // Whether the last catalog the printer gave was whole (and so kept).
    bool PaperNamesWhole() const { return paperCatalogWhole_; }
    // A new opening of the dialog: the lists the printer did not give are
    // asked for again.
    void ForgetUnansweredQueries();
    // Counts the openings, so that a page can tell whether what it
    // remembers of the printer is of this one.
    unsigned Opening() const { return opening_; }
    // Hides or shows one catalog name (exact bytes); nothing for an unknown one.
    void ShowPaperName(const char* name, bool show);

private:
    template <typename T>
    void SetFeature(typename T::tConstParameter value);
    void FillPaperListFromPageSizeFeature(std::list<PDPageSizeData>& list);
    void StorePaperNames();
    // ============================================================ end of services

private:
    class PrinterDriverTraits;
    wxAppTraits* CreateTraits() override;

    void ReadApplicationSettings();
    void WatchWindow(wxWindow* window);
    void OnWatchedWindowDestroyed(wxWindowDestroyEvent& event);
    void ForgetWindow(wxWindow* window);
    void PurgeForgottenListeners();
    void NotifyAvailability(const AvailabilityList& list, unsigned wholeCode, unsigned choiceCode,
                            std::vector<std::pair<const CDTrait*, unsigned>>& codes);
    void NotifyFieldListeners(const CDTrait* field, unsigned code, unsigned argument);

    // The host's C library locale before the dialog language set its own;
    // given back when the application ends.
    std::string hostLocale_;
    PDCoreData coreData_;
    PDPlatformData platformData_;
    PDInstallableOptions options_{};
    bool installedOptionsUnasked_ = false;
    MainWindow* mainDialog_ = nullptr;
    PMPrintSession session_ = nullptr;
    wxString printerName_;
    wxString printerAddress_;
    wxString printerExtra_;
    WindowRef parentWindow_ = nullptr;
    std::list<LocalizedItem> localizedItems_;
    tCDLanguage language_;
    tCDMeasureUnit measureUnit_;
    tCDWeightUnit weightUnit_;
    tCDKeyChain keyChain_;
    std::list<UnitControlEntry> unitControls_;
    std::list<FeatureListener> fieldListeners_;
    std::list<FeatureListener> groupListeners_;
    std::list<PDPageSizeData> paperList_;
    std::list<PaperCatalogEntry> paperCatalog_;
    // False while the catalog holds what a walk cut short brought: shown,
    // never stored.
    bool paperCatalogWhole_ = true;
    unsigned paperCatalogRevision_ = 0;
    std::list<ToneCurveEntry> toneCurves_;
    // Asked in this opening without an answer.
    bool paperCatalogUnanswered_ = false;
    bool toneCurvesUnanswered_ = false;
    unsigned opening_ = 0;
    // A gather's own dispatch reaches listeners that read the list again.
    bool gatheringPaperNames_ = false;
    bool gatheringToneCurves_ = false;

    // Windows whose destruction removes their registrations.
    std::set<wxWindow*> watchedWindows_;
    // Dispatches running; registrations of destroyed windows are only
    // cleared meanwhile and removed when the outermost one ends.
    unsigned dispatchDepth_ = 0;
    bool socketLayerStarted_ = false;
};

wxDECLARE_APP(PrinterDriverApp);

// The running application, or null when the toolkit does not run.
PrinterDriverApp* GetRunningApp();
