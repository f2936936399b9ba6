#pragma once
// The program's exception classes for processor faults. On Windows the
// structured-exception translator turns faults into these; elsewhere the
// translator does nothing, but the classes and their texts stay the same.

#include "Seh/StructuredExceptions.h"

#include <cstdint>
#include <exception>

class win32_exception : public std::exception
{
public:
    win32_exception(std::uint32_t iCode, const void* pWhere);
    ~win32_exception() override = default;
    const char* what() const noexcept override;

    std::uint32_t code() const { return iCode; }
    const void* where() const { return pWhere; }

    // The text for an exception code: "Access violation", "Division by zero"
    // or "Win32 exception".
    static const char* textForCode(std::uint32_t iCode);

private:
    const char* strText;
    const void* pWhere;
    std::uint32_t iCode;
};

class access_violation : public win32_exception
{
public:
    // iFirstInfoWord is the first information word of the exception record
    // (1 for a write), pData the address that could not be accessed.
    access_violation(const void* pWhere, std::uintptr_t iFirstInfoWord, const void* pData);
    ~access_violation() override = default;

    bool isWrite() const { return bWrite; }
    const void* dataAddress() const { return pData; }

private:
    bool bWrite;
    const void* pData;
};

inline constexpr std::uint32_t EXCEPTION_CODE_ACCESS_VIOLATION = 0xC0000005u;
inline constexpr std::uint32_t EXCEPTION_CODE_FLT_DIVIDE_BY_ZERO = 0xC000008Eu;
inline constexpr std::uint32_t EXCEPTION_CODE_INT_DIVIDE_BY_ZERO = 0xC0000094u;

// The translator: throws an access_violation for code 0xC0000005, built
// from the record's information words (write flag, data address), and a
// win32_exception for every other code. It never returns normally.
[[noreturn]] void translateStructuredException(unsigned int iCode, StructuredExceptionPointers* pPointers);

// Installs translateStructuredException for the calling thread where the
// platform has structured exceptions (Windows); a no-op elsewhere.
void installStructuredExceptionTranslator();
