/*
 * Converts Notes text between its UTF-8 bytes and buffers in other character sets, and sets
 * switches that hold for the whole layer. Outgoing text goes through a QString and is cut to the
 * buffer with room kept for the terminator. copyUtf8 serves both error texts and translation, and
 * its returned length shows the caller whether something was cut.
 */
#include "Notes/LNString.h"
#include "Notes/NotesCore.h"
#include "Notes/NotesStore.h"

#include <cstring>

using namespace NotesCore;

// Counts UTF-16 units: "é" is two bytes and counts 1, while a character outside the 16-bit range
// counts 2.
LNINT LNString::GetCharacterCount() const
{
    return toQ(*this).size();
}

void LNSetThrowAllErrorsGlobal(LNBOOL bThrow)
{
    enterNoStatus("LNSetThrowAllErrorsGlobal", {arg(static_cast<long long>(bThrow))});
    control().bThrowAll = bThrow != 0;
}

LNBOOL LNGetThrowAllErrorsGlobal()
{
    return control().bThrowAll ? TRUE : FALSE;
}

void LNSetCancelCheck(LNBOOL (*pfnCheck)())
{
    NotesStore::setCancelCheck(pfnCheck);
}

namespace
{
// Copies bytes, cut at a character boundary so that the buffer never ends
// inside a UTF-8 sequence.
LNINT copyUtf8(const QByteArray& aUtf8, char* pszBuffer, LNINT iBufferSize)
{
    if (!pszBuffer || iBufferSize <= 0)
        return 0;
    int iLength = std::min(aUtf8.size(), iBufferSize - 1);
    // Looks at the first byte left out: if it continues a sequence, the cut moves back. "aé" is 61
    // C3 A9; with a 3-byte buffer the length goes from 2 to 1, leaving "a".
    while (iLength > 0 && iLength < aUtf8.size() && (static_cast<unsigned char>(aUtf8[iLength]) & 0xC0) == 0x80)
        --iLength;
    std::memcpy(pszBuffer, aUtf8.constData(), static_cast<size_t>(iLength));
    pszBuffer[iLength] = '\0';
    return iLength;
}
} // namespace

LNINT LNGetErrorMessageText(LNSTATUS uStatus, char* pszBuffer, LNINT iBufferSize, LNINT)
{
    return copyUtf8(errorText(uStatus).toUtf8(), pszBuffer, iBufferSize);
}

LNSTATUS LNStringTranslate(const LNString& rSource, LNCHARSET eTarget, LNINT iBufferSize, char* pBuffer)
{
    if (LNSTATUS uStatus = enter("LNStringTranslate", {arg(rSource), arg(static_cast<long long>(eTarget)),
                                                        arg(static_cast<long long>(iBufferSize))}))
        return result(uStatus);
    if (!pBuffer || iBufferSize <= 0)
        return result(LNERR_INVALID_ARGUMENT);
    const QString strText = toQ(rSource);
    switch (eTarget)
    {
    case LNCHARSET_UNICODE:
    {
        // An odd last byte is not used: 7 bytes make 3 units, so two for text and one for the
        // terminator. A 1-byte buffer can't hold even the terminator and is left untouched.
        const int iUnits = iBufferSize / 2;
        if (iUnits <= 0)
            return result(LNERR_BUFFER_TOO_SMALL);
        const int iCopy = std::min(strText.size(), iUnits - 1);
        std::memcpy(pBuffer, strText.utf16(), static_cast<size_t>(iCopy) * 2);
        std::memset(pBuffer + iCopy * 2, 0, 2);
        return result(iCopy < strText.size() ? LNERR_BUFFER_TOO_SMALL : LNNOERROR);
    }
    case LNCHARSET_UTF8:
    case LNCHARSET_LATIN1:
    {
        const QByteArray aBytes = eTarget == LNCHARSET_UTF8 ? strText.toUtf8() : strText.toLatin1();
        const LNINT iCopied = copyUtf8(aBytes, pBuffer, iBufferSize);
        return result(iCopied < aBytes.size() ? LNERR_BUFFER_TOO_SMALL : LNNOERROR);
    }
    }
    return result(LNERR_INVALID_ARGUMENT);
}

LNSTATUS LNStringTranslate(const void* pSource, LNCHARSET eSource, LNString* pResult)
{
    if (LNSTATUS uStatus = enter("LNStringTranslate", {argPtr(pSource), arg(static_cast<long long>(eSource))}))
        return result(uStatus);
    if (!pResult)
        return result(LNERR_INVALID_ARGUMENT);
    // A null source is no error; it gives empty text.
    if (!pSource)
    {
        *pResult = LNString();
        return LNNOERROR;
    }
    switch (eSource)
    {
    case LNCHARSET_UNICODE:
        *pResult = toLN(QString::fromUtf16(static_cast<const char16_t*>(pSource)));
        return LNNOERROR;
    // Already the stored form, so the bytes are taken over without conversion or check.
    case LNCHARSET_UTF8:
        *pResult = LNString(static_cast<const char*>(pSource));
        return LNNOERROR;
    case LNCHARSET_LATIN1:
        *pResult = toLN(QString::fromLatin1(static_cast<const char*>(pSource)));
        return LNNOERROR;
    }
    return result(LNERR_INVALID_ARGUMENT);
}
