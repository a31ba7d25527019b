// The record's byte layout is a stored format: every field at its offset and
// width, numbers big-endian, and field identity by address.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>

#include "record.h"

namespace {

// One row of the layout check: the member's place as the compiler laid it out, next to the place
// the stored format requires, so a single comparison per row catches any drift in offset or width.
struct FieldLayout {
    const char* name;
    // Taken with offsetof on PDCoreData, so it moves whenever a member before it changes size or
    // the compiler adds padding.
    size_t actualOffset;
    // The sizeof of the member's own type, which for text fields includes the room for the
    // terminator, e.g. 128 for PageSizeName.
    size_t actualWidth;
    // Offset required by the stored format, counted from the first byte of the record; the first
    // field starts at 4 because bytes 0 to 3 hold Version and the schema word.
    size_t offset;
    // Width in bytes required by the stored format; consecutive rows must satisfy offset plus
    // width equals the next offset.
    size_t width;
};

// Offsets and widths of the stored format, written out field by field.
const FieldLayout kLayout[] = {
    {"PageSize", offsetof(PDCoreData, PageSize), sizeof(tCDPageSize), 4, 1},
    {"CustomPageSizeWidth", offsetof(PDCoreData, CustomPageSizeWidth), sizeof(tCDCustomPageSizeWidth), 5, 4},
    {"CustomPageSizeHeight", offsetof(PDCoreData, CustomPageSizeHeight), sizeof(tCDCustomPageSizeHeight), 9, 4},
    {"PageSizeType", offsetof(PDCoreData, PageSizeType), sizeof(tCDPageSizeType), 13, 1},
    {"PageSizeName", offsetof(PDCoreData, PageSizeName), sizeof(tCDPageSizeName), 14, 128},
    {"Orientation", offsetof(PDCoreData, Orientation), sizeof(tCDOrientation), 142, 1},
    {"InputSlot", offsetof(PDCoreData, InputSlot), sizeof(tCDInputSlot), 143, 1},
    {"InputSlotPaperName", offsetof(PDCoreData, InputSlotPaperName), sizeof(tCDInputSlotPaperName), 144, 34},
    {"Layout", offsetof(PDCoreData, Layout), sizeof(tCDLayout), 178, 1},
    {"Duplex", offsetof(PDCoreData, Duplex), sizeof(tCDDuplex), 179, 1},
    {"ImposDir", offsetof(PDCoreData, ImposDir), sizeof(tCDImposDir), 180, 1},
    {"Collate", offsetof(PDCoreData, Collate), sizeof(tCDCollate), 181, 1},
    {"FaceUp", offsetof(PDCoreData, FaceUp), sizeof(tCDFaceUp), 182, 1},
    {"Binding", offsetof(PDCoreData, Binding), sizeof(tCDBinding), 183, 1},
    {"RevSide2RR", offsetof(PDCoreData, RevSide2RR), sizeof(tCDRevSide2RR), 184, 1},
    {"NUpCount", offsetof(PDCoreData, NUpCount), sizeof(tCDNUpCount), 185, 1},
    {"Gutter", offsetof(PDCoreData, Gutter), sizeof(tCDGutter), 186, 4},
    {"Creep", offsetof(PDCoreData, Creep), sizeof(tCDCreep), 190, 4},
    {"Zoom", offsetof(PDCoreData, Zoom), sizeof(tCDZoom), 194, 2},
    {"ScaleToFit", offsetof(PDCoreData, ScaleToFit), sizeof(tCDScaleToFit), 196, 1},
    {"FullBleed", offsetof(PDCoreData, FullBleed), sizeof(tCDFullBleed), 197, 1},
    {"Staple", offsetof(PDCoreData, Staple), sizeof(tCDStaple), 198, 1},
    {"Punch", offsetof(PDCoreData, Punch), sizeof(tCDPunch), 199, 1},
    {"Fold", offsetof(PDCoreData, Fold), sizeof(tCDFold), 200, 1},
    {"FoldDirection", offsetof(PDCoreData, FoldDirection), sizeof(tCDFoldDirection), 201, 1},
    {"Stitch", offsetof(PDCoreData, Stitch), sizeof(tCDStitch), 202, 1},
    {"Trim", offsetof(PDCoreData, Trim), sizeof(tCDTrim), 203, 1},
    {"Nto1", offsetof(PDCoreData, Nto1), sizeof(tCDNto1), 204, 1},
    {"DivideOutput", offsetof(PDCoreData, DivideOutput), sizeof(tCDDivideOutput), 205, 1},
    {"DivideOutputPages", offsetof(PDCoreData, DivideOutputPages), sizeof(tCDDivideOutputPages), 206, 2},
    {"Offset", offsetof(PDCoreData, Offset), sizeof(tCDOffset), 208, 1},
    {"TargetPaperSize", offsetof(PDCoreData, TargetPaperSize), sizeof(tCDTargetPaperSize), 209, 1},
    {"CustomTargetPaperSizeWidth", offsetof(PDCoreData, CustomTargetPaperSizeWidth), sizeof(tCDCustomTargetPaperSizeWidth), 210, 4},
    {"CustomTargetPaperSizeHeight", offsetof(PDCoreData, CustomTargetPaperSizeHeight), sizeof(tCDCustomTargetPaperSizeHeight), 214, 4},
    {"TargetPaperSizeType", offsetof(PDCoreData, TargetPaperSizeType), sizeof(tCDTargetPaperSizeType), 218, 1},
    {"TargetPaperSizeName", offsetof(PDCoreData, TargetPaperSizeName), sizeof(tCDTargetPaperSizeName), 219, 128},
    {"MediaTypeAuto", offsetof(PDCoreData, MediaTypeAuto), sizeof(tCDMediaTypeAuto), 347, 1},
    {"MediaWeightAuto", offsetof(PDCoreData, MediaWeightAuto), sizeof(tCDMediaWeightAuto), 348, 1},
    {"MediaColorAuto", offsetof(PDCoreData, MediaColorAuto), sizeof(tCDMediaColorAuto), 349, 1},
    {"MediaPrepunchedAuto", offsetof(PDCoreData, MediaPrepunchedAuto), sizeof(tCDMediaPrepunchedAuto), 350, 1},
    {"MediaTypeTray1", offsetof(PDCoreData, MediaTypeTray1), sizeof(tCDMediaTypeTray1), 351, 1},
    {"MediaWeightTray1", offsetof(PDCoreData, MediaWeightTray1), sizeof(tCDMediaWeightTray1), 352, 1},
    {"MediaColorTray1", offsetof(PDCoreData, MediaColorTray1), sizeof(tCDMediaColorTray1), 353, 1},
    {"MediaPrepunchedTray1", offsetof(PDCoreData, MediaPrepunchedTray1), sizeof(tCDMediaPrepunchedTray1), 354, 1},
    {"MediaTypeTray2", offsetof(PDCoreData, MediaTypeTray2), sizeof(tCDMediaTypeTray2), 355, 1},
    {"MediaWeightTray2", offsetof(PDCoreData, MediaWeightTray2), sizeof(tCDMediaWeightTray2), 356, 1},
    {"MediaColorTray2", offsetof(PDCoreData, MediaColorTray2), sizeof(tCDMediaColorTray2), 357, 1},
    {"MediaPrepunchedTray2", offsetof(PDCoreData, MediaPrepunchedTray2), sizeof(tCDMediaPrepunchedTray2), 358, 1},
    {"MediaTypeTray3", offsetof(PDCoreData, MediaTypeTray3), sizeof(tCDMediaTypeTray3), 359, 1},
    {"MediaWeightTray3", offsetof(PDCoreData, MediaWeightTray3), sizeof(tCDMediaWeightTray3), 360, 1},
    {"MediaColorTray3", offsetof(PDCoreData, MediaColorTray3), sizeof(tCDMediaColorTray3), 361, 1},
    {"MediaPrepunchedTray3", offsetof(PDCoreData, MediaPrepunchedTray3), sizeof(tCDMediaPrepunchedTray3), 362, 1},
    {"MediaTypeLCT", offsetof(PDCoreData, MediaTypeLCT), sizeof(tCDMediaTypeLCT), 363, 1},
    {"MediaWeightLCT", offsetof(PDCoreData, MediaWeightLCT), sizeof(tCDMediaWeightLCT), 364, 1},
    {"MediaColorLCT", offsetof(PDCoreData, MediaColorLCT), sizeof(tCDMediaColorLCT), 365, 1},
    {"MediaPrepunchedLCT", offsetof(PDCoreData, MediaPrepunchedLCT), sizeof(tCDMediaPrepunchedLCT), 366, 1},
    {"MediaTypeMBT", offsetof(PDCoreData, MediaTypeMBT), sizeof(tCDMediaTypeMBT), 367, 1},
    {"MediaWeightMBT", offsetof(PDCoreData, MediaWeightMBT), sizeof(tCDMediaWeightMBT), 368, 1},
    {"MediaColorMBT", offsetof(PDCoreData, MediaColorMBT), sizeof(tCDMediaColorMBT), 369, 1},
    {"MediaPrepunchedMBT", offsetof(PDCoreData, MediaPrepunchedMBT), sizeof(tCDMediaPrepunchedMBT), 370, 1},
    {"OHP", offsetof(PDCoreData, OHP), sizeof(tCDOHP), 371, 1},
    {"OHPPrinted", offsetof(PDCoreData, OHPPrinted), sizeof(tCDOHPPrinted), 372, 1},
    {"FrontCoverTray", offsetof(PDCoreData, FrontCoverTray), sizeof(tCDFrontCoverTray), 373, 1},
    {"BackCoverTray", offsetof(PDCoreData, BackCoverTray), sizeof(tCDBackCoverTray), 374, 1},
    {"OutputBin", offsetof(PDCoreData, OutputBin), sizeof(tCDOutputBin), 375, 1},
    {"Resolution", offsetof(PDCoreData, Resolution), sizeof(tCDResolution), 376, 1},
    {"Screening", offsetof(PDCoreData, Screening), sizeof(tCDScreening), 377, 1},
    {"ScreenFreq", offsetof(PDCoreData, ScreenFreq), sizeof(tCDScreenFreq), 378, 1},
    {"ScreenAngle", offsetof(PDCoreData, ScreenAngle), sizeof(tCDScreenAngle), 379, 1},
    {"ScreenDot", offsetof(PDCoreData, ScreenDot), sizeof(tCDScreenDot), 380, 1},
    {"ToneCurve", offsetof(PDCoreData, ToneCurve), sizeof(tCDToneCurve), 381, 192},
    {"PrintQuality", offsetof(PDCoreData, PrintQuality), sizeof(tCDPrintQuality), 573, 1},
    {"ImageProcessing", offsetof(PDCoreData, ImageProcessing), sizeof(tCDImageProcessing), 574, 1},
    {"Smoothing", offsetof(PDCoreData, Smoothing), sizeof(tCDSmoothing), 575, 1},
    {"UseCIEColor", offsetof(PDCoreData, UseCIEColor), sizeof(tCDUseCIEColor), 576, 1},
    {"PrintPosition", offsetof(PDCoreData, PrintPosition), sizeof(tCDPrintPosition), 577, 1},
    {"DateStamp", offsetof(PDCoreData, DateStamp), sizeof(tCDDateStamp), 578, 1},
    {"Tandem", offsetof(PDCoreData, Tandem), sizeof(tCDTandem), 579, 1},
    {"WaitMode", offsetof(PDCoreData, WaitMode), sizeof(tCDWaitMode), 580, 1},
    {"HeaderPage", offsetof(PDCoreData, HeaderPage), sizeof(tCDHeaderPage), 581, 1},
    {"FrontCoverPaperName", offsetof(PDCoreData, FrontCoverPaperName), sizeof(tCDFrontCoverPaperName), 582, 34},
    {"BackCoverPaperName", offsetof(PDCoreData, BackCoverPaperName), sizeof(tCDBackCoverPaperName), 616, 34},
    {"PIFrontCoverTray", offsetof(PDCoreData, PIFrontCoverTray), sizeof(tCDPIFrontCoverTray), 650, 1},
    {"PIBackCoverTray", offsetof(PDCoreData, PIBackCoverTray), sizeof(tCDPIBackCoverTray), 651, 1},
    {"PIFrontSheets", offsetof(PDCoreData, PIFrontSheets), sizeof(tCDPIFrontSheets), 652, 1},
    {"PIBackSheets", offsetof(PDCoreData, PIBackSheets), sizeof(tCDPIBackSheets), 653, 1},
    {"FrontCoverPrinted", offsetof(PDCoreData, FrontCoverPrinted), sizeof(tCDFrontCoverPrinted), 654, 1},
    {"BackCoverPrinted", offsetof(PDCoreData, BackCoverPrinted), sizeof(tCDBackCoverPrinted), 655, 1},
    {"ImageShiftType", offsetof(PDCoreData, ImageShiftType), sizeof(tCDImageShiftType), 656, 1},
    {"HorizontalShift", offsetof(PDCoreData, HorizontalShift), sizeof(tCDHorizontalShift), 657, 4},
    {"VerticalShift", offsetof(PDCoreData, VerticalShift), sizeof(tCDVerticalShift), 661, 4},
    {"ShiftFrontBack", offsetof(PDCoreData, ShiftFrontBack), sizeof(tCDShiftFrontBack), 665, 1},
    {"HorizontalShiftBack", offsetof(PDCoreData, HorizontalShiftBack), sizeof(tCDHorizontalShiftBack), 666, 4},
    {"VerticalShiftBack", offsetof(PDCoreData, VerticalShiftBack), sizeof(tCDVerticalShiftBack), 670, 4},
    {"FormPrintPattern", offsetof(PDCoreData, FormPrintPattern), sizeof(tCDFormPrintPattern), 674, 1},
    {"JobForm", offsetof(PDCoreData, JobForm), sizeof(tCDJobForm), 675, 4},
    {"JobFormPageCount", offsetof(PDCoreData, JobFormPageCount), sizeof(tCDJobFormPageCount), 679, 4},
    {"Prepend", offsetof(PDCoreData, Prepend), sizeof(tCDPrepend), 683, 4},
    {"Append", offsetof(PDCoreData, Append), sizeof(tCDAppend), 687, 4},
    {"PageNumberingMode", offsetof(PDCoreData, PageNumberingMode), sizeof(tCDPageNumberingMode), 691, 1},
    {"PageNumberingStartPage", offsetof(PDCoreData, PageNumberingStartPage), sizeof(tCDPageNumberingStartPage), 692, 2},
    {"PageNumberingStartingNumber", offsetof(PDCoreData, PageNumberingStartingNumber), sizeof(tCDPageNumberingStartingNumber), 694, 2},
    {"SetNumberingMode", offsetof(PDCoreData, SetNumberingMode), sizeof(tCDSetNumberingMode), 696, 1},
    {"SetNumberingStartingNumber", offsetof(PDCoreData, SetNumberingStartingNumber), sizeof(tCDSetNumberingStartingNumber), 697, 2},
    {"SendWindowsMessage", offsetof(PDCoreData, SendWindowsMessage), sizeof(tCDSendWindowsMessage), 699, 1},
    {"SendWindowsMessageTarget", offsetof(PDCoreData, SendWindowsMessageTarget), sizeof(tCDSendWindowsMessageTarget), 700, 66},
    {"SendEMail", offsetof(PDCoreData, SendEMail), sizeof(tCDSendEMail), 766, 1},
    {"SendEMailAddress", offsetof(PDCoreData, SendEMailAddress), sizeof(tCDSendEMailAddress), 767, 251},
    {"UserAuthentification", offsetof(PDCoreData, UserAuthentification), sizeof(tCDUserAuthentification), 1018, 1},
    {"UserAuthentificationUserName", offsetof(PDCoreData, UserAuthentificationUserName), sizeof(tCDUserAuthentificationUserName), 1019, 257},
    {"UserAuthentificationPassword", offsetof(PDCoreData, UserAuthentificationPassword), sizeof(tCDUserAuthentificationPassword), 1276, 65},
    {"AccountTrack", offsetof(PDCoreData, AccountTrack), sizeof(tCDAccountTrack), 1341, 1},
    {"AccountTrackDepartmentName", offsetof(PDCoreData, AccountTrackDepartmentName), sizeof(tCDAccountTrackDepartmentName), 1342, 9},
    {"AccountTrackPassword", offsetof(PDCoreData, AccountTrackPassword), sizeof(tCDAccountTrackPassword), 1351, 9},
    {"WaitModeSecurePrintID", offsetof(PDCoreData, WaitModeSecurePrintID), sizeof(tCDWaitModeSecurePrintID), 1360, 9},
    {"WaitModePassword", offsetof(PDCoreData, WaitModePassword), sizeof(tCDWaitModePassword), 1369, 9},
    {"OutputMethod", offsetof(PDCoreData, OutputMethod), sizeof(tCDOutputMethod), 1378, 1},
    {"OutputMethodUserboxNumber", offsetof(PDCoreData, OutputMethodUserboxNumber), sizeof(tCDOutputMethodUserboxNumber), 1379, 10},
    {"OutputMethodFileName", offsetof(PDCoreData, OutputMethodFileName), sizeof(tCDOutputMethodFileName), 1389, 121},
    {"Tab1Tray", offsetof(PDCoreData, Tab1Tray), sizeof(tCDTab1Tray), 1510, 1},
    {"Tab2Tray", offsetof(PDCoreData, Tab2Tray), sizeof(tCDTab2Tray), 1511, 1},
    {"Tab1PageSize", offsetof(PDCoreData, Tab1PageSize), sizeof(tCDTab1PageSize), 1512, 1},
    {"Tab2PageSize", offsetof(PDCoreData, Tab2PageSize), sizeof(tCDTab2PageSize), 1513, 1},
    {"Tab1NumOfTabs", offsetof(PDCoreData, Tab1NumOfTabs), sizeof(tCDTab1NumOfTabs), 1514, 2},
    {"Tab2NumOfTabs", offsetof(PDCoreData, Tab2NumOfTabs), sizeof(tCDTab2NumOfTabs), 1516, 2},
    {"TabImageShift", offsetof(PDCoreData, TabImageShift), sizeof(tCDTabImageShift), 1518, 1},
    {"TabImageShiftRange", offsetof(PDCoreData, TabImageShiftRange), sizeof(tCDTabImageShiftRange), 1519, 4},
    {"Tab1SpaceAbove", offsetof(PDCoreData, Tab1SpaceAbove), sizeof(tCDTab1SpaceAbove), 1523, 4},
    {"Tab2SpaceAbove", offsetof(PDCoreData, Tab2SpaceAbove), sizeof(tCDTab2SpaceAbove), 1527, 4},
    {"Tab1Height", offsetof(PDCoreData, Tab1Height), sizeof(tCDTab1Height), 1531, 4},
    {"Tab2Height", offsetof(PDCoreData, Tab2Height), sizeof(tCDTab2Height), 1535, 4},
    {"Tab1SpaceBelow", offsetof(PDCoreData, Tab1SpaceBelow), sizeof(tCDTab1SpaceBelow), 1539, 4},
    {"Tab2SpaceBelow", offsetof(PDCoreData, Tab2SpaceBelow), sizeof(tCDTab2SpaceBelow), 1543, 4},
    {"Tab1FontName", offsetof(PDCoreData, Tab1FontName), sizeof(tCDTab1FontName), 1547, 51},
    {"Tab2FontName", offsetof(PDCoreData, Tab2FontName), sizeof(tCDTab2FontName), 1598, 51},
    {"Tab1FontBold", offsetof(PDCoreData, Tab1FontBold), sizeof(tCDTab1FontBold), 1649, 1},
    {"Tab2FontBold", offsetof(PDCoreData, Tab2FontBold), sizeof(tCDTab2FontBold), 1650, 1},
    {"Tab1FontItalic", offsetof(PDCoreData, Tab1FontItalic), sizeof(tCDTab1FontItalic), 1651, 1},
    {"Tab2FontItalic", offsetof(PDCoreData, Tab2FontItalic), sizeof(tCDTab2FontItalic), 1652, 1},
    {"Tab1FontSize", offsetof(PDCoreData, Tab1FontSize), sizeof(tCDTab1FontSize), 1653, 2},
    {"Tab2FontSize", offsetof(PDCoreData, Tab2FontSize), sizeof(tCDTab2FontSize), 1655, 2},
    {"Tab1LineSpacing", offsetof(PDCoreData, Tab1LineSpacing), sizeof(tCDTab1LineSpacing), 1657, 2},
    {"Tab2LineSpacing", offsetof(PDCoreData, Tab2LineSpacing), sizeof(tCDTab2LineSpacing), 1659, 2},
    {"Tab1Orientation", offsetof(PDCoreData, Tab1Orientation), sizeof(tCDTab1Orientation), 1661, 1},
    {"Tab2Orientation", offsetof(PDCoreData, Tab2Orientation), sizeof(tCDTab2Orientation), 1662, 1},
    {"Tab1Position", offsetof(PDCoreData, Tab1Position), sizeof(tCDTab1Position), 1663, 1},
    {"Tab2Position", offsetof(PDCoreData, Tab2Position), sizeof(tCDTab2Position), 1664, 1},
    {"Tab1TextPosition", offsetof(PDCoreData, Tab1TextPosition), sizeof(tCDTab1TextPosition), 1665, 4},
    {"Tab2TextPosition", offsetof(PDCoreData, Tab2TextPosition), sizeof(tCDTab2TextPosition), 1669, 4},
    {"EnhancedSecurity", offsetof(PDCoreData, EnhancedSecurity), sizeof(tCDEnhancedSecurity), 1673, 1},
    {"PageSpecificForms", offsetof(PDCoreData, PageSpecificForms), sizeof(tCDPageSpecificForms), 1674, 1028},
    {"ChapterMode", offsetof(PDCoreData, ChapterMode), sizeof(tCDChapterMode), 2702, 1},
    {"ChapterPages", offsetof(PDCoreData, ChapterPages), sizeof(tCDChapterPages), 2703, 122},
    {"PageSpecificTrays", offsetof(PDCoreData, PageSpecificTrays), sizeof(tCDPageSpecificTrays), 2825, 21202},
};

// Walks kLayout in order and checks three things per field: the compiled member matches the
// format, the fields sit back to back, and the walkable kPDFields table agrees row by row.
TEST(RecordLayout, EveryFieldAtItsOffsetAndWidth)
{
    // Both counts are pinned, so adding a member to the walkable table without a row here, or a
    // row here without the member, fails before the loop runs.
    ASSERT_EQ(std::size(kLayout), 154u);
    ASSERT_EQ(kPDFieldCount, 154u);
    // Expected start of the next field; it begins at 4, past the header bytes at offset 0, and is
    // carried from row to row.
    size_t next = 4;
    for (size_t i = 0; i < std::size(kLayout); ++i) {
        const FieldLayout& f = kLayout[i];
        // Puts the field name on every failure raised in this iteration, so a broken row names
        // itself among 154.
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.actualOffset, f.offset);
        EXPECT_EQ(f.actualWidth, f.width);
        // Contiguity check: PageSize sits at 4 with width 1, so CustomPageSizeWidth must start at
        // 5; with width 4, CustomPageSizeHeight must start at 9. Any padding shows up as a gap
        // here.
        EXPECT_EQ(f.offset, next) << "fields follow each other without padding";
        // Advances from the format's values, not the compiled ones, so one misplaced member
        // reports only its own rows.
        next = f.offset + f.width;
        // The walkable field table agrees with the members.
        EXPECT_STREQ(kPDFields[i].name, f.name);
        // kPDFields is compared by index, so its row order must follow kLayout exactly, not just
        // hold the same names.
        EXPECT_EQ(kPDFields[i].offset, f.offset);
        EXPECT_EQ(kPDFields[i].width, f.width);
    }
    // The last row, PageSpecificTrays, starts at 2825 and is 21202 wide, so the fields end at
    // 24027.
    EXPECT_EQ(next, 24027u) << "the last field ends at the last byte";
    // Equal to the field end, so the struct has no trailing padding and its size is the stored
    // size.
    EXPECT_EQ(sizeof(PDCoreData), 24027u);
    // Version must stay at the very start, which is what lets the first field begin at 4.
    EXPECT_EQ(offsetof(PDCoreData, Version), 0u);
}

// Writes numbers through the fields' Set and reads the raw bytes, so the check covers the stored
// order, not just the round trip.
TEST(RecordLayout, NumbersAreBigEndian)
{
    // The record is 24027 bytes, so it is allocated on the heap; b stays valid for as long as data
    // holds it.
    auto data = std::make_unique<PDCoreData>();
    // b points into the record, so it sees every later Set without being fetched again.
    const unsigned char* b = PDBytes(*data);

    // 100 is 0x0064; stored high byte first, it gives 00 at offset 194 and 64 at 195.
    data->Zoom.Set(100);
    EXPECT_EQ(b[194], 0x00);
    EXPECT_EQ(b[195], 0x64);
    EXPECT_EQ(data->Zoom.Get(), 100);

    // -1 as a 4-byte two's complement value is FF FF FF FF at offsets 186 to 189; Get returning -1
    // shows Gutter reads back as signed.
    data->Gutter.Set(-1);
    for (int i = 186; i <= 189; ++i)
        EXPECT_EQ(b[i], 0xFF) << i;
    EXPECT_EQ(data->Gutter.Get(), -1);

    // The unsigned maximum gives the same four FF bytes at 675 to 678 as a signed -1 would.
    data->JobForm.Set(0xFFFFFFFFu);
    for (int i = 675; i <= 678; ++i)
        EXPECT_EQ(b[i], 0xFF) << i;

    // 210000 = 3·65536 + 0x34·256 + 0x50 = 196608 + 13312 + 80, so the bytes at 5 to 8 are 00 03
    // 34 50.
    data->CustomPageSizeWidth.Set(210000);  // 00 03 34 50
    const unsigned char width[] = {0x00, 0x03, 0x34, 0x50};
    EXPECT_EQ(std::memcmp(b + 5, width, 4), 0);

    // -2000 is 2^32 − 2000 = 0xFFFFF830 in two's complement, so offsets 657 to 660 hold FF FF F8
    // 30, and Get recovers the sign.
    data->HorizontalShift.Set(-2000);  // FF FF F8 30
    const unsigned char shift[] = {0xFF, 0xFF, 0xF8, 0x30};
    EXPECT_EQ(std::memcmp(b + 657, shift, 4), 0);
    EXPECT_EQ(data->HorizontalShift.Get(), -2000);

    // The schema word fills bytes 0 to 3, also big-endian, and reads back unchanged.
    PDSetSchemaWord(*data, 0x12345678u);
    const unsigned char schema[] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(std::memcmp(b, schema, 4), 0);
    EXPECT_EQ(PDGetSchemaWord(*data), 0x12345678u);
}

// A new record is zero in every byte from 4 to the end, and a copy reproduces the source byte for
// byte, header included.
TEST(RecordLayout, ConstructionZeroFillsAndCopiesBytes)
{
    auto data = std::make_unique<PDCoreData>();
    const unsigned char* b = PDBytes(*data);
    // Bytes 0 to 3 are left out; ASSERT stops at the first nonzero byte, so a wrong constructor
    // reports once instead of thousands of times.
    for (size_t i = 4; i < kPDCoreDataSize; ++i)
        ASSERT_EQ(b[i], 0) << "byte " << i;
    // A zero Zoom shows that construction only clears the bytes and applies no default settings.
    EXPECT_EQ(data->Zoom.Get(), 0) << "a new record is not the default record";

    // A byte field, a text field and the header bytes are each set, so the comparison below covers
    // every kind of content.
    data->Staple.value = ePDLStaple_2Staple;
    std::strcpy(data->PageSizeName.text(), "Custom A");
    PDSetSchemaWord(*data, 0xCAFEF00Du);
    auto copy = std::make_unique<PDCoreData>(*data);
    // The comparison starts at byte 0, so the copy must also carry the schema word.
    EXPECT_EQ(std::memcmp(PDBytes(*copy), b, kPDCoreDataSize), 0);
}

// Copy-constructs a record with itself as the source over memory full of junk; the required result
// is the same as a new record: bytes 4 to the end are zero.
TEST(RecordLayout, CopyFromItselfCopiesNothing)
{
    // Placement-construct over garbage from itself: the feature fields end
    // up as a new record's, zero.
    auto storage = std::make_unique<unsigned char[]>(sizeof(PDCoreData));
    // 0xAB in every byte means any byte the constructor leaves untouched stays nonzero and fails
    // the check.
    std::memset(storage.get(), 0xAB, sizeof(PDCoreData));
    PDCoreData* data = reinterpret_cast<PDCoreData*>(storage.get());
    // Source and destination are the same object, so the constructor reads bytes it may already
    // have written.
    new (data) PDCoreData(*data);
    // Only bytes 4 onward are required to be zero; bytes 0 to 3 are not checked.
    for (size_t i = 4; i < kPDCoreDataSize; ++i)
        ASSERT_EQ(storage[i], 0) << "byte " << i;
}

// A field's id is its address inside one particular record, so ids differ between fields and
// between records, and PDFieldAt and PDFieldIndex convert between ids and table positions.
TEST(RecordLayout, FieldIdentityIsTheAddress)
{
    auto a = std::make_unique<PDCoreData>();
    auto b = std::make_unique<PDCoreData>();
    // Two fields of one record never share an id.
    EXPECT_NE(PDFieldId(a->Staple), PDFieldId(a->Punch));
    // The same field in two records gets two ids, because the address differs.
    EXPECT_NE(PDFieldId(a->Staple), PDFieldId(b->Staple));
    // Asking twice for the same field gives the same id.
    EXPECT_EQ(PDFieldId(a->Staple), PDFieldId(a->Staple));
    // No real field's id equals EmptyCDTrait, so EmptyCDTrait can stand for "no field".
    EXPECT_NE(PDFieldId(a->Staple), &EmptyCDTrait);

    // Collects every id so that a duplicate shows up as a failed insert.
    std::set<const CDTrait*> seen;
    for (unsigned i = 0; i < kPDFieldCount; ++i) {
        const CDTrait* id = PDFieldAt(*a, i);
        // insert's second member is false on a repeat, and the failure names the field from
        // kPDFields.
        EXPECT_TRUE(seen.insert(id).second) << kPDFields[i].name;
        // PDFieldIndex must undo PDFieldAt for every position, 0 to 153.
        EXPECT_EQ(PDFieldIndex(*a, id), static_cast<int>(i));
        // The same id looked up in another record gives -1, because the address lies in a.
        EXPECT_EQ(PDFieldIndex(*b, id), -1) << "an id matches its own record only";
    }
    // The ends of the walk match the first and last rows of kLayout, so index order is the layout
    // order.
    EXPECT_EQ(PDFieldAt(*a, 0), PDFieldId(a->PageSize));
    EXPECT_EQ(PDFieldAt(*a, 153), PDFieldId(a->PageSpecificTrays));
    // EmptyCDTrait is not found in any position and gives -1, the same answer as an id from
    // another record.
    EXPECT_EQ(PDFieldIndex(*a, &EmptyCDTrait), -1);
}

}  // namespace
