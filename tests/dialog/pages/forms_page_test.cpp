// The Forms page against the stand-in printer's web server (with-printer.sh):
// the stored forms as choices and per-page rows, the forms the record names
// kept while the printer is away, the preview page by page (one picture for
// each step of its slider), the copy, the delete with its password, the
// per-page list's page edits and its limits, the page laid out for a long
// form name, and screenshots in three languages. The list logic is tested
// alone first.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <cstring>

#include <string>
#include <vector>

#include "choice.h"
#include "dialog-session.h"
#include "forms-panel.h"
#include "host-manager.h"
#include "list-ctrl-editing.h"
#include "list-ctrl-ex.h"
#include "main-dialog.h"
#include "page-dialog.h"
#include "page-range-text.h"
#include "printer-driver-app.h"
#include "slider.h"
#include "stand-in-printer.h"
#include "text-ctrl.h"

using namespace page_test;

namespace {

// ---------------------------------------------------------------- list logic

std::string Rows(const std::vector<forms_list::Row>& rows)
{
    // Joins the rows as "id:pages " with a trailing space after each, so no rows give "" and a row
    // without pages gives "13: "; every expected row string in this file uses this form, and
    // RecordRows and ListRows produce the same form so they can be compared with it.
    std::string text;
    for (const forms_list::Row& row : rows)
        text += std::to_string(row.id) + ":" + row.pages.ToStdString() + " ";
    return text;
}

TEST(FormsList, APageBelongsToOneRowOnly)
{
    // Each case gives the rows before the edit, the index of the row being typed into, the typed
    // text, the rows expected afterwards and the index ClaimPages is expected to return for the
    // edited row once emptied rows are gone.
    struct Case {
        std::vector<forms_list::Row> rows;
        size_t edited;
        const char* typed;
        const char* expected;
        size_t editedAfter;
    };
    // Traced: typing "3-5" into row 13 leaves 12 with 1-2,6-10 and 13 still at index 1; "1-10" in
    // row 14 strips 12 and 13 bare, so both go and 14 moves to index 0; "3-1" is read as 1-3,
    // takes page 1 from 12 and moves 13 to index 0; "5,4,4-6" merges into 4-6; the escaped text of
    // the last case is expected to leave 12 with 7-9 and no letters.
    const Case cases[] = {
        {{{12, "1-10"}, {13, ""}}, 1, "3-5", "12:1-2,6-10 13:3-5 ", 1},
        {{{12, "3-4"}, {13, "7"}, {14, "9"}}, 2, "1-10", "14:1-10 ", 0},
        {{{12, "1"}, {13, ""}}, 1, "3-1", "13:1-3 ", 0},
        {{{12, "8"}, {13, ""}}, 1, "5,4,4-6", "12:8 13:4-6 ", 1},
        {{{12, "2-3"}}, 0, "\xef\xbc\x97-\xef\xbc\x99 abc", "12:7-9 ", 0},
    };
    // Each case edits its own copy of the rows, so no case sees another's result.
    for (const Case& c : cases) {
        std::vector<forms_list::Row> rows = c.rows;
        // The typed text is read as UTF-8, so the escaped bytes of the last case reach ClaimPages
        // as characters, not as single bytes.
        const wxString typed = wxString::FromUTF8(c.typed);
        const size_t edited = forms_list::ClaimPages(rows, c.edited, typed);
        EXPECT_EQ(Rows(rows), c.expected) << c.typed;
        EXPECT_EQ(edited, c.editedAfter) << c.typed;
    }
}

// Partly is the orange case (the row keeps some pages), Whole the red one (the row loses all);
// disjoint pages, or an empty row or empty typed text, give None.
TEST(FormsList, ARowBeingTypedOverIsOrangeWhenItKeepsPagesAndRedWhenItLosesAll)
{
    struct Case {
        const char* row;
        const char* typed;
        forms_list::Overlap expected;
    };
    const Case cases[] = {
        {"1-10", "3-5", forms_list::Overlap::Partly},
        {"3-4", "1-10", forms_list::Overlap::Whole},
        {"1-2", "3-5", forms_list::Overlap::None},
        {"", "1-5", forms_list::Overlap::None},
        {"5", "", forms_list::Overlap::None},
    };
    for (const Case& c : cases) {
        std::list<PDPageRange> typed;
        // The typed text is parsed with no page limit and the parse result is not checked; an
        // empty string gives an empty list, which the last case expects to overlap nothing.
        PDValidatePagesWxString(c.typed, &typed, kPDNoPageLimit);
        EXPECT_EQ(forms_list::OverlapOf(c.row, typed), c.expected) << c.row << " / " << c.typed;
    }
}

// Single pages 1, 3, 5, ... : each a range of its own.
wxString OddPages(unsigned from, unsigned count)
{
    // Each page is a range of its own, so the text grows with count: OddPages(5, 3) gives "5,7,9",
    // and a count of 0 gives an empty string.
    wxString text;
    for (unsigned i = 0; i < count; ++i)
        text += wxString::Format("%s%u", i == 0 ? "" : ",", from + 2 * i);
    return text;
}

// Encode writes into a buffer of exactly the field's width: two rows, one holding 200 single
// pages, still fit, while one row of 600 single pages does not and Encode returns false.
TEST(FormsList, OnlyAListThatFitsTheFieldIsEncoded)
{
    unsigned char buffer[tCDPageSpecificForms::kWidth];
    EXPECT_TRUE(forms_list::Encode({{12, "1-3"}, {13, OddPages(5, 200)}}, buffer));
    EXPECT_FALSE(forms_list::Encode({{12, OddPages(1, 600)}}, buffer));
}

// The bounds are checked on both sides: 64 letters pass and 65 fail, and the empty string, a
// space, the '&' and '=' of a query and the escaped UTF-8 string are all refused.
TEST(FormsList, TheDeletePasswordIsOneToSixtyFourLettersAndDigits)
{
    const struct {
        wxString password;
        bool valid;
    } cases[] = {
        {"abc123", true}, {wxString('a', 64), true}, {wxString('a', 65), false}, {"", false},
        {"ab c", false},  {"ab&id=1", false},         {wxString::FromUTF8("\xc3\xa4"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormsPanel::IsValidDeletePassword(c.password), c.valid) << c.password;
}

// ---------------------------------------------------------------- the page

const char* const kList = "12\tInvoice\t5\tA4\tx\r\n13\tLetterhead\t1\tLetter\n14\tManual\t25\tA4\n";

// Builds a PNG of the given size filled with colour, with only pixel (0, 0) set to black, so a
// picture read back can be checked both in its middle and at its corner.
std::string Png(int width, int height, const wxColour& colour)
{
    // The PNG handler is added only once, however many pictures are built; without one SaveFile
    // cannot write PNG.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    image.SetRGB(0, 0, 0, 0, 0);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    // The string is sized to the stream's byte count first so that CopyTo fills it completely.
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Writes rows into the record's per-page field exactly as the page would store them; if they do
// not fit, the ASSERT fails the test and returns from this helper only, leaving the record
// unchanged.
void SetFormRows(PDCoreData& record, const std::vector<forms_list::Row>& rows)
{
    unsigned char buffer[tCDPageSpecificForms::kWidth];
    ASSERT_TRUE(forms_list::Encode(rows, buffer));
    std::memcpy(record.PageSpecificForms.bytes(), buffer, sizeof buffer);
}

// Decodes the record's per-page field independently of the page, so tests see what is really
// stored; a field that cannot be decoded gives "undecodable" instead of rows.
std::string RecordRows(const PDCoreData& record)
{
    PDFormList entries;
    if (!PDDecodeToList(record.PageSpecificForms.bytes(), tCDPageSpecificForms::kWidth, entries))
        return "undecodable";
    std::string text;
    for (const auto& entry : entries)
        text += std::to_string(entry.value) + ":" + PDRangesToWxString(entry.pages).ToStdString() + " ";
    return text;
}

// Reports what the page's list holds right now, which can differ from the record after a refused
// edit.
std::string ListRows(FormsPanel& page)
{
    std::vector<forms_list::Row> rows;
    page.CollectFormRows(rows);
    return Rows(rows);
}

// Every web request the printer's server received so far, as logged in its directory; tests search
// it for query strings such as "job=12&page=3&type=M".
std::string Requests()
{
    return stand_in::ReadFile(stand_in::Dir() + "/web/requests.log");
}

// Builds a list event for one cell, carrying the choice or text editor that a real edit would
// carry, and processes it synchronously, so the page's handlers have run by the time this returns.
void SendCell(PDVListCtrlEx* list, wxEventType type, int row, int column, PDVChoice* choice, PDVTextCtrl* text)
{
    PDVListCtrlExEvent event(type, list);
    event.row = static_cast<uint32_t>(row);
    event.column = static_cast<uint32_t>(column);
    event.choice = choice;
    event.text = text;
    list->GetEventHandler()->ProcessEvent(event);
}

// Picks the form for a row (or the new-row line) as the choice editor does.
void PickRowForm(FormsPanel& page, int row, uint32_t id, bool* greyed = nullptr, uint32_t greyedId = 0)
{
    // A row equal to GetRowCount addresses the new-row line, as the tests use it.
    PDVListCtrlEx* list = page.FormsList();
    // The choice editor is only driven by events here and is never shown.
    auto* editor = new PDVChoice(list, wxID_ANY);
    editor->Hide();
    // BEGIN lets the page fill the choice and mark disallowed forms; greyed is read after it and
    // before the commit, while those marks are set.
    SendCell(list, PDVEVT_LISTCTRLEX_CHOICE_BEGIN, row, page.FormColumn(), editor, nullptr);
    if (greyed != nullptr)
        *greyed = editor->IsValueDisallowed(greyedId);
    editor->SetSelection(editor->FindItemByValue(id), false);
    SendCell(list, PDVEVT_LISTCTRLEX_CHOICE_COMMIT, row, page.FormColumn(), editor, nullptr);
    // The editor is destroyed after the commit has been handled, so the page must not keep it.
    editor->Destroy();
}

PDVTextCtrl* OpenPageEditor(FormsPanel& page, int row)
{
    PDVListCtrlEx* list = page.FormsList();
    // An editor that is already open is reused, such as the one the page opens on a new row after
    // a form is picked; only otherwise is a text edit begun in the row's page column.
    if (list->GetActiveEditor() == nullptr)
        list->BeginTextEdit(row, page.PageColumn());
    return list->GetActiveEditor() != nullptr ? dynamic_cast<PDVTextCtrl*>(list->GetActiveEditor()->GetControl())
                                              : nullptr;
}

// Types pages into a row's page editor; with commit the edit is taken.
void TypePages(FormsPanel& page, int row, const wxString& pages, bool commit)
{
    // ASSERT_NE returns from this helper only, so a caller goes on without the pages typed.
    PDVTextCtrl* editor = OpenPageEditor(page, row);
    ASSERT_NE(editor, nullptr);
    // ChangeValue sends no event of its own, so the text-changed event is sent by hand next; this
    // lets the page recolour the rows while the edit is still open.
    editor->ChangeValue(pages);
    SendCell(page.FormsList(), PDVEVT_LISTCTRLEX_TEXT_CHANGED, row, page.PageColumn(), nullptr, editor);
    // UpdateEditor(1) ends the edit and takes it, which is the step that stores the rows; without
    // commit the editor stays open.
    if (commit)
        page.FormsList()->UpdateEditor(1);
}

// One letter per row: "w" for the window colour, "o" for orange (255, 128, 0), "r" for red and "?"
// for anything else; "ow", for example, means the first row is orange and the second plain.
std::string Colours(FormsPanel& page)
{
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    std::string text;
    for (int row = 0; row < page.FormsList()->GetRowCount(); ++row) {
        const wxColour colour = page.FormsList()->GetRowColour(row);
        text += colour == window                   ? "w"
                : colour == wxColour(255, 128, 0)  ? "o"
                : colour == wxColour(255, 0, 0)    ? "r"
                                                   : "?";
    }
    return text;
}

// Every test here runs the real dialog against the printer that stand_in::Printer provides; SetUp
// leaves it with the three-form list and a 40 by 60 blue picture.
class FormsPage : public stand_in::Printer {
protected:
    void SetUp() override
    {
        // The base setup runs first; the values published next and the files written after it both
        // depend on it.
        Printer::SetUp();
        // The printer tells its installed devices as every printer does: an
        // opening that asks for them (nothing kept of them yet) finds it
        // answering and the web requests that follow are made.
        stand_in::Objects()
            .Int(stand_in::Mib("5.6.1.0"), 0)
            .Int(stand_in::Mib("5.6.4.1.3.1"), 0)
            .Publish();
        // The list, the picture and its type are the files the printer's web server answers with;
        // tests overwrite them before opening the dialog.
        stand_in::WriteFile("list.txt", kList);
        stand_in::WriteFile("bitmap", Png(40, 60, *wxBLUE));
        stand_in::WriteFile("bitmap.type", "image/png");
    }
    // The Forms page opened for the stand-in printer with record.
    static DialogRun OnTheFormsPage(const PDCoreData& record)
    {
        DialogRun run;
        // The dialog opens on the section its Forms button selects, for the printer at the
        // loopback address.
        run.section = "MAIN_BTN_FORMS";
        run.address = "127.0.0.1";
        run.record = record;
        return run;
    }
    DialogRun Run(const std::function<void(FormsPanel&)>& action)
    {
        // Run always starts from Defaults(), so tests needing another record set run.record
        // afterwards.
        DialogRun run = OnTheFormsPage(Defaults());
        run.action = [action](MainDialog&, Base4Panels& page) {
            // An ASSERT in this lambda returns from the lambda only, and the dialog run continues.
            auto* forms = dynamic_cast<FormsPanel*>(&page);
            ASSERT_NE(forms, nullptr);
            action(*forms);
        };
        return run;
    }
    static PDVChoice* Choice(FormsPanel& page, const char* name)
    {
        // Finds one of the three form choices by name: "JOBFORM", "PREPEND" or "APPEND".
        return Find<PDVChoice>(&page, wxString("FORMS_CH_") + name);
    }
    static wxString Label(FormsPanel& page, const char* name)
    {
        return Find<wxStaticText>(&page, wxString("FORMS_LBL_") + name)->GetLabel();
    }
};

TEST_F(FormsPage, WithThePrinterAwayTheRecordsFormsStayChosenAndStored)
{
    // Three ways the list can be missing: no address, an HTTP port where nothing listens, and an
    // empty list.
    enum Away { NoAddress, DeadPort, EmptyList };
    for (Away away : {NoAddress, DeadPort, EmptyList}) {
        SCOPED_TRACE(away);
        // The host cache is reset so that each pass asks the printer afresh and does not reuse
        // what the previous pass found.
        HostManager::ResetHostCacheForTesting();
        if (away == DeadPort)
            HostManager::SetPortsForTesting(0, stand_in::Port("LUMORA_TEST_DEAD_PORT"));
        stand_in::WriteFile("list.txt", away == EmptyList ? "" : kList);
        PDCoreData record = Defaults();
        record.JobForm.Set(12);
        record.JobFormPageCount.Set(5);
        // Form 12 is in kList and form 77 is in no list, so in every pass both must be kept by
        // their ids alone.
        record.Prepend.Set(77);
        SetFormRows(record, {{12, "1-3"}, {77, "9"}});
        DialogRun run = Run([](FormsPanel& page) {
            // "Form 12" and not "Invoice": in all three passes no list is offered, and forms are
            // named by their ids.
            EXPECT_EQ(Choice(page, "JOBFORM")->GetStringSelection(), "Form 12");
            EXPECT_EQ(Choice(page, "PREPEND")->GetStringSelection(), "Form 77");
            EXPECT_EQ(Choice(page, "APPEND")->GetStringSelection(), "None");
            EXPECT_EQ(ListRows(page), "12:1-3 77:9 ");
            EXPECT_EQ(page.FormsList()->GetCellText(0, page.FormColumn()), "Form 12");
            // The italic name marks a form that the record names but no list offers.
            EXPECT_TRUE(page.FormsList()->IsCellItalic(0, page.FormColumn()));
            // An edit of the list stores the rows of the forms not listed.
            TypePages(page, 1, "9-10", true);
            EXPECT_EQ(RecordRows(App().GetCoreData()), "12:1-3 77:9-10 ");
            // Choosing the kept form again keeps its page count.
            Choose(Choice(page, "JOBFORM"), kPDNoForm);
            Choose(Choice(page, "JOBFORM"), 12);
            EXPECT_EQ(App().GetCoreData().JobFormPageCount.Get(), 5u);
        });
        // Set after Run, which starts from Defaults().
        run.record = record;
        if (away == NoAddress)
            run.address = nullptr;
        const DialogOutcome outcome = RunDialog(run);
        ASSERT_TRUE(outcome.accepted);
        EXPECT_EQ(outcome.record.JobForm.Get(), 12u);
        EXPECT_EQ(outcome.record.JobFormPageCount.Get(), 5u);
        EXPECT_EQ(outcome.record.Prepend.Get(), 77u);
        EXPECT_EQ(RecordRows(outcome.record), "12:1-3 77:9-10 ");
        // The ports are restored after every pass so that later passes and tests reach the printer
        // again.
        HostManager::SetPortsForTesting(stand_in::Port("LUMORA_TEST_SNMP_PORT"), stand_in::Port("LUMORA_TEST_HTTP_PORT"));
    }
}

// A printer that did not give its forms is asked once per opening, however
// long the showings after lie apart (its host's failure is forgotten after
// 15 s).
int64_t& FakeNow()
{
    // These are function-local statics so that the captureless lambdas given to HostManager can
    // reach them.
    static int64_t now = 0;
    return now;
}

unsigned& Asks()
{
    static unsigned asks = 0;
    return asks;
}

TEST_F(FormsPage, AStoredFormsListThePrinterDidNotGiveIsAskedForOncePerOpening)
{
    // Only the HTTP port is dead, so the forms list can never be fetched while the printer still
    // answers its other queries.
    HostManager::SetPortsForTesting(stand_in::Port("LUMORA_TEST_SNMP_PORT"), stand_in::Port("LUMORA_TEST_DEAD_PORT"));
    // The clock starts at the real time in milliseconds and then moves only when the test moves
    // it.
    FakeNow() = wxDateTime::Now().GetValue().GetValue();
    HostManager::SetClockForTesting([] { return FakeNow(); });
    HostManager::SetExchangeHookForTesting([] { ++Asks(); });
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        const unsigned before = Asks();
        DialogRun run = OnTheFormsPage(Defaults());
        run.action = [before](MainDialog& dialog, Base4Panels&) {
            // Each opening must ask at least once on its first showing.
            EXPECT_GT(Asks(), before) << "the first showing asks";
            const unsigned asked = Asks();
            for (int showing = 2; showing <= 3; ++showing) {
                // Each later showing is 20000 ms after the previous one, more than the 15 s after
                // which the host's failure is forgotten, so only the once-per-opening rule keeps
                // the count unchanged.
                FakeNow() += 20000;
                ClickSection(dialog, "MAIN_BTN_GENERIC");
                ClickSection(dialog, "MAIN_BTN_FORMS");
            }
            EXPECT_EQ(Asks(), asked);
        };
        RunDialog(run);
        // The time also moves between openings, and the second opening must ask again.
        FakeNow() += 20000;
    }
    // The hooks are cleared so that later tests use the real clock and exchanges.
    HostManager::SetExchangeHookForTesting(nullptr);
    HostManager::SetClockForTesting(nullptr);
}

TEST_F(FormsPage, HundredsOfStoredFormsFillEachChoiceWholeAtEveryShowing)
{
    std::string list;
    // 300 forms, ids 100 to 399, each with a page count from 1 to 7 (id % 7 + 1).
    for (unsigned id = 100; id < 400; ++id)
        list += std::to_string(id) + "\tStored " + std::to_string(id) + "\t" + std::to_string(id % 7 + 1) + "\tA4\n";
    stand_in::WriteFile("list.txt", list);
    PDCoreData record = Defaults();
    record.JobForm.Set(350);
    record.Append.Set(120);
    DialogRun run = OnTheFormsPage(record);
    run.action = [](MainDialog& dialog, Base4Panels& shown) {
        auto& page = dynamic_cast<FormsPanel&>(shown);
        for (int showing = 1; showing <= 2; ++showing) {
            SCOPED_TRACE(showing);
            for (const char* name : {"JOBFORM", "PREPEND", "APPEND"}) {
                PDVChoice* choice = Choice(page, name);
                // 301 items: "None" first, then the 300 forms, with 399 last at index 300.
                ASSERT_EQ(choice->GetCount(), 301u) << name;
                EXPECT_EQ(choice->GetString(0), "None");
                EXPECT_EQ(choice->GetString(300), "Stored 399");
                EXPECT_EQ(choice->GetItemValue(300), 399u);
                EXPECT_EQ(choice->Model().Count(), 301);
                EXPECT_FALSE(DropsDownAsMenu(*choice)) << name << ": no menu of hundreds of items";
            }
            EXPECT_EQ(Choice(page, "JOBFORM")->GetStringSelection(), "Stored 350");
            EXPECT_EQ(Choice(page, "PREPEND")->GetStringSelection(), "None");
            EXPECT_EQ(Choice(page, "APPEND")->GetStringSelection(), "Stored 120");
            // Switching to another section and back shows the page a second time, and it must fill
            // every choice fully again.
            ClickSection(dialog, "MAIN_BTN_GENERIC");
            ClickSection(dialog, "MAIN_BTN_FORMS");
        }
        // With no rows, row 0 is the new-row line, so this adds a row for form 399 without pages.
        PickRowForm(page, 0, 399);
        EXPECT_EQ(ListRows(page), "399: ");
    };
    const DialogOutcome outcome = RunDialog(run);
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.record.JobForm.Get(), 350u);
}

TEST_F(FormsPage, AChosenFormSetsTheRecordAndPagesTheSlider)
{
    // Each case picks an id in one choice, starting from a record with form 12 and 5 pages, and
    // gives the record and slider state expected afterwards.
    struct Case {
        const char* choice;
        uint32_t id;
        uint32_t jobForm, pageCount;
        int sliderMax, pageSize;
        bool sliderEnabled;
        const char* pageLabel;
    };
    // Traced: form 14 has 25 pages, so the slider runs to 25 with a page size of 2; one-page form
    // 13 leaves the slider at 2 and disabled; "None" sets the page count to 0; a Prepend or Append
    // pick leaves JobForm at 12 and 5 pages, yet the slider follows the form just picked.
    const Case cases[] = {
        {"JOBFORM", 12, 12, 5, 5, 1, true, "1 / 5"},
        {"JOBFORM", 14, 14, 25, 25, 2, true, "1 / 25"},
        {"JOBFORM", 13, 13, 1, 2, 1, false, "1 / 1"},
        {"JOBFORM", kPDNoForm, kPDNoForm, 0, 2, 1, false, "1 / 1"},
        {"PREPEND", 14, 12, 5, 25, 2, true, "1 / 25"},
        {"APPEND", 13, 12, 5, 2, 1, false, "1 / 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " " + std::to_string(c.id));
        PDCoreData record = Defaults();
        record.JobForm.Set(12);
        record.JobFormPageCount.Set(5);
        DialogRun run = Run([&c](FormsPanel& page) {
            // "Invoice" because kList offers form 12 under that name.
            EXPECT_EQ(Choice(page, "JOBFORM")->GetStringSelection(), "Invoice");
            Choose(Choice(page, c.choice), c.id);
            const PDCoreData& now = App().GetCoreData();
            EXPECT_EQ(now.JobForm.Get(), c.jobForm);
            EXPECT_EQ(now.JobFormPageCount.Get(), c.pageCount);
            auto* slider = Find<PDVSlider>(&page, "FORMS_SLID_CURRENTPAGE");
            EXPECT_EQ(slider->GetMax(), c.sliderMax);
            EXPECT_EQ(slider->GetPageSize(), c.pageSize);
            EXPECT_EQ(slider->IsEnabled(), c.sliderEnabled);
            EXPECT_EQ(Label(page, "CURRENTPAGENUMBERVALUE"), c.pageLabel);
        });
        run.record = record;
        RunDialog(run);
    }
}

// A hostile list declared UTF-8: the form with the "no form" id, forms that
// share an id and a name that is no UTF-8 are left out, each alone.
TEST_F(FormsPage, OnlyFormsThatCanBeChosenAndReadAreOffered)
{
    // The list declares UTF-8 through the headers file below; the expected result leaves only
    // Invoice and Manual.
    stand_in::WriteFile("list.txt",
                        "4294967295\tNo form\t3\n8\tTwin A\t1\n12\tInvoice\t5\tA4\n8\tTwin B\t4\n"
                        "13\tBad \xE9 name\t1\n14\tHalves \xED\xA0\xBD\xED\xB8\x80\t2\n15\tManual\t25\n");
    stand_in::WriteFile("list.headers", "charset: utf-8\n");
    DialogRun run = Run([](FormsPanel& page) {
        for (const char* name : {"JOBFORM", "PREPEND", "APPEND"}) {
            PDVChoice* choice = Choice(page, name);
            std::vector<std::string> offered;
            // Index 0 is "None", so only the offered forms are collected.
            for (unsigned i = 1; i < choice->GetCount(); ++i)
                offered.push_back(choice->GetString(i).utf8_string());
            EXPECT_EQ(offered, (std::vector<std::string>{"Invoice", "Manual"})) << name;
        }
    });
    RunDialog(run);
}

TEST_F(FormsPage, ThePreviewAsksForPagePicturesAndTheCopyForTheSmallOne)
{
    const std::string small = Png(24, 36, *wxGREEN);
    DialogRun run = Run([&small](FormsPanel& page) {
        Choose(Choice(page, "JOBFORM"), 12);
        // Choosing a form asks for page 1's preview picture with type=M.
        EXPECT_NE(Requests().find("get_bitmap.cgi?job=12&page=1&type=M"), std::string::npos) << Requests();
        ASSERT_NE(page.PreviewPicture(), nullptr);
        // 40 by 60 is the picture SetUp serves, so the preview holds the served picture.
        EXPECT_EQ(page.PreviewPicture()->GetSize(), wxSize(40, 60));
        auto* image = Find<wxWindow>(&page, "FORMS_IMG_PREVIEW");
        EXPECT_TRUE(image->IsShown());
        EXPECT_EQ(Label(page, "CURRENTFORMNAME"), "Invoice");
        EXPECT_EQ(Label(page, "CURRENTPAGESIZEVALUE"), "A4");
        EXPECT_EQ(Label(page, "CURRENTRESOLUTIONVALUE"), "600dpi");

        auto* slider = Find<PDVSlider>(&page, "FORMS_SLID_CURRENTPAGE");
        // The true argument lets the page react as it would to a user's move: it asks for page 3
        // and updates the label.
        slider->SetValue(3, true);
        EXPECT_NE(Requests().find("job=12&page=3&type=M"), std::string::npos);
        EXPECT_EQ(Label(page, "CURRENTPAGENUMBERVALUE"), "3 / 5");

        // A smaller green picture is served from now on, so the clipboard content can be told
        // apart from the preview's picture.
        stand_in::WriteFile("bitmap", small);
        Press(Find<wxButton>(&page, "FORMS_BTN_COPYTOCLIPBOARD"));
        EXPECT_NE(Requests().find("job=12&page=3&type=S"), std::string::npos);
        // GTK keeps the content only while this process owns it: read back here.
        ASSERT_TRUE(wxTheClipboard->Open());
        wxBitmapDataObject data;
        EXPECT_TRUE(wxTheClipboard->GetData(data));
        wxTheClipboard->Close();
        // 24 by 36, green in the middle and black at the corner prove that the small picture's own
        // pixels reached the clipboard.
        const wxImage copied = data.GetBitmap().ConvertToImage();
        ASSERT_TRUE(copied.IsOk());
        EXPECT_EQ(copied.GetSize(), wxSize(24, 36));
        EXPECT_EQ(copied.GetGreen(5, 5), 255);
        EXPECT_EQ(copied.GetRed(0, 0), 0);
    });
    RunDialog(run);
}

TEST_F(FormsPage, ThePrintersPageCountAndPictureSizeAreBounded)
{
    struct Case {
        const char* list;
        std::string picture;
        int sliderMax;
        bool pictureKept;
    };
    // The first case expects an oversized page count to stop the slider at 9999; the second
    // expects the 2100 by 2100 picture to be refused; the third expects the PNG signature followed
    // by text to be refused.
    const Case cases[] = {
        {"12\tHuge\t4000000000\tA4\n", Png(40, 60, *wxBLUE), 9999, true},
        {"12\tWide\t3\tA4\n", Png(2100, 2100, *wxBLUE), 3, false},
        {"12\tBroken\t3\tA4\n", "\x89PNG\r\n\x1a\n not a picture", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        stand_in::WriteFile("list.txt", c.list);
        stand_in::WriteFile("bitmap", c.picture);
        DialogRun run = Run([&c](FormsPanel& page) {
            Choose(Choice(page, "JOBFORM"), 12);
            EXPECT_EQ(Find<PDVSlider>(&page, "FORMS_SLID_CURRENTPAGE")->GetMax(), c.sliderMax);
            ASSERT_NE(page.PreviewPicture(), nullptr);
            // A refused picture still leaves a PreviewPicture object, but one that is not ok.
            EXPECT_EQ(page.PreviewPicture()->IsOk(), c.pictureKept);
            // Without a picture only the grid shows.
            EXPECT_EQ(Find<wxWindow>(&page, "FORMS_IMG_PREVIEW")->IsShown(), c.pictureKept);
        });
        RunDialog(run);
    }
}

TEST_F(FormsPage, DeleteNeedsAFormAndAPasswordAndIsHiddenUnderEnhancedSecurity)
{
    struct Case {
        // Each case chooses a form and types a password, then expects the delete button enabled or
        // disabled.
        uint32_t form;
        const char* password;
        bool enabled;
    };
    // A refused character never stays in the field: "abc 123" is shown and
    // sent as "abc123".
    const Case cases[] = {
        {12, "abc123", true}, {kPDNoForm, "abc123", false}, {12, "", false}, {12, "abc 123", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        stand_in::WriteFile("list.txt", kList);
        // The delete log is emptied so that each case sees only its own request.
        stand_in::WriteFile("delete.log", "");
        DialogRun run = Run([&c](FormsPanel& page) {
            Choose(Choice(page, "JOBFORM"), c.form);
            Find<PDVTextCtrl>(&page, "FORMS_TXT_PASSWORD")->SetValue(c.password);
            auto* button = Find<wxButton>(&page, "FORMS_BTN_DELETEFORM");
            EXPECT_EQ(button->IsEnabled(), c.enabled);
            // A disabled button is not pressed, and the log must stay empty.
            if (!c.enabled)
                return;
            // The list served after the delete lacks form 12, so re-reading it must drop the form
            // while the record keeps id 12.
            stand_in::WriteFile("list.txt", "13\tLetterhead\t1\tLetter\n");
            Press(button);
            // The list is read again: the deleted form is gone, the record
            // keeps its id under a name of its own.
            EXPECT_EQ(Choice(page, "JOBFORM")->GetStringSelection(), "Form 12");
            // The password field is emptied after a delete.
            EXPECT_EQ(Find<PDVTextCtrl>(&page, "FORMS_TXT_PASSWORD")->GetValue(), "");
        });
        RunDialog(run);
        // The delete request must carry the form id and the password with the refused space
        // removed, or nothing when the button was disabled.
        EXPECT_EQ(stand_in::ReadFile(stand_in::Dir() + "/web/delete.log"),
                  c.enabled ? "id=12\npwd=abc123\n" : "");
    }

    DialogRun run = Run([](FormsPanel& page) {
        // 1 is set first and 0 second, so the same page must hide the three controls and then show
        // them again.
        for (unsigned secure : {1u, 0u}) {
            SetFeatureValue<tCDEnhancedSecurity>(App(), static_cast<ePDLEnhancedSecurity>(secure));
            ASSERT_EQ(App().GetCoreData().EnhancedSecurity.value, secure);
            for (const char* name : {"FORMS_BTN_DELETEFORM", "FORMS_TXT_PASSWORD", "FORMS_LBL_PASSWORD"})
                EXPECT_EQ(Find<wxWindow>(&page, name)->IsShown(), secure == 0) << name << " " << secure;
        }
    });
    RunDialog(run);
}

TEST_F(FormsPage, PageEditsColourTheOtherRowsAndTakeTheirPages)
{
    PDCoreData record = Defaults();
    // A single row, form 12 holding pages 1 to 10.
    SetFormRows(record, {{12, "1-10"}});
    DialogRun run = Run([](FormsPanel& page) {
        // A new row: the form used by another row is greyed, the new row's
        // page editor opens at once.
        bool greyed = false;
        // Form 12 must be greyed in the new row's choice, since row 0 already uses it.
        PickRowForm(page, page.FormsList()->GetRowCount(), 13, &greyed, 12);
        EXPECT_TRUE(greyed);
        // The new row is stored at once, before it has any pages.
        EXPECT_EQ(RecordRows(App().GetCoreData()), "12:1-10 13: ");
        ASSERT_NE(page.FormsList()->GetActiveEditor(), nullptr);
        // Closes the page editor that the new row opened.
        page.FormsList()->UpdateEditor(2);
        // A form another row has is refused: the row keeps its form.
        PickRowForm(page, 0, 13);
        EXPECT_EQ(RecordRows(App().GetCoreData()), "12:1-10 13: ");

        // Uncommitted: row 0 turns orange because it would keep 1-2 and 6-10, while the row being
        // typed in stays plain.
        TypePages(page, 1, "3-5", false);
        EXPECT_EQ(Colours(page), "ow");
        page.FormsList()->UpdateEditor(1);
        EXPECT_EQ(ListRows(page), "12:1-2,6-10 13:3-5 ");
        EXPECT_EQ(RecordRows(App().GetCoreData()), "12:1-2,6-10 13:3-5 ");

        // 1-10 would take all of row 0's pages, so it turns red.
        TypePages(page, 1, "1-10", false);
        EXPECT_EQ(Colours(page), "rw");
        page.FormsList()->UpdateEditor(1);
        // On commit, the emptied row for form 12 is dropped.
        EXPECT_EQ(RecordRows(App().GetCoreData()), "13:1-10 ");

        // "None" takes the row away.
        PickRowForm(page, 0, kPDNoForm);
        EXPECT_EQ(RecordRows(App().GetCoreData()), "");
    });
    run.record = record;
    const DialogOutcome outcome = RunDialog(run);
    EXPECT_EQ(RecordRows(outcome.record), "");
}

TEST_F(FormsPage, AListThatWouldNotFitIsRefusedAndTheRecordsListShownAgain)
{
    PDCoreData record = Defaults();
    // Two rows, form 12 on page 1 and form 13 on page 2.
    SetFormRows(record, {{12, "1"}, {13, "2"}});
    DialogRun run = Run([](FormsPanel& page) {
        // A copy of the whole record, so that the refused edit can be checked byte for byte below.
        const PDCoreData before = App().GetCoreData();
        // 600 single pages do not fit the field, as the Encode test above shows.
        TypePages(page, 1, OddPages(3, 600), true);
        EXPECT_EQ(std::memcmp(&App().GetCoreData(), &before, sizeof before), 0);
        EXPECT_EQ(ListRows(page), "12:1 13:2 ");
        EXPECT_TRUE(page.ShowsListFull());
        // While the list is full, the new-row line shows localized string 834 instead of its usual
        // 451.
        EXPECT_EQ(page.FormsList()->Model().GetNewRowText(), App().GetLocalizedString(834));
        // The next list that fits is stored, and the line invites again.
        TypePages(page, 1, "2-4", true);
        EXPECT_EQ(RecordRows(App().GetCoreData()), "12:1 13:2-4 ");
        EXPECT_FALSE(page.ShowsListFull());
        EXPECT_EQ(page.FormsList()->Model().GetNewRowText(), App().GetLocalizedString(451));
    });
    run.record = record;
    RunDialog(run);
}

TEST_F(FormsPage, FormsNeedingFourPrinterTextsTurnEveryRowRedAndAreStored)
{
    PDCoreData record = Defaults();
    // 100 single pages from 1001 still leave both rows plain.
    SetFormRows(record, {{12, OddPages(1001, 100)}, {13, "1"}});
    DialogRun run = Run([](FormsPanel& page) {
        EXPECT_EQ(Colours(page), "ww");
        // With 200 single pages both rows turn red, yet the list still fits and is stored; only
        // its first pages are compared, because the full text is long.
        TypePages(page, 0, OddPages(1001, 200), true);
        EXPECT_EQ(Colours(page), "rr");
        EXPECT_EQ(RecordRows(App().GetCoreData()).substr(0, 13), "12:1001,1003,");
    });
    run.record = record;
    RunDialog(run);
}

TEST_F(FormsPage, DeleteKeyTakesTheSelectedRowsAndAChangeElsewhereShows)
{
    PDCoreData record = Defaults();
    SetFormRows(record, {{12, "1"}, {13, "2"}, {14, "3"}});
    DialogRun run = Run([](FormsPanel& page) {
        PDVListCtrlEx* list = page.FormsList();
        // The list is resorted before selecting, so that row indexes follow the list's sort order.
        list->Resort(nullptr);
        // The selection covers form 13's row only, since the Delete key below leaves 12 and 14.
        list->SelectRow(1, 3, true);
        // The key event is processed directly on the list's handler, with no real keyboard
        // involved.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_DELETE;
        key.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(key);
        EXPECT_EQ(RecordRows(App().GetCoreData()), "12:1 14:3 ");
        EXPECT_EQ(ListRows(page), "12:1 14:3 ");

        PDCoreData other = App().GetCoreData();
        SetFormRows(other, {{14, "7-8"}});
        // A change of the field from outside the page, as another part of the dialog would make
        // it; the list must follow it.
        SetFeatureValue<tCDPageSpecificForms>(App(), PDListValue(other.PageSpecificForms));
        EXPECT_EQ(ListRows(page), "14:7-8 ");
    });
    run.record = record;
    RunDialog(run);
}

// Where the page's windows lie in it, left to right.
std::vector<wxRect> PagePlaces(FormsPanel& page)
{
    // Positions are relative to the page's client area, and a window not found gives an empty
    // rectangle; index 4 is the preview, which a later test relies on.
    std::vector<wxRect> places;
    for (const char* name : {"FORMS_CH_JOBFORM", "FORMS_CH_PREPEND", "FORMS_CH_APPEND",
                             "FORMS_LIST_FORMSPERPAGESETTINGS", "FORMS_SCROLL_PREVIEW", "FORMS_SLID_CURRENTPAGE"}) {
        wxWindow* window = Find<wxWindow>(&page, name);
        places.push_back(window != nullptr ? wxRect(page.ScreenToClient(window->GetScreenPosition()), window->GetSize())
                                           : wxRect());
    }
    return places;
}

// A form name as long as a printer's list gives (100 characters).
const std::string kLongFormName = "Quarterly statement with remittance slip and return envelope, "
                                  "second revision for the eastern region";

void ListTheLongForm()
{
    // The name must be exactly 100 characters; an ASSERT failure returns from this helper only.
    ASSERT_EQ(kLongFormName.size(), 100u);
    stand_in::WriteFile("list.txt", "12\t" + kLongFormName + "\t3\tA4\n13\tLetterhead\t1\tLetter\n");
}

// The long name the printer's list brings to the first showing of an
// opening, during the page's wait, to a page laid out for short names: the
// page is laid out for it once the list has come, as it is when shown again.
// The dialog and its pages stay from one opening to the next, and a page
// once laid out wide stays so: this runs before the tests that show a long
// name.
TEST_F(FormsPage, ALongFormNameFromThePrintersListLaysTheFirstShowingOut)
{
    // A precondition: if an earlier opening had already laid the page out for the long name, the
    // check below would prove nothing.
    RunDialog(Run([](FormsPanel& page) {
        PDVChoice* choice = Choice(page, "JOBFORM");
        ASSERT_LT(choice->GetSize().x, choice->GetTextExtent(wxString::FromUTF8(kLongFormName)).x)
            << "the page was laid out for a long name before";
    }));
    ListTheLongForm();
    PDCoreData record = Defaults();
    record.JobForm.Set(12);
    record.JobFormPageCount.Set(3);
    DialogRun run = OnTheFormsPage(record);
    run.action = [](MainDialog& dialog, Base4Panels& shown) {
        auto& page = dynamic_cast<FormsPanel&>(shown);
        // Waits for the printer's list, which arrives after the page is first shown.
        PumpEvents(100);
        ASSERT_EQ(Choice(page, "JOBFORM")->GetStringSelection(), wxString::FromUTF8(kLongFormName));
        for (const char* name : {"JOBFORM", "PREPEND", "APPEND"}) {
            PDVChoice* choice = Choice(page, name);
            // No choice may be narrower than its best size, or the long name would be cut.
            EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x) << name << " shows its items cut";
        }
        // The places after the list has arrived must equal those of a later showing.
        const std::vector<wxRect> first = PagePlaces(page);
        ClickSection(dialog, "MAIN_BTN_GENERIC");
        ClickSection(dialog, "MAIN_BTN_FORMS");
        PumpEvents(100);
        const std::vector<wxRect> again = PagePlaces(page);
        for (size_t i = 0; i < again.size(); ++i)
            EXPECT_EQ(first[i], again[i]) << "window " << i << " lies elsewhere when the page is shown again";
    };
    RunDialog(run);
}

// The long name chosen on the new-row line: the new row's page editor opens
// at once, and after the page's layout for the name it lies in the row's
// Page Number cell, not where that cell lay before the layout (over the
// form's name). Photographed in each language.
TEST_F(FormsPage, TheNewRowsPageNumberEditorLiesInItsCellAfterTheLayoutForALongName)
{
    ListTheLongForm();
    stand_in::WriteFile("bitmap", Png(120, 170, wxColour(90, 120, 200)));
    const std::string dir = PageShotsDir();
    InShotLanguages([&](const ShotLanguage& language) {
        RunDialog(Run([&](FormsPanel& page) {
            PDVListCtrlEx* list = page.FormsList();
            // Picking on the new-row line adds row 0 and opens its page editor.
            PickRowForm(page, list->GetRowCount(), 12);
            ASSERT_EQ(list->GetCellText(0, page.FormColumn()), wxString::FromUTF8(kLongFormName));
            // Gives the layout for the long name time to finish before the editor's place is
            // measured.
            PumpEvents(200);
            ASSERT_NE(list->GetActiveEditor(), nullptr) << "the new row's page editor is open";
            const wxRect editor = list->GetActiveEditor()->GetControl()->GetRect();
            wxRect name, cell;
            ASSERT_TRUE(list->GetCellRect(0, page.FormColumn(), name));
            ASSERT_TRUE(list->GetCellRect(0, page.PageColumn(), cell));
            // The editor must start past the right edge of the name cell and lie inside the Page
            // Number cell, at its top.
            EXPECT_GT(editor.GetLeft(), name.GetRight()) << "the editor lies over the form's name";
            EXPECT_GE(editor.GetLeft(), cell.GetLeft());
            EXPECT_LE(editor.GetLeft(), cell.GetRight());
            EXPECT_EQ(editor.GetTop(), cell.GetTop());
            const std::string file = dir + "/forms-page-number-editor-" + language.code + ".png";
            // Raising the dialog would move the focus, and the editor goes
            // with it: the dialog is photographed where it lies.
            PumpEvents(200);
            EXPECT_TRUE(CaptureScreenRect(wxGetTopLevelParent(&page)->GetScreenRect(), file)) << file;
            EXPECT_NE(list->GetActiveEditor(), nullptr) << "the editor is photographed open";
            // Closes the editor only after the picture, which must show it open.
            list->UpdateEditor(2);
        }));
    });
}

// The long name chosen in a per-page row: the page is laid out for it at
// once, as it is when shown again, and nothing of the forms' side reaches
// into the preview.
TEST_F(FormsPage, ALongFormNameChosenInARowLaysThePageOutAtOnce)
{
    const std::string& name = kLongFormName;
    ListTheLongForm();
    stand_in::WriteFile("bitmap", Png(120, 170, wxColour(90, 120, 200)));
    DialogRun run = OnTheFormsPage(Defaults());
    run.action = [&name](MainDialog& dialog, Base4Panels& shown) {
        auto& page = dynamic_cast<FormsPanel&>(shown);
        PumpEvents(100);
        PickRowForm(page, page.FormsList()->GetRowCount(), 12);
        // Closes the new row's page editor, so that only the layout is measured.
        page.FormsList()->UpdateEditor(2);
        ASSERT_EQ(page.FormsList()->GetCellText(0, page.FormColumn()), wxString::FromUTF8(name));
        PumpEvents(200);
        const std::vector<wxRect> chosen = PagePlaces(page);
        // The preview's scrolled window, fifth in PagePlaces.
        const wxRect preview = chosen[4];
        // The three choices and the list must all end at or before the preview's left edge.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_LE(chosen[i].GetRight(), preview.GetLeft()) << "window " << i << " reaches into the preview";
        const std::string dir = PageShotsDir();
        EXPECT_TRUE(CaptureWindow(&dialog, dir + "/forms-long-form-name-en.png"));
        ClickSection(dialog, "MAIN_BTN_GENERIC");
        ClickSection(dialog, "MAIN_BTN_FORMS");
        PumpEvents(100);
        const std::vector<wxRect> again = PagePlaces(page);
        for (size_t i = 0; i < again.size(); ++i)
            EXPECT_EQ(chosen[i], again[i]) << "window " << i << " lies elsewhere when the page is shown again";
    };
    RunDialog(run);
}

// The preview's caption as it lies on the screen: within the preview's box,
// the name whole or ellipsised there, not run past the box's edge and cut
// hard by it.
void ExpectCaptionWithinThePreview(FormsPanel& page, const std::string& name)
{
    // The caption's text must be the whole name; any ellipsis may appear only in how it is drawn.
    auto* caption = Find<wxStaticText>(&page, "FORMS_LBL_CURRENTFORMNAME");
    ASSERT_EQ(caption->GetLabel(), wxString::FromUTF8(name));
    const wxRect room = Find<wxWindow>(&page, "FORMS_GRP_PREVIEW")->GetScreenRect();
    const wxRect shown = caption->GetScreenRect();
    EXPECT_LE(shown.GetRight(), room.GetRight()) << "the caption runs past the preview's box";
    // GTK's own layout reports whether the label is drawn ellipsised.
    PangoLayout* text = gtk_label_get_layout(GTK_LABEL(caption->GetHandle()));
    EXPECT_TRUE(shown.GetWidth() >= caption->GetBestSize().x || pango_layout_is_ellipsized(text))
        << "the caption is neither whole nor ellipsised";
}

// The long name chosen in the Form choice and in the Prepend choice: the
// page is laid out for it at once. The page is first shown again with a
// short form chosen, so that the caption's room is made for a short name
// whatever an earlier test or opening left (the dialog keeps its pages, and
// a page laid out for the long caption would have room for it). The Form
// choice's page is photographed in each language.
TEST_F(FormsPage, ALongFormNameChosenInAChoiceShowsWithinThePreviewAtOnce)
{
    ListTheLongForm();
    stand_in::WriteFile("bitmap", Png(120, 170, wxColour(90, 120, 200)));
    const std::string dir = PageShotsDir();
    InShotLanguages([&](const ShotLanguage& language) {
        for (const char* name : {"JOBFORM", "PREPEND"}) {
            SCOPED_TRACE(std::string(language.code) + " " + name);
            DialogRun run = OnTheFormsPage(Defaults());
            run.action = [&](MainDialog& dialog, Base4Panels& shown) {
                auto& page = dynamic_cast<FormsPanel&>(shown);
                PumpEvents(100);
                // A short-named form is chosen first and the page shown again, so the caption's
                // room is made for "Letterhead" whatever earlier runs did.
                Choose(Choice(page, name), 13);
                ClickSection(dialog, "MAIN_BTN_GENERIC");
                ClickSection(dialog, "MAIN_BTN_FORMS");
                PumpEvents(100);
                auto* caption = Find<wxStaticText>(&page, "FORMS_LBL_CURRENTFORMNAME");
                ASSERT_EQ(caption->GetLabel(), "Letterhead");
                // A precondition: a caption already wide enough for the long name would prove
                // nothing.
                ASSERT_LT(caption->GetSize().x, caption->GetTextExtent(wxString::FromUTF8(kLongFormName)).x)
                    << "the caption's room was made for the long name before";
                // The long name must fit, or be ellipsised, without another showing.
                Choose(Choice(page, name), 12);
                PumpEvents(200);
                ExpectCaptionWithinThePreview(page, kLongFormName);
                // Only the Form choice's run is photographed, once per language.
                if (std::strcmp(name, "JOBFORM") == 0) {
                    const std::string file = dir + "/forms-long-form-chosen-" + language.code + ".png";
                    EXPECT_TRUE(CaptureWindow(&dialog, file)) << file;
                }
            };
            RunDialog(run);
        }
    });
}

// The slider's thumb on the screen: its middle.
wxPoint ThumbOnScreen(PDVSlider* slider)
{
    // m_scale is the slider's GTK scale, read directly.
    GtkWidget* scale = slider->m_scale;
    int start = 0, end = 0;
    // The slider's range gives the thumb's start and end along the scale; adding the scale's
    // allocation and its window's screen origin gives screen coordinates, halfway along the thumb
    // and halfway down the scale.
    gtk_range_get_slider_range(GTK_RANGE(scale), &start, &end);
    GtkAllocation box;
    gtk_widget_get_allocation(scale, &box);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(scale), &x, &y);
    return wxPoint(x + box.x + (start + end) / 2, y + box.y + box.height / 2);
}

// The preview's picture requests so far, one a line.
std::vector<std::string> PictureRequests()
{
    std::vector<std::string> asked;
    const std::string log = Requests();
    for (size_t at = 0, end = 0; at < log.size(); at = end + 1) {
        // The min covers a last line that has no newline, where find returns npos.
        end = std::min(log.find('\n', at), log.size());
        const std::string line = log.substr(at, end - at);
        // Only the preview's type=M requests count; the copy's type=S requests are left out.
        if (line.find("type=M") != std::string::npos)
            asked.push_back(line);
    }
    return asked;
}

// Each step a user takes with the preview's slider (a key, a click on its
// track, a drag let go) reads the picture of the page it comes to once,
// in one wait.
TEST_F(FormsPage, EachStepOfThePreviewsSliderReadsOnePicture)
{
    DialogRun run = Run([](FormsPanel& page) {
        // Form 14 has 25 pages, so every step has room to move.
        Choose(Choice(page, "JOBFORM"), 14);
        auto* slider = Find<PDVSlider>(&page, "FORMS_SLID_CURRENTPAGE");
        ASSERT_EQ(slider->GetMax(), 25);
        PumpEvents(200);
        // The slider's screen rectangle serves as its track for the click and the drag.
        const wxRect track = slider->GetScreenRect();
        wxUIActionSimulator user;
        enum Step { Key, TrackClick, Drag };
        const struct {
            Step step;
            const char* what;
        } steps[] = {{Key, "a key"}, {TrackClick, "a click on the track"}, {Drag, "a drag let go"}};
        for (const auto& s : steps) {
            SCOPED_TRACE(s.what);
            const int before = slider->GetValue();
            const size_t asked = PictureRequests().size();
            switch (s.step) {
            case Key:
                // The pointer rests on the thumb and the slider takes the focus before the right
                // arrow is pressed.
                user.MouseMove(ThumbOnScreen(slider));
                slider->SetFocus();
                PumpEvents(100);
                user.Char(WXK_RIGHT);
                break;
            case TrackClick:
                // The click lands 20 pixels inside the track's right end, at the thumb's height.
                user.MouseMove(wxPoint(track.GetRight() - 20, ThumbOnScreen(slider).y));
                PumpEvents(50);
                user.MouseClick();
                break;
            case Drag: {
                const wxPoint thumb = ThumbOnScreen(slider);
                user.MouseMove(thumb);
                PumpEvents(50);
                user.MouseDown();
                PumpEvents(50);
                for (int step = 1; step <= 5; ++step) {
                    // The thumb moves in five steps toward a point 10 pixels inside the track's
                    // left end; the button is released only at the end.
                    user.MouseMove(thumb - wxPoint(step * (thumb.x - track.GetLeft() - 10) / 5, 0));
                    PumpEvents(30);
                }
                user.MouseUp();
                break;
            }
            }
            // One wait long enough for any later requests to arrive, so that a second request
            // would be counted.
            PumpEvents(400);
            EXPECT_NE(slider->GetValue(), before) << "the step moved the slider";
            const std::vector<std::string> now = PictureRequests();
            // Exactly one new picture request per step, and it must name the page the slider ends
            // on.
            EXPECT_EQ(now.size() - asked, 1u) << Requests();
            const std::string page = wxString::Format("page=%d&type=M", slider->GetValue()).ToStdString();
            EXPECT_NE(now.back().find(page), std::string::npos) << now.back() << " for " << page;
        }
    });
    RunDialog(run);
}

TEST_F(FormsPage, ScreenshotsWithStoredFormsAndAPreviewedPage)
{
    const std::string dir = PageShotsDir();
    stand_in::WriteFile("bitmap", Png(180, 250, wxColour(90, 120, 200)));
    InShotLanguages([&](const ShotLanguage& language) {
        PDCoreData record = Defaults();
        record.JobForm.Set(12);
        record.JobFormPageCount.Set(5);
        record.Append.Set(13);
        // The record names forms in all three kinds of place: the Form choice, the Append choice
        // and two per-page rows, so every part of the page shows something in the pictures.
        SetFormRows(record, {{14, "2-4,9"}, {13, "11"}});
        DialogRun run = OnTheFormsPage(record);
        run.action = [&](MainDialog& dialog, Base4Panels& page) {
            auto* forms = dynamic_cast<FormsPanel*>(&page);
            ASSERT_NE(forms, nullptr);
            Choose(Choice(*forms, "JOBFORM"), 12);
            // Page 2 is previewed, so the picture and the page label show a page other than the
            // first.
            Find<PDVSlider>(&page, "FORMS_SLID_CURRENTPAGE")->SetValue(2, true);
            PumpEvents(200);
            const std::string file = dir + "/forms-" + language.code + ".png";
            EXPECT_TRUE(CaptureWindow(&dialog, file)) << file;
        };
        RunDialog(run);
    });
}

}  // namespace
