// The short names of the rule tables (see constraint-engine-private.h).
// Include this header last in an engine-*.cpp, right before its .def: the
// names are short so that a row reads like the table it comes from.
#pragma once

#include "constraint-engine-private.h"

// PD_MAP(m, F, a, b, ...) -> m(F, a), m(F, b), ... for up to 8 arguments.
#define PD_MAP_1(m, F, a) m(F, a)
#define PD_MAP_2(m, F, a, ...) m(F, a), PD_MAP_1(m, F, __VA_ARGS__)
#define PD_MAP_3(m, F, a, ...) m(F, a), PD_MAP_2(m, F, __VA_ARGS__)
#define PD_MAP_4(m, F, a, ...) m(F, a), PD_MAP_3(m, F, __VA_ARGS__)
#define PD_MAP_5(m, F, a, ...) m(F, a), PD_MAP_4(m, F, __VA_ARGS__)
#define PD_MAP_6(m, F, a, ...) m(F, a), PD_MAP_5(m, F, __VA_ARGS__)
#define PD_MAP_7(m, F, a, ...) m(F, a), PD_MAP_6(m, F, __VA_ARGS__)
#define PD_MAP_8(m, F, a, ...) m(F, a), PD_MAP_7(m, F, __VA_ARGS__)
#define PD_MAP_PICK(_1, _2, _3, _4, _5, _6, _7, _8, name, ...) name
#define PD_MAP(m, F, ...)                                                                              \
    PD_MAP_PICK(__VA_ARGS__, PD_MAP_8, PD_MAP_7, PD_MAP_6, PD_MAP_5, PD_MAP_4, PD_MAP_3, PD_MAP_2, \
                PD_MAP_1)(m, F, __VA_ARGS__)

// The enumerator of choice v of feature F: PD_CHOICE(Staple, 1Staple) is
// ePDLStaple_1Staple.
#define PD_CHOICE(F, v) ePDL##F##_##v

// Conditions
#define IS(F, ...) PDIs<tCD##F>({PD_MAP(PD_CHOICE, F, __VA_ARGS__)})
#define NOT(F, v) PDIsNot<tCD##F>(ePDL##F##_##v, ePDL##F##_Count)
#define NUM(F, op, n) PDCompareField<tCD##F>(PDCompare::op, n)
#define EMPTY(F) PDTextIsEmpty<tCD##F>(true)
#define NOT_EMPTY(F) PDTextIsEmpty<tCD##F>(false)
#define LCT_IS(n) PDLargeCapacityTrayIs(n)
#define WHEN(fn) PDWhen(fn)

// Actions
#define SET(F, v) PDSetTo<tCD##F>(ePDL##F##_##v)
#define SET_NUM(F, n) PDSetNumber<tCD##F>(n)
#define SET_TEXT(F, text) PDSetText<tCD##F>(text)
#define SET_BY(F, fn) PDSetBy<tCD##F>(fn)
#define NO_INITIATOR_TEST(action) PDWithoutInitiatorTest(action)
#define CODE(fn) PDCode(fn)
#define PAPER_SIZE_BLOCK(L, S) PDPaperSizeBlock(L, S)
#define MEDIA_BLOCK(M, F, v) PDMediaBlock(M, SET(F, v))
#define CHECK_PAGE_SIZE(keep) PDCheck(PDActionKind::CheckPageSize, keep)
#define CHECK_MEDIA() PDCheck(PDActionKind::CheckMedia)
#define CHECK_FULL_BLEED() PDCheck(PDActionKind::CheckFullBleed)
#define CHECK_TAB_FONT() PDCheck(PDActionKind::CheckTabFont)

// Rows
#define ROW(...) PDRow(__VA_ARGS__),
