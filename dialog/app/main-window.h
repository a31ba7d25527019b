// The settings window as the floors below the library's top see it: the
// application builds and runs it, the pages ask it for the application. The
// top's main dialog implements it, since only the top knows every page.
#pragma once

class PrinterDriverApp;
class wxDialog;
class wxWindow;

class MainWindow {
public:
    virtual PrinterDriverApp* GetApp() const = 0;
    // Scrolls the section strip to a position in scroll units.
    virtual void ScrollStripTo(int position) = 0;
    virtual wxDialog* GetDialog() = 0;
    // Makes room for the shown page once its texts have changed.
    virtual void FitShownPage() = 0;
    // The widest a page may be: the dialog at its largest on its display,
    // less what lies beside the page; -1 when the dialog has no page area.
    virtual int LargestPageWidth() const = 0;

protected:
    ~MainWindow() = default;
};

// Builds the settings window of app over parent (may be null).
typedef MainWindow* (*MainWindowMaker)(PrinterDriverApp* app, wxWindow* parent);
