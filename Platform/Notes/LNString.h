#pragma once
// Notes text. This layer keeps Notes text as UTF-8 bytes (its "platform
// text"); LNStringTranslate converts to and from other character sets.

#include "Notes/LNTypes.h"

#include <string>
#include <utility>

class LNString
{
public:
    LNString() = default;
    LNString(const char* pszText) : m_strText(pszText ? pszText : "") {}
    LNString(const std::string& rText) : m_strText(rText) {}
    LNString(std::string&& rText) : m_strText(std::move(rText)) {}
    LNString(const char* pText, LNINT iLength) : m_strText(pText ? std::string(pText, static_cast<size_t>(iLength)) : std::string()) {}

    // The bytes of the text, zero-terminated.
    const char* GetPlatformTextPtr() const { return m_strText.c_str(); }
    // Number of characters (not bytes).
    LNINT GetCharacterCount() const;
    LNINT GetLength() const { return GetCharacterCount(); }
    LNINT GetByteLength() const { return static_cast<LNINT>(m_strText.size()); }
    bool IsNull() const { return m_strText.empty(); }
    bool IsEmpty() const { return m_strText.empty(); }

    const std::string& str() const { return m_strText; }

    bool operator==(const LNString& rOther) const { return m_strText == rOther.m_strText; }
    bool operator!=(const LNString& rOther) const { return m_strText != rOther.m_strText; }
    LNString operator+(const LNString& rOther) const { return LNString(m_strText + rOther.m_strText); }
    LNString& operator+=(const LNString& rOther)
    {
        m_strText += rOther.m_strText;
        return *this;
    }

private:
    std::string m_strText;
};
