// A frame on the test display whose controls bind to the running
// application's record, which starts from the defaults for every test.
#pragma once

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <type_traits>
#include <vector>

#include "dialog-session.h"
#include "printer-driver-app.h"
#include "record-defaults.h"

// Records the events it is connected to, by name; a handler named with a
// trailing '!' does not skip.
class EventRecorder : public wxEvtHandler {
public:
    void First(wxEvent& event) { Take("first", event, skipFirst); }
    void Second(wxEvent& event) { Take("second", event, true); }
    void Any(wxEvent& event) { Take("event", event, true); }

    bool skipFirst = true;
    std::vector<std::string> heard;
    std::vector<const ControlChangeBase*> data;

private:
    void Take(const char* name, wxEvent& event, bool skip);
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_ = GetRunningApp();
        ASSERT_NE(app_, nullptr);
        PDGetCoreDefaults(app_->GetCoreData());
        frame_ = new wxFrame(nullptr, wxID_ANY, "controls", wxDefaultPosition, wxSize(500, 400));
        sizer_ = new wxBoxSizer(wxVERTICAL);
        frame_->SetSizer(sizer_);
    }
    void TearDown() override
    {
        delete frame_;   // ends every registration of the test's controls
        PDGetCoreDefaults(app_->GetCoreData());
    }

    template <typename C, typename... Args>
    C* Add(Args&&... args)
    {
        C* control = nullptr;
        if constexpr (std::is_constructible<C, wxWindow*, wxWindowID, Args...>::value) {
            control = new C(frame_, wxID_ANY, std::forward<Args>(args)...);
        } else {
            control = new C;
            control->Create(frame_, wxID_ANY, std::forward<Args>(args)...);
        }
        sizer_->Add(control, 0, wxALL, 2);
        return control;
    }
    wxStaticText* Label(const wxString& text)
    {
        auto* label = new wxStaticText(frame_, wxID_ANY, text);
        sizer_->Add(label, 0, wxALL, 2);
        return label;
    }
    void ShowFrame()
    {
        frame_->Layout();
        frame_->Show();
        frame_->Raise();
        PumpEvents(300);
    }
    PDCoreData& Record() { return app_->GetCoreData(); }
    // Announces the whole record, as the record handed over by the print
    // dialog is announced.
    void DispatchWholeRecord(const PDCoreData& record) { app_->SetCoreData(&record, true); }
    void DispatchField(const CDTrait& field)
    {
        app_->DispatchFeatureChanges(ConstrainedDataList{ConstrainedData{&field}});
    }

    PrinterDriverApp* app_ = nullptr;
    wxFrame* frame_ = nullptr;
    wxBoxSizer* sizer_ = nullptr;
};
