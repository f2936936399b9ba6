#include "Exceptions/Win32Exception.h"

win32_exception::win32_exception(std::uint32_t iExceptionCode, const void* pAddress)
    : strText(textForCode(iExceptionCode)), pWhere(pAddress), iCode(iExceptionCode)
{
}

const char* win32_exception::what() const noexcept
{
    return strText;
}

const char* win32_exception::textForCode(std::uint32_t iExceptionCode)
{
    switch (iExceptionCode)
    {
    case EXCEPTION_CODE_ACCESS_VIOLATION:
        return "Access violation";
    case EXCEPTION_CODE_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_CODE_INT_DIVIDE_BY_ZERO:
        return "Division by zero";
    default:
        return "Win32 exception";
    }
}

access_violation::access_violation(const void* pAddress, std::uintptr_t iFirstInfoWord, const void* pDataAddress)
    : win32_exception(EXCEPTION_CODE_ACCESS_VIOLATION, pAddress), bWrite(iFirstInfoWord == 1), pData(pDataAddress)
{
}

void translateStructuredException(unsigned int iCode, StructuredExceptionPointers* pPointers)
{
    const auto* pRecord = pPointers ? pPointers->ExceptionRecord : nullptr;
    // The code passed and the record's code are the same on Windows; the
    // record may be missing only when the translator is called by hand.
    const std::uint32_t iExceptionCode = pRecord ? std::uint32_t(pRecord->ExceptionCode) : std::uint32_t(iCode);
    const void* pWhere = pRecord ? pRecord->ExceptionAddress : nullptr;
    if (iExceptionCode == EXCEPTION_CODE_ACCESS_VIOLATION)
    {
        const bool bInfo = pRecord && pRecord->NumberParameters >= 2;
        throw access_violation(pWhere, bInfo ? std::uintptr_t(pRecord->ExceptionInformation[0]) : 0,
                               bInfo ? reinterpret_cast<const void*>(pRecord->ExceptionInformation[1]) : nullptr);
    }
    throw win32_exception(iExceptionCode, pWhere);
}

void installStructuredExceptionTranslator()
{
#if defined(_WIN32)
    // Per thread; the previous translator is not kept.
    _set_se_translator(&translateStructuredException);
#else
    // No structured exceptions on this platform: nothing to install.
#endif
}
