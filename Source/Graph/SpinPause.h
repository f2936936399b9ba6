#pragma once
// The pause between two looks of a thread that waits for a value another
// thread is about to write: it spares the memory system and the core's
// other thread while it waits.

namespace SpinPause
{
inline void pause()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_ia32_pause();
#endif
}
} // namespace SpinPause
