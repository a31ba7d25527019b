// The default settings record and the verification that repairs a record
// received from outside (ticket, job options, saved settings, text form).
#pragma once

#include "record.h"

// Copies the default record (all 24,027 bytes, schema word included) into
// record. The default record is built on the first call and kept for the
// life of the process.
void PDGetCoreDefaults(PDCoreData& record);

// Repairs record in place: a record of another schema becomes the default
// record; every invalid field gets its default. True when nothing had to be
// repaired. A repaired record verifies again unchanged with true.
bool PDVerifyCoreData(PDCoreData& record);

// True for the page sizes whose tab defaults are the inch ones (Tabloid to
// Statement, the three wide inch sizes, Letter Tab).
bool PDIsInchPaperFamily(unsigned pageSize);

// The per-field checks: true when the field is valid, otherwise the field
// gets its default and the result is false.
template <typename T>
bool VerifyFeature(T& field, const PDLFeature& descriptor, const PDCoreData& record);
template <typename T>
bool VerifyFeatureAndAllowInvalid(T& field, const PDLFeature& descriptor, const PDCoreData& record);
template <typename T, typename D>
bool VerifyRange(T& field, const D& descriptor, const PDCoreData& record);
template <typename T, typename D>
bool VerifyArray(T& field, const D& descriptor, unsigned long size, const PDCoreData& record);

// The default writers.
template <typename T>
void GetCoreDefaultsFeature(T& field, const PDLFeature& descriptor);
template <typename T, typename D>
void GetCoreDefaultsRange(T& field, const D& descriptor);
template <typename T, typename D>
void GetCoreDefaultsArray(T& field, const D& descriptor);
