/*
 * Pixel helpers shared by the preview composers. They paste one picture into another with
 * clipping, mask and alpha handling, and place pictures aligned, centred or in grids of halves and
 * thirds. They also resample with a cubic B-spline kernel. PasteImage is the common sink: the
 * aligned, split and grid functions end in it, and it clips through ClipPasteRect and unshares the
 * destination before choosing the alpha or no-alpha loop.
 */
#include "image-operations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

// Rounds half away from zero into a byte, NaN giving 0. Both the rounded and the truncated value
// are cut to their low byte; a non-negative input takes the larger, a negative one the smaller. So
// 2.6 gives 3, 255.7 gives 255 (rounded 256 wraps to 0), and -0.6 gives 0 (rounded -1 wraps to
// 255).
template <>
unsigned char PDRound<unsigned char>(double x)
{
    if (std::isnan(x))
        return 0;
    const double rounded = x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    const double truncated = std::trunc(x);
    // The low byte of the integer value, as a conversion to a wider integer
    // and back would give; the values of the previews stay far inside 64 bits.
    const auto low = [](double v) {
        return static_cast<unsigned char>(static_cast<long long>(std::fmod(v, 18446744073709551616.0)) & 0xFF);
    };
    const unsigned char r = low(rounded);
    const unsigned char t = low(truncated);
    if (x >= 0)
        return r >= t ? r : t;
    return r <= t ? r : t;
}

// Null images and images with a zero side count as invalid, so the paste, clear and resize helpers
// skip them or return the null image.
bool IsValidPicture(const wxImage& picture)
{
    return picture.IsOk() && picture.GetWidth() > 0 && picture.GetHeight() > 0;
}

// wxImage copies share one pixel buffer, so a picture whose data is referenced elsewhere gets its
// own copy before a write; otherwise the write would change every image sharing it.
void MakeExclusive(wxImage& picture)
{
    const wxObjectRefData* data = picture.GetRefData();
    if (data != nullptr && data->GetRefCount() > 1)
        picture = picture.Copy();
}

// Makes the picture white and fully transparent; calloc gives alpha 0 on every pixel. A picture
// that already has alpha, or an invalid one, keeps whatever it holds.
void ClearImage(wxImage& picture)
{
    if (!IsValidPicture(picture) || picture.HasAlpha())
        return;
    MakeExclusive(picture);
    const size_t pixels = static_cast<size_t>(picture.GetWidth()) * picture.GetHeight();
    std::memset(picture.GetData(), 0xFF, pixels * 3);
    auto* alpha = static_cast<unsigned char*>(std::calloc(pixels, 1));
    picture.SetAlpha(alpha, false);   // the picture takes the malloc'ed block
}

// Returns the part of source that lands inside destination, in source coordinates. Example: a 10 x
// 10 source at (-3, 0) on an 8 x 8 destination gives (3, 0, 7, 8). A source wholly outside yields
// a width or height below 1, which PasteImage checks.
wxRect ClipPasteRect(const wxImage& source, const wxImage& destination, int x, int y)
{
    const wxSize s = PictureSize(source);
    const wxSize d = PictureSize(destination);
    const int sx = x < 0 ? -x : 0;
    const int sy = y < 0 ? -y : 0;
    int width = s.x - sx;
    int height = s.y - sy;
    if (x + sx + width > d.x)
        width = d.x - (x + sx);
    if (y + sy + height > d.y)
        height = d.y - (y + sy);
    return wxRect(sx, sy, width, height);
}

namespace {

struct MaskColour {
    bool present = false;
    unsigned char rgb[3] = {0, 0, 0};
};

MaskColour MaskOf(const wxImage& picture)
{
    MaskColour mask;
    if (picture.HasMask()) {
        mask.present = true;
        mask.rgb[0] = picture.GetMaskRed();
        mask.rgb[1] = picture.GetMaskGreen();
        mask.rgb[2] = picture.GetMaskBlue();
    }
    return mask;
}

// Two masks agree only when both exist with the same colour; two pictures without masks do not
// agree.
bool SameMask(const MaskColour& a, const MaskColour& b)
{
    return a.present && b.present && std::memcmp(a.rgb, b.rgb, 3) == 0;
}

bool IsMaskPixel(const MaskColour& mask, const unsigned char* rgb)
{
    return mask.present && std::memcmp(mask.rgb, rgb, 3) == 0;
}

unsigned char CappedByte(double v)
{
    return v >= 255.0 ? 255 : static_cast<unsigned char>(v);
}

// One destination pixel under one source pixel with alpha.
void BlendPixel(const unsigned char* s, unsigned char sA, unsigned char* d, unsigned char* dA)
{
    if (sA == 255) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        *dA = 255;
        return;
    }
    // The colour is not divided by the new alpha. Example: source 0 at alpha 128 over destination
    // 200 at alpha 255 gives 200 x 127/255 = 99.6, truncated to 99.
    const double a = sA / 255.0;
    const double b = *dA / 255.0;
    for (int c = 0; c < 3; ++c)
        d[c] = CappedByte(s[c] * a + (d[c] * b) * (1.0 - a));
    *dA = CappedByte((a + b * (1.0 - a)) * 255.0);
}

void PasteWithAlpha(const wxImage& source, wxImage& destination, int x, int y, const wxRect& clip)
{
    const MaskColour sourceMask = MaskOf(source);
    // Read before InitAlpha, which drops the destination's mask.
    const MaskColour destinationMask = MaskOf(destination);
    // A destination without alpha gets an opaque one (transparent at its mask
    // colour) rather than being wiped, so that what it shows is kept.
    if (!destination.HasAlpha())
        destination.InitAlpha();
    // Source mask-colour pixels are left out unless destination has a mask of the same colour, in
    // which case they are blended like any other pixel.
    const bool skipMaskPixels = sourceMask.present && !SameMask(sourceMask, destinationMask);

    const int sw = source.GetWidth();
    const int dw = destination.GetWidth();
    const unsigned char* sRow = source.GetData() + (static_cast<size_t>(clip.y) * sw + clip.x) * 3;
    const unsigned char* saRow = source.GetAlpha() + static_cast<size_t>(clip.y) * sw + clip.x;
    // x + clip.x and y + clip.y become 0 when x or y is negative, so writing starts inside
    // destination.
    const size_t dStart = static_cast<size_t>(y + clip.y) * dw + (x + clip.x);
    unsigned char* dRow = destination.GetData() + dStart * 3;
    unsigned char* daRow = destination.GetAlpha() + dStart;
    for (int j = 0; j < clip.height; ++j) {
        const unsigned char* s = sRow;
        const unsigned char* sa = saRow;
        unsigned char* d = dRow;
        unsigned char* da = daRow;
        for (int i = 0; i < clip.width; ++i, s += 3, ++sa, d += 3, ++da) {
            if (skipMaskPixels && IsMaskPixel(sourceMask, s))
                continue;
            BlendPixel(s, *sa, d, da);
        }
        sRow += static_cast<size_t>(sw) * 3;
        saRow += sw;
        dRow += static_cast<size_t>(dw) * 3;
        daRow += dw;
    }
}

// Copies the clipped rectangle of a source without alpha. Where destination has alpha, each pixel
// not of the source's mask colour becomes opaque, while mask-colour pixels keep the destination
// alpha even when, under a shared mask colour, their colour is copied.
void PasteWithoutAlpha(const wxImage& source, wxImage& destination, int x, int y, const wxRect& clip)
{
    const MaskColour sourceMask = MaskOf(source);
    const MaskColour destinationMask = MaskOf(destination);
    const bool skipMaskPixels = sourceMask.present && !SameMask(sourceMask, destinationMask);
    const bool hasAlpha = destination.HasAlpha();

    const int sw = source.GetWidth();
    const int dw = destination.GetWidth();
    const unsigned char* sRow = source.GetData() + (static_cast<size_t>(clip.y) * sw + clip.x) * 3;
    const size_t dStart = static_cast<size_t>(y + clip.y) * dw + (x + clip.x);
    unsigned char* dRow = destination.GetData() + dStart * 3;
    unsigned char* daRow = hasAlpha ? destination.GetAlpha() + dStart : nullptr;
    for (int j = 0; j < clip.height; ++j) {
        const unsigned char* s = sRow;
        unsigned char* d = dRow;
        for (int i = 0; i < clip.width; ++i, s += 3, d += 3) {
            const bool maskPixel = IsMaskPixel(sourceMask, s);
            if (!(skipMaskPixels && maskPixel)) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
            if (daRow != nullptr && !maskPixel)
                daRow[i] = 255;
        }
        sRow += static_cast<size_t>(sw) * 3;
        dRow += static_cast<size_t>(dw) * 3;
        if (daRow != nullptr)
            daRow += dw;
    }
}

// Swaps the paired codes 0 and 34, 1 and 33, 2 and 32, 16 and 18 for a turned picture; every other
// code comes back unchanged.
uint32_t MirroredAlignment(uint32_t alignment)
{
    switch (alignment) {
    case 0: return 34;
    case 34: return 0;
    case 1: return 33;
    case 33: return 1;
    case 2: return 32;
    case 32: return 2;
    case 16: return 18;
    case 18: return 16;
    default: return alignment;
    }
}

}  // namespace

// Does nothing for an invalid picture on either side or a paste wholly outside destination; the
// loop is chosen by the source's alpha, not the destination's.
void PasteImage(const wxImage& source, wxImage& destination, int x, int y)
{
    if (!IsValidPicture(source) || !IsValidPicture(destination))
        return;
    const wxRect clip = ClipPasteRect(source, destination, x, y);
    if (clip.width < 1 || clip.height < 1)
        return;
    MakeExclusive(destination);
    if (source.HasAlpha())
        PasteWithAlpha(source, destination, x, y, clip);
    else
        PasteWithoutAlpha(source, destination, x, y, clip);
}

// Right beats horizontal centre and bottom beats vertical centre; with neither, the picture sits
// at the rect's left or top edge. A picture larger than rect gets a negative offset and is clipped
// by PasteImage. Example: rect x 10, width 50, picture width 20, centred, gives x = 25.
void PasteImageAligned(const wxImage& source, wxImage& destination, const wxRect& rect, uint32_t alignment,
                       bool turn)
{
    if (!IsValidPicture(source))
        return;
    wxImage turned;
    if (turn) {
        alignment = MirroredAlignment(alignment);
        // Mirroring both ways turns the picture 180 degrees, so its alignment is mirrored too.
        turned = source.Mirror(true).Mirror(false);
    }
    const wxImage& picture = turn ? turned : source;
    const int pw = picture.GetWidth();
    const int ph = picture.GetHeight();
    int x = rect.x;
    if (alignment & kAlignRight)
        x = rect.x + rect.width - pw;
    else if (alignment & kAlignCentreX)
        x = rect.x + (rect.width - pw) / 2;
    int y = rect.y;
    if (alignment & kAlignBottom)
        y = rect.y + rect.height - ph;
    else if (alignment & kAlignCentreY)
        y = rect.y + (rect.height - ph) / 2;
    PasteImage(picture, destination, x, y);
}

void PasteCentred(const wxImage& source, wxImage& destination, const wxRect& rect, bool turn)
{
    PasteImageAligned(source, destination, rect, kAlignCentre, turn);
}

// Halves and thirds use integer division and drop the remainder: a height of 100 gives thirds of
// 33 at offsets 0, 33 and 66, leaving the last row unused.
wxRect TopHalf(const wxRect& r) { return wxRect(r.x, r.y, r.width, r.height / 2); }
wxRect BottomHalf(const wxRect& r) { return wxRect(r.x, r.y + r.height / 2, r.width, r.height / 2); }
wxRect LeftHalf(const wxRect& r) { return wxRect(r.x, r.y, r.width / 2, r.height); }
wxRect RightHalf(const wxRect& r) { return wxRect(r.x + r.width / 2, r.y, r.width / 2, r.height); }
wxRect TopThird(const wxRect& r) { return wxRect(r.x, r.y, r.width, r.height / 3); }
wxRect MiddleThird(const wxRect& r) { return wxRect(r.x, r.y + r.height / 3, r.width, r.height / 3); }
wxRect BottomThird(const wxRect& r) { return wxRect(r.x, r.y + 2 * (r.height / 3), r.width, r.height / 3); }
wxRect LeftThird(const wxRect& r) { return wxRect(r.x, r.y, r.width / 3, r.height); }
wxRect CentreThird(const wxRect& r) { return wxRect(r.x + r.width / 3, r.y, r.width / 3, r.height); }
wxRect RightThird(const wxRect& r) { return wxRect(r.x + 2 * (r.width / 3), r.y, r.width / 3, r.height); }

namespace {

void PasteCell(wxImage& destination, const wxRect& rect, const PreviewCell& cell)
{
    PasteImageAligned(cell.picture, destination, rect, cell.alignment, cell.turn);
}

template <size_t N, typename... I>
std::array<PreviewCell, sizeof...(I)> Pick(const std::array<PreviewCell, N>& cells, I... index)
{
    return {cells[index]...};
}

template <size_t N>
std::array<PreviewCell, N> SameCells(const wxImage& source, const std::array<bool, N>& turns)
{
    std::array<PreviewCell, N> cells;
    for (size_t i = 0; i < N; ++i)
        cells[i] = PreviewCell{source, kAlignCentre, turns[i]};
    return cells;
}

}  // namespace

void PasteSplit2(wxImage& destination, bool vertical, const wxRect& rect, const PreviewCell& c1,
                 const PreviewCell& c2)
{
    if (vertical) {
        PasteCell(destination, TopHalf(rect), c1);
        PasteCell(destination, BottomHalf(rect), c2);
    } else {
        PasteCell(destination, LeftHalf(rect), c1);
        PasteCell(destination, RightHalf(rect), c2);
    }
}

// Both branches put c[0] top left, c[1] top right, c[2] bottom left and c[3] bottom right;
// vertical only changes the order of pasting.
void PasteSplit4(wxImage& destination, bool vertical, const wxRect& rect, const std::array<PreviewCell, 4>& c)
{
    if (vertical) {
        PasteSplit2(destination, false, TopHalf(rect), c[0], c[1]);
        PasteSplit2(destination, false, BottomHalf(rect), c[2], c[3]);
    } else {
        PasteSplit2(destination, true, LeftHalf(rect), c[0], c[2]);
        PasteSplit2(destination, true, RightHalf(rect), c[1], c[3]);
    }
}

// c is read in row order either way: vertical gives two columns by four rows, otherwise four
// columns by two rows, with c[1] beside c[0].
void PasteSplit8(wxImage& destination, bool vertical, const wxRect& rect, const std::array<PreviewCell, 8>& c)
{
    if (vertical) {
        PasteSplit4(destination, false, TopHalf(rect), Pick(c, 0, 1, 2, 3));
        PasteSplit4(destination, false, BottomHalf(rect), Pick(c, 4, 5, 6, 7));
    } else {
        PasteSplit4(destination, true, LeftHalf(rect), Pick(c, 0, 1, 4, 5));
        PasteSplit4(destination, true, RightHalf(rect), Pick(c, 2, 3, 6, 7));
    }
}

// Lays c out four by four in row order either way, c[0] to c[3] along the top; vertical decides
// which way the rect is halved first, which can shift cell edges by the division remainders.
void PasteSplit16(wxImage& destination, bool vertical, const wxRect& rect, const std::array<PreviewCell, 16>& c)
{
    if (vertical) {
        PasteSplit8(destination, false, TopHalf(rect), Pick(c, 0, 1, 2, 3, 4, 5, 6, 7));
        PasteSplit8(destination, false, BottomHalf(rect), Pick(c, 8, 9, 10, 11, 12, 13, 14, 15));
    } else {
        PasteSplit8(destination, true, LeftHalf(rect), Pick(c, 0, 1, 4, 5, 8, 9, 12, 13));
        PasteSplit8(destination, true, RightHalf(rect), Pick(c, 2, 3, 6, 7, 10, 11, 14, 15));
    }
}

// c is in row order: tall gives two columns by three rows, pasted column by column; otherwise
// three columns by two rows, pasted row by row.
void PasteGrid6(wxImage& destination, bool tall, const wxRect& rect, const std::array<PreviewCell, 6>& c)
{
    if (tall) {
        const wxRect rows[3] = {TopThird(rect), MiddleThird(rect), BottomThird(rect)};
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 3; ++row)
                PasteCell(destination, column == 0 ? LeftHalf(rows[row]) : RightHalf(rows[row]), c[row * 2 + column]);
    } else {
        const wxRect rows[2] = {TopHalf(rect), BottomHalf(rect)};
        for (int row = 0; row < 2; ++row) {
            PasteCell(destination, LeftThird(rows[row]), c[row * 3]);
            PasteCell(destination, CentreThird(rows[row]), c[row * 3 + 1]);
            PasteCell(destination, RightThird(rows[row]), c[row * 3 + 2]);
        }
    }
}

// c is always in row order; columnsFirst only changes whether the pastes run down columns or
// across rows.
void PasteGrid9(wxImage& destination, bool columnsFirst, const wxRect& rect, const std::array<PreviewCell, 9>& c)
{
    const wxRect rows[3] = {TopThird(rect), MiddleThird(rect), BottomThird(rect)};
    const auto cellRect = [&rows](int row, int column) {
        return column == 0 ? LeftThird(rows[row]) : column == 1 ? CentreThird(rows[row]) : RightThird(rows[row]);
    };
    for (int outer = 0; outer < 3; ++outer)
        for (int inner = 0; inner < 3; ++inner) {
            const int row = columnsFirst ? inner : outer;
            const int column = columnsFirst ? outer : inner;
            PasteCell(destination, cellRect(row, column), c[row * 3 + column]);
        }
}

// The PasteSame functions show one source, centred, in every cell; turns gives each cell's 180
// degree turn in the cell order of the matching Paste function.
void PasteSameSplit2(const wxImage& source, wxImage& destination, bool vertical, const wxRect& rect,
                     const std::array<bool, 2>& turns)
{
    const auto cells = SameCells(source, turns);
    PasteSplit2(destination, vertical, rect, cells[0], cells[1]);
}

void PasteSameSplit4(const wxImage& source, wxImage& destination, bool vertical, const wxRect& rect,
                     const std::array<bool, 4>& turns)
{
    PasteSplit4(destination, vertical, rect, SameCells(source, turns));
}

void PasteSameSplit8(const wxImage& source, wxImage& destination, bool vertical, const wxRect& rect,
                     const std::array<bool, 8>& turns)
{
    PasteSplit8(destination, vertical, rect, SameCells(source, turns));
}

void PasteSameSplit16(const wxImage& source, wxImage& destination, bool vertical, const wxRect& rect,
                      const std::array<bool, 16>& turns)
{
    PasteSplit16(destination, vertical, rect, SameCells(source, turns));
}

void PasteSameGrid6(const wxImage& source, wxImage& destination, bool tall, const wxRect& rect,
                    const std::array<bool, 6>& turns)
{
    PasteGrid6(destination, tall, rect, SameCells(source, turns));
}

void PasteSameGrid9(const wxImage& source, wxImage& destination, bool columnsFirst, const wxRect& rect,
                    const std::array<bool, 9>& turns)
{
    PasteGrid9(destination, columnsFirst, rect, SameCells(source, turns));
}

// For t in (-2, 2], the range SplineTaps uses, this is the cubic B-spline weight: 4/6 at 0 and 1/6
// at 1 and -1. The four weights for any offset add up to 1.
double SplineWeight(double t)
{
    const auto cube = [](double u) { return u > 0 ? u * u * u : 0.0; };
    return (cube(t + 2) - 4 * cube(t + 1) + 6 * cube(t) - 4 * cube(t - 1)) / 6;
}

namespace {

// The four source indexes and kernel weights of one result column or row.
struct Taps {
    int index[4];
    double weight[4];
};

// Maps result index r to source position r x sourceSize / resultSize, with no half-pixel offset,
// and takes taps from -1 to +2 around it, clamped to the first and last index. Example: 10 to 4, r
// = 1 gives position 2.5 and indexes 1 to 4; r = 0 gives 0, 0, 1, 2.
std::vector<Taps> SplineTaps(int resultSize, int sourceSize)
{
    std::vector<Taps> taps(static_cast<size_t>(resultSize));
    for (int r = 0; r < resultSize; ++r) {
        const double s = static_cast<double>(r) * sourceSize / resultSize;
        const double d = s - std::trunc(s);
        for (int k = -1; k <= 2; ++k) {
            const double at = s + k;
            int index;
            if (at < 0)
                index = 0;
            else if (at >= sourceSize)
                index = sourceSize - 1;
            else
                index = static_cast<int>(std::trunc(at));
            taps[r].index[k + 1] = index;
            // k - d is the distance from position s to the tap at trunc(s) + k; a clamped tap
            // keeps its weight, so an edge pixel counts more than once.
            taps[r].weight[k + 1] = SplineWeight(k - d);
        }
    }
    return taps;
}

}  // namespace

// Resamples by weighting the 4 x 4 source pixels around each result pixel with column weight times
// row weight. An invalid picture or a non-positive size gives the null image.
wxImage RescaleImage(const wxImage& picture, int width, int height)
{
    if (!IsValidPicture(picture) || width <= 0 || height <= 0)
        return wxImage();
    // The mask becomes alpha on a copy, so the caller's shared picture keeps its mask.
    wxImage source = picture;
    if (source.HasMask() && !source.HasAlpha()) {
        source = source.Copy();
        source.InitAlpha();   // 0 at the mask colour, 255 elsewhere; drops the mask
    }
    const bool alpha = source.HasAlpha();
    // ClearImage is what gives the result the alpha buffer that outAlpha writes into.
    wxImage result(width, height, true);
    if (alpha)
        ClearImage(result);

    const std::vector<Taps> columns = SplineTaps(width, source.GetWidth());
    const std::vector<Taps> rows = SplineTaps(height, source.GetHeight());
    const int sw = source.GetWidth();
    const unsigned char* sData = source.GetData();
    const unsigned char* sAlpha = alpha ? source.GetAlpha() : nullptr;
    unsigned char* out = result.GetData();
    unsigned char* outAlpha = alpha ? result.GetAlpha() : nullptr;
    for (int y = 0; y < height; ++y) {
        const Taps& row = rows[y];
        for (int x = 0; x < width; ++x) {
            const Taps& column = columns[x];
            double sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // The weights are non-negative and add up to 1, so each sum stays within 0 to 255
                // apart from floating-point error, which PDRound takes in.
                const size_t rowStart = static_cast<size_t>(row.index[k]) * sw;
                for (int i = 0; i < 4; ++i) {
                    const double w = column.weight[i] * row.weight[k];
                    const size_t at = rowStart + column.index[i];
                    const unsigned char* p = sData + at * 3;
                    sum[0] += p[0] * w;
                    sum[1] += p[1] * w;
                    sum[2] += p[2] * w;
                    if (sAlpha != nullptr)
                        sum[3] += sAlpha[at] * w;
                }
            }
            out[0] = PDRound<unsigned char>(sum[0]);
            out[1] = PDRound<unsigned char>(sum[1]);
            out[2] = PDRound<unsigned char>(sum[2]);
            out += 3;
            if (outAlpha != nullptr)
                *outAlpha++ = PDRound<unsigned char>(sum[3]);
        }
    }
    return result;
}

// Sizes are truncated: factor 0.5 on 101 x 60 gives 50 x 30, and a side that reaches 0 gives the
// null image.
wxImage ScaleImage(const wxImage& picture, double factor)
{
    const wxSize size = PictureSize(picture);
    return RescaleImage(picture, static_cast<int>(size.x * factor), static_cast<int>(size.y * factor));
}

// Keeps the aspect ratio inside box less one pixel per axis; an invalid picture or a box side
// under 2 gives 0 x 0. Example: 200 x 100 into 50 x 50 gives width 49 and height 24.5 truncated to
// 24; 100 x 200 gives 24 x 49.
wxSize FitSize(const wxImage& picture, const wxSize& box)
{
    if (!IsValidPicture(picture) || box.x < 2 || box.y < 2)
        return wxSize(0, 0);
    const double pw = picture.GetWidth();
    const double ph = picture.GetHeight();
    const double bw = box.x;
    const double bh = box.y;
    if (pw / bw > ph / bh)
        return wxSize(box.x - 1, static_cast<int>((bw - 1) / (pw / ph)));
    return wxSize(static_cast<int>((pw / ph) * (bh - 1)), box.y - 1);
}

// The fitted size comes back even when output is null: 1000 x 1 in 50 x 50 fits to 49 x 0 and
// leaves output null.
wxSize FitImage(const wxImage& picture, const wxSize& box, wxImage& output)
{
    const wxSize size = FitSize(picture, box);
    if (size.x <= 0 || size.y <= 0)
        output = wxImage();
    else if (size == picture.GetSize())
        output = picture;   // shares; a no-op when output is picture
    else
        output = RescaleImage(picture, size.x, size.y);
    return size;
}
