// Facts about the running system, asked by a four-character selector.
#pragma once

#include "CFBase.h"

typedef UInt32 OSType;

// The system version as 0xMMmb (0x1050 = 10.5.0).
constexpr OSType gestaltSystemVersion = 0x73797376;  // 'sysv'
enum : OSStatus { gestaltUndefSelectorErr = -5551 };

// The value of a selector; gestaltUndefSelectorErr for one that was never
// set.
OSStatus Gestalt(OSType selector, SInt32* response);
// Sets (or replaces) the value the system answers for a selector: the
// host program that plays the system decides what it reports.
OSStatus SetGestaltValue(OSType selector, SInt32 value);
