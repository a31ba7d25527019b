// Position arithmetic shared by the encoders and decoders of the record's
// byte lists: a position may run past the end of its buffer (so a null
// buffer can measure) but never wraps around.
#pragma once

#include <climits>

namespace pd_bytes {

// Whether n more bytes lie within size from pos (pos may already be past it).
inline bool Fits(unsigned long pos, unsigned long n, unsigned long size)
{
    return pos <= size && size - pos >= n;
}

// Moves pos on by n; a position cannot wrap around to the start.
inline void Advance(unsigned long& pos, unsigned long n)
{
    pos = pos > ULONG_MAX - n ? ULONG_MAX : pos + n;
}

}  // namespace pd_bytes
