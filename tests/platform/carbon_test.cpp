// The Carbon stand-in: controls found by signature and id, embedded across
// windows, their state; event handlers in their order; nibs of a bundle;
// Gestalt. And the bundles, identifiers and plug-in counts they sit on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../common/environment-helpers.h"
#include "CFPlugIn.h"
#include "CFUUID.h"
#include "Carbon.h"
#include "CoreFoundation.h"

namespace {

// This one value serves as the signature in control IDs and as the command ID in the nib text.
constexpr OSType kSignature = 0x7A717331;  // 'zqs1'

// Listener writes through this pointer, so a test must point it at its own vector before sending
// events and reset it afterwards.
std::vector<std::string>* gHeard = nullptr;

// Each handler's user data is its name. Returning eventNotHandledErr for "passes" lets dispatch go
// on to the next handler, while noErr ends it. The control parameter is read but not used.
OSStatus Listener(EventHandlerCallRef, EventRef event, void* name) {
    gHeard->push_back(static_cast<const char*>(name));
    ControlRef control = nullptr;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control);
    return std::string(static_cast<const char*>(name)) == "passes" ? static_cast<OSStatus>(eventNotHandledErr)
                                                                   : static_cast<OSStatus>(noErr);
}

// A bundle folder with Info.plist, a nib and a strings table.
std::string MakeBundle(const std::string& folder) {
    // The plist gives the identifier and version that the CFBundle test looks up. The nib holds
    // two windows, one of them with a push button of id 7 titled "Go on". The strings table maps
    // "##Go" to a value with escaped quotes.
    const std::string bundle = folder + "/test.plugin";
    ::mkdir(bundle.c_str(), 0755);
    ::mkdir((bundle + "/Contents").c_str(), 0755);
    ::mkdir((bundle + "/Contents/Resources").c_str(), 0755);
    ::mkdir((bundle + "/Contents/Resources/en.lproj").c_str(), 0755);
    std::ofstream(bundle + "/Contents/Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>com.lumora.test.bundle</string>"
           "<key>CFBundleVersion</key><string>2.0.254</string></dict></plist>\n";
    std::ofstream(bundle + "/Contents/Resources/Panel.nib")
        << "# a test panel\nwindow Main 0 0 100 200\ncontrol zqs1 7 pushbutton 10 10 30 90 command=zqs1 Go on\n"
           "window Other 0 0 10 10\n";
    std::ofstream(bundle + "/Contents/Resources/en.lproj/Localizable.strings")
        << "/* strings */\n\"##Go\" = \"Go \\\"now\\\"\";\n";
    return bundle;
}

}  // namespace

TEST(CFUUID, FromTextAndBytes) {
    // Parsing accepts lowercase hex, but the text created back is always uppercase.
    CFUUIDRef a = CFUUIDCreateFromString(nullptr, CFSTR("a996fd7e-b738-11d3-8519-0050e4603277"));
    ASSERT_NE(a, nullptr);
    CFStringRef text = CFUUIDCreateString(nullptr, a);
    EXPECT_TRUE(CFEqual(text, CFSTR("A996FD7E-B738-11D3-8519-0050E4603277")));
    CFRelease(text);
    CFUUIDRef b = CFUUIDCreateFromUUIDBytes(nullptr, CFUUIDGetUUIDBytes(a));
    EXPECT_TRUE(CFEqual(a, b));
    EXPECT_FALSE(CFEqual(a, IUnknownUUID));
    EXPECT_EQ(IUnknownUUID, IUnknownUUID);
    // A short group takes leading zeros.
    CFUUIDRef shortGroup = CFUUIDCreateFromString(nullptr, CFSTR("58F9A402-70D3-4956-97D1-30FB7C97950"));
    ASSERT_NE(shortGroup, nullptr);
    text = CFUUIDCreateString(nullptr, shortGroup);
    EXPECT_TRUE(CFEqual(text, CFSTR("58F9A402-70D3-4956-97D1-030FB7C97950")));
    CFRelease(text);
    // Rejected here: an empty string, a single group, an extra group, a non-hex digit, and a last
    // group one digit too long.
    for (const char* bad : {"", "58F9A402", "58F9A402-70D3-4956-97D1-30FB7C97950-1", "Z8F9A402-70D3-4956-97D1-30FB7C97950",
                            "58F9A402-70D3-4956-97D1-0030FB7C97950"}) {
        CFStringRef string = CFStringCreateWithCString(nullptr, bad, kCFStringEncodingASCII);
        EXPECT_EQ(CFUUIDCreateFromString(nullptr, string), nullptr) << bad;
        CFRelease(string);
    }
    // Instance counts are kept per UUID value, not per object. Adding through a and b gives 2. Two
    // removals through a then leave b at 0.
    CFPlugInAddInstanceForFactory(a);
    CFPlugInAddInstanceForFactory(b);
    EXPECT_EQ(CFPlugInGetInstanceCountForFactory(a), 2);
    CFPlugInRemoveInstanceForFactory(a);
    CFPlugInRemoveInstanceForFactory(a);
    EXPECT_EQ(CFPlugInGetInstanceCountForFactory(b), 0);
    CFRelease(shortGroup);
    CFRelease(a);
    CFRelease(b);
}

TEST(CFBundle, InfoResourcesStringsAndNib) {
    lumora_test::TemporaryFolder folder;
    lumora_test::ScopedEnvironment environment(lumora_test::Variables{{"LANG", "en_US.UTF-8"}});
    const std::string path = MakeBundle(folder.Path());
    CFStringRef text = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, true);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    ASSERT_NE(bundle, nullptr);
    // Creating a bundle again from the same URL returns the same object with another reference.
    // The CFRelease drops that extra reference, and lookup by identifier still finds the bundle.
    EXPECT_EQ(CFBundleCreate(nullptr, url), bundle);
    CFRelease(bundle);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.lumora.test.bundle")), bundle);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.lumora.none")), nullptr);
    EXPECT_TRUE(CFEqual(CFBundleGetValueForInfoDictionaryKey(bundle, kCFBundleVersionKey), CFSTR("2.0.254")));

    // A key found in the table yields its value with the escapes undone. A missing key yields the
    // value argument unchanged.
    CFStringRef go = CFBundleCopyLocalizedString(bundle, CFSTR("##Go"), CFSTR("Go"), nullptr);
    EXPECT_TRUE(CFEqual(go, CFSTR("Go \"now\"")));
    CFRelease(go);
    CFStringRef fallback = CFBundleCopyLocalizedString(bundle, CFSTR("##Stop"), CFSTR("Stop"), nullptr);
    EXPECT_TRUE(CFEqual(fallback, CFSTR("Stop")));
    CFRelease(fallback);
    EXPECT_FALSE(CFBundleLoadExecutable(bundle)) << "the bundle names no executable";

    IBNibRef nib = nullptr;
    // A missing nib file and a missing window inside a nib give different errors.
    EXPECT_EQ(CreateNibReferenceWithCFBundle(bundle, CFSTR("Missing"), &nib), kIBCarbonRuntimeCantFindNibFile);
    ASSERT_EQ(CreateNibReferenceWithCFBundle(bundle, CFSTR("Panel"), &nib), noErr);
    WindowRef window = nullptr;
    EXPECT_EQ(CreateWindowFromNib(nib, CFSTR("Absent"), &window), errCouldNotFindNibResource);
    ASSERT_EQ(CreateWindowFromNib(nib, CFSTR("Main"), &window), noErr);
    // The window outlives its nib reference.
    DisposeNibReference(nib);
    const ControlID id{kSignature, 7};
    ControlRef button = nullptr;
    ASSERT_EQ(GetControlByID(window, &id, &button), noErr);
    CFStringRef title = nullptr;
    CopyControlTitleAsCFString(button, &title);
    EXPECT_TRUE(CFEqual(title, CFSTR("Go on")));
    CFRelease(title);
    UInt32 command = 0;
    GetControlCommandID(button, &command);
    EXPECT_EQ(command, kSignature);
    DisposeWindow(window);
    // Disposing a window invalidates the controls it owns.
    EXPECT_FALSE(IsValidControlHandle(button));
    CFRelease(url);
    CFRelease(text);
}

TEST(Carbon, ControlsMoveBetweenWindowsAndHandlersRunInOrder) {
    const Rect bounds{0, 0, 100, 100};
    WindowRef first = nullptr, second = nullptr;
    CreateNewWindow(&bounds, &first);
    CreateNewWindow(&bounds, &second);
    ControlRef pane = nullptr, button = nullptr;
    CreateUserPaneControl(first, &bounds, 0, &pane);
    CreatePushButtonControl(second, &bounds, CFSTR("Settings"), &button);
    const ControlID id{kSignature, 1004};
    SetControlID(button, &id);
    ControlRef found = nullptr;
    // Until it is embedded, the button belongs to the second window, so the first window cannot
    // find it.
    EXPECT_EQ(GetControlByID(first, &id, &found), errUnknownControl);
    // Embedding moves the button into the first window, so disposing the second window later
    // leaves it alive.
    EXPECT_EQ(EmbedControl(button, pane), noErr);
    EXPECT_EQ(EmbedControl(pane, button), paramErr) << "a control cannot hold its container";
    EXPECT_EQ(GetControlOwner(button), first);
    EXPECT_EQ(GetControlByID(first, &id, &found), noErr);
    EXPECT_EQ(found, button);
    UInt16 count = 0;
    CountSubControls(pane, &count);
    EXPECT_EQ(count, 1);
    DisposeWindow(second);
    EXPECT_TRUE(IsValidControlHandle(button)) << "the button moved out of the disposed window";

    DisableControl(button);
    EXPECT_FALSE(IsControlEnabled(button));
    EnableControl(button);
    EXPECT_TRUE(IsControlEnabled(button));
    CFStringRef text = CFSTR("x");
    // A push button does not take the static text tag.
    EXPECT_EQ(SetControlData(button, 0, kControlStaticTextCFStringTag, sizeof text, &text), errDataNotSupported);

    std::vector<std::string> heard;
    gHeard = &heard;
    const EventTypeSpec hit{kEventClassControl, kEventControlHit};
    EventHandlerRef firstHandler = nullptr, secondHandler = nullptr;
    InstallEventHandler(GetControlEventTarget(button), Listener, 1, &hit, const_cast<char*>("handles"), &firstHandler);
    InstallEventHandler(GetControlEventTarget(button), Listener, 1, &hit, const_cast<char*>("passes"), &secondHandler);
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassControl, kEventControlHit, 0, 0, &event);
    SetEventParameter(event, kEventParamDirectObject, typeControlRef, sizeof button, &button);
    EXPECT_EQ(SendEventToEventTarget(event, GetControlEventTarget(button)), noErr);
    // The handler installed last runs first. "passes" declines, so "handles" runs after it.
    EXPECT_EQ(heard, (std::vector<std::string>{"passes", "handles"}));
    EXPECT_EQ(RemoveEventHandler(firstHandler), noErr);
    EXPECT_EQ(RemoveEventHandler(firstHandler), paramErr);
    // Only "passes" is left and it declines, so the send as a whole reports the event as not
    // handled.
    EXPECT_EQ(SendEventToEventTarget(event, GetControlEventTarget(button)), eventNotHandledErr);
    WindowRef window = nullptr;
    // Asking for a parameter under another type than the one stored reports it as not found.
    EXPECT_EQ(GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window, nullptr, &window),
              eventParameterNotFoundErr);
    ReleaseEvent(event);
    // Disposing the window takes the embedded button with it, along with the handlers installed on
    // it.
    DisposeWindow(first);
    EXPECT_FALSE(IsValidControlHandle(button));
    EXPECT_EQ(RemoveEventHandler(secondHandler), paramErr) << "the handler went with its control";
    gHeard = nullptr;
}

TEST(Gestalt, AnswersWhatTheHostSet) {
    SInt32 value = 0;
    // Gestalt answers only selectors the host has set with SetGestaltValue; any other selector
    // gives gestaltUndefSelectorErr.
    EXPECT_EQ(Gestalt(0x74657374, &value), gestaltUndefSelectorErr);
    SetGestaltValue(gestaltSystemVersion, 0x1049);
    EXPECT_EQ(Gestalt(gestaltSystemVersion, &value), noErr);
    EXPECT_EQ(value, 0x1049);
}
