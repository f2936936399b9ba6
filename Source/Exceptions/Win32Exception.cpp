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

void installStructuredExceptionTranslator()
{
    // Processor faults are turned into these classes only where the platform
    // has structured exceptions; this build has none, so nothing is installed.
}
