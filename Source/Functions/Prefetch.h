#pragma once
// Asks for cache lines ahead of their use. 100,000 boxes, cards or cells
// do not fit in the caches; a pass that knows which objects its next steps
// read asks for them a few objects ahead, so that the misses overlap
// instead of following each other.

#include <QtGlobal>

#include <cstddef>

namespace Prefetch
{
inline void line(const void* p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    Q_UNUSED(p);
#endif
}

// A line that is about to be written: asked for with the right to write,
// so that the store does not wait for it a second time.
inline void lineForWrite(const void* p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p, 1);
#else
    Q_UNUSED(p);
#endif
}

// The lines of an object from byte nFrom to its end (nSize bytes).
inline void range(const void* p, size_t nFrom, size_t nSize)
{
    const char* pBytes = static_cast<const char*>(p);
    for (size_t n = nFrom; n < nSize; n += 64)
        line(pBytes + n);
    line(pBytes + nSize - 1);
}
} // namespace Prefetch
