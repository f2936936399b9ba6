#pragma once
// What the structured-exception translator is handed: the exception record
// (code, faulting instruction, information words) behind a pointer pair.
// On Windows these are the C runtime's own types and the translator is
// installed with _set_se_translator; elsewhere the stand-in types below
// carry the same values, so that the translation itself is one code path
// that runs (and is tested) everywhere, while nothing is installed.

#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#include <eh.h>

using StructuredExceptionRecord = EXCEPTION_RECORD;
using StructuredExceptionPointers = EXCEPTION_POINTERS;
#else
struct StructuredExceptionRecord
{
    std::uint32_t ExceptionCode = 0;
    void* ExceptionAddress = nullptr;
    std::uint32_t NumberParameters = 0;
    // For an access violation: 1 for a write, then the data address.
    std::uintptr_t ExceptionInformation[15] = {};
};

struct StructuredExceptionPointers
{
    StructuredExceptionRecord* ExceptionRecord = nullptr;
    void* ContextRecord = nullptr;
};
#endif
