// What a length control offers the application so that it follows the
// measuring unit (PrinterDriverApp::AddUnitControl / UpdateUnitControls).
#pragma once

class PrinterDriverApp;

class UnitControl {
public:
    virtual ~UnitControl() = default;
    // Shows the unit caption of textId again (the unit did not change).
    virtual void RelabelUnit(PrinterDriverApp& app, unsigned captionId) = 0;
    // Shows the values in another unit: scale record units per displayed
    // unit, the three words the control registered for that unit (a length
    // spin: its step divisor and its fewest and most decimal places), and
    // the caption.
    virtual void Rerange(unsigned scale, int minimum, int maximum, int step, PrinterDriverApp& app,
                         unsigned captionId) = 0;
};
