/*
 * Reads, searches and builds rich text held as a list of runs in a shared ItemData, a run being
 * text, a graphic or the place of an attachment. Cursors and objects keep that ItemData, the note
 * and a run index, and look the run up when asked; inserting a run does not adjust indexes handed
 * out before. GetText cuts long text into chunks and hands back a cursor to go on from. New
 * content is appended or goes through insertRun at a cursor. An attachment's bytes go to the note,
 * while its run keeps just the name.
 */
#include "Notes/LNRichText.h"
#include "Notes/NotesInternal.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

using namespace NotesCore;

// Tells the format from the leading bytes alone; the file name plays no part. The null string for
// no match is what makes Import refuse a file, an empty one included.
QString NotesCore::pictureFormat(const QByteArray& aBytes)
{
    if (aBytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (aBytes.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("png");
    if (aBytes.startsWith("GIF87a") || aBytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (aBytes.startsWith("BM"))
        return QStringLiteral("bmp");
    // These signatures hold a zero byte, so the length 4 is given explicitly. As plain C strings
    // they would end at the zero, and "MM\0*" would shrink to "MM".
    if (aBytes.startsWith(QByteArray("II*\0", 4)) || aBytes.startsWith(QByteArray("MM\0*", 4)))
        return QStringLiteral("tif");
    return QString();
}

// ---------------------------------------------------------------- LNCompositeData
LNSTATUS LNCompositeData::Read(LNINT iOffset, LNINT iSize, void* pBuffer) const
{
    if (LNSTATUS uStatus = enter("LNCompositeData::Read", {arg(static_cast<long long>(iOffset)), arg(static_cast<long long>(iSize))}))
        return result(uStatus);
    // Both numbers are known to be non-negative when they are added, and the sum is made in size_t
    // because two large ints could overflow. In a 12-byte record, offset 8 with size 4 passes;
    // size 5 is refused and nothing is copied.
    if (!pBuffer || iOffset < 0 || iSize < 0 || static_cast<size_t>(iOffset) + static_cast<size_t>(iSize) > m_aBytes.size())
        return result(LNERR_INVALID_ARGUMENT);
    // Size 0 at a valid offset succeeds. Skipping the copy keeps memcpy away from the data() of an
    // empty vector, which may be null.
    if (iSize > 0)
        std::memcpy(pBuffer, m_aBytes.data() + iOffset, static_cast<size_t>(iSize));
    return LNNOERROR;
}

// ---------------------------------------------------------------- LNRTObject
namespace
{
// The bounds check shared by the object methods: a default object has no data and index -1, and
// gives null here. The pointer leads into the list, so don't keep it across a change of the list.
const RtRun* runOf(const std::shared_ptr<ItemData>& pData, int iRun)
{
    if (!pData || iRun < 0 || iRun >= pData->listRuns.size())
        return nullptr;
    return &pData->listRuns[iRun];
}

// Writes the low byte first whatever the byte order of the machine: 258 becomes 2, 1, 0, 0.
void putUint32(std::vector<unsigned char>* pBytes, quint32 u)
{
    for (int i = 0; i < 4; ++i)
        pBytes->push_back(static_cast<unsigned char>((u >> (8 * i)) & 0xFF));
}
} // namespace

// 0 stands for a null object and for a text run alike.
LNINT LNRTObject::GetRTType() const
{
    const RtRun* pRun = runOf(m_pData, m_iRun);
    if (!pRun)
        return 0;
    return pRun->eKind == RtRun::RUN_GRAPHIC ? LNRTTYPE_GRAPHIC : (pRun->eKind == RtRun::RUN_ATTACHMENT ? LNRTTYPE_ATTACHMENT : 0);
}

// Lays the graphic out as records, so that n segments give n + 2 records. Joining the segments in
// order gives back the picture's bytes.
LNSTATUS LNRTObject::GetCDRecords(LNCompositeDataArray* pRecords) const
{
    if (LNSTATUS uStatus = enter("LNRTObject::GetCDRecords", {}))
        return result(uStatus);
    if (!pRecords)
        return result(LNERR_INVALID_ARGUMENT);
    const RtRun* pRun = runOf(m_pData, m_iRun);
    if (!pRun)
        return result(LNERR_NULL_OBJECT);
    // Cleared before the kind is tested, so a reused array holds no old records when the run has
    // no graphic. The errors above leave it untouched.
    pRecords->m_listRecords.clear();
    if (pRun->eKind != RtRun::RUN_GRAPHIC || pRun->aGraphic.isEmpty())
        return result(LNERR_NO_CD_RECORDS);
    // The graphic header (no bitmap record), the bitmap header with the total
    // size, then the picture's bytes in segments.
    LNCompositeData aGraphic;
    aGraphic.m_uSignature = LNCDSIG_GRAPHIC;
    const char aMagic[] = {'Q', 'N', 'G', 'R'};
    aGraphic.m_aBytes.assign(aMagic, aMagic + 4);
    putUint32(&aGraphic.m_aBytes, static_cast<quint32>(pRun->iGraphicType));
    pRecords->m_listRecords.push_back(aGraphic);
    // At least 1, as the next line divides by it.
    const int iSegment = std::max(1, control().iGraphicSegment);
    // Rounds up so that a remainder gets its own segment: 10 bytes in segments of 4 give (10 + 3)
    // / 4 = 3, holding 4, 4 and 2 bytes.
    const int iSegments = (pRun->aGraphic.size() + iSegment - 1) / iSegment;
    LNCompositeData aHeader;
    aHeader.m_uSignature = LNCDSIG_BITMAP_HEADER;
    const char aBitmapMagic[] = {'Q', 'N', 'B', 'M'};
    aHeader.m_aBytes.assign(aBitmapMagic, aBitmapMagic + 4);
    // Total size first, then the segment count; with the four leading bytes the record is 12 bytes
    // long.
    putUint32(&aHeader.m_aBytes, static_cast<quint32>(pRun->aGraphic.size()));
    putUint32(&aHeader.m_aBytes, static_cast<quint32>(iSegments));
    pRecords->m_listRecords.push_back(aHeader);
    for (int i = 0; i < iSegments; ++i)
    {
        LNCompositeData aData;
        aData.m_uSignature = LNCDSIG_BITMAP_SEGMENT;
        const QByteArray aPart = pRun->aGraphic.mid(i * iSegment, iSegment);
        aData.m_aBytes.assign(aPart.constData(), aPart.constData() + aPart.size());
        pRecords->m_listRecords.push_back(aData);
    }
    return LNNOERROR;
}

LNString LNRTAttachment::GetAttachmentName() const
{
    enterNoStatus("LNRTAttachment::GetAttachmentName", {});
    const RtRun* pRun = runOf(m_pData, m_iRun);
    return pRun ? toLN(pRun->strAttachment) : LNString();
}

// The run holds a name, not a pointer, so the attachment is looked up in the note on each call and
// gives LNERR_OBJECT_NOT_FOUND if the note has none of that name. pAttachment is written on
// success only.
LNSTATUS LNRTAttachment::GetAttachment(LNAttachment* pAttachment) const
{
    if (LNSTATUS uStatus = enter("LNRTAttachment::GetAttachment", {}))
        return result(uStatus);
    if (!pAttachment)
        return result(LNERR_INVALID_ARGUMENT);
    const RtRun* pRun = runOf(m_pData, m_iRun);
    if (!pRun || !m_pNote)
        return result(LNERR_NULL_OBJECT);
    auto pData = m_pNote->findAttachment(pRun->strAttachment);
    if (!pData)
        return result(LNERR_OBJECT_NOT_FOUND);
    pAttachment->m_pNote = m_pNote;
    pAttachment->m_pAttachment = pData;
    return LNNOERROR;
}

LNINT LNGraphic::GetGraphicType() const
{
    enterNoStatus("LNGraphic::GetGraphicType", {});
    const RtRun* pRun = runOf(m_pData, m_iRun);
    return pRun && pRun->eKind == RtRun::RUN_GRAPHIC ? pRun->iGraphicType : 0;
}

// ---------------------------------------------------------------- LNRTCursor
namespace
{
int kindOf(LNRTTYPE eType)
{
    return eType == LNRTTYPE_GRAPHIC ? RtRun::RUN_GRAPHIC : (eType == LNRTTYPE_ATTACHMENT ? RtRun::RUN_ATTACHMENT : -1);
}
} // namespace

// Searches from the start of the list, wherever the cursor stands. The cursor and pObject change
// only on a hit.
LNSTATUS LNRTCursor::GotoFirst(LNRTTYPE eType, LNRTObject* pObject)
{
    if (LNSTATUS uStatus = enter("LNRTCursor::GotoFirst", {arg(static_cast<long long>(eType))}))
        return result(uStatus);
    if (!m_pData)
        return result(LNERR_NULL_OBJECT);
    const int iKind = kindOf(eType);
    for (int i = 0; i < m_pData->listRuns.size(); ++i)
        if (m_pData->listRuns[i].eKind == iKind)
        {
            m_iRun = i, m_iOffset = 0, m_bOnObject = true;
            if (pObject)
            {
                pObject->m_pData = m_pData;
                pObject->m_pNote = m_pNote;
                pObject->m_iRun = i;
            }
            return LNNOERROR;
        }
    return result(LNWARN_NOT_FOUND);
}

LNSTATUS LNRTCursor::GotoNext(LNRTTYPE eType, LNRTObject* pObject)
{
    if (LNSTATUS uStatus = enter("LNRTCursor::GotoNext", {arg(static_cast<long long>(eType))}))
        return result(uStatus);
    if (!m_pData)
        return result(LNERR_NULL_OBJECT);
    const int iKind = kindOf(eType);
    // A cursor fresh from GetCursor has not visited its run yet, so the search includes it; one
    // resting on a found object, or inside a run, goes on with the next. With text, graphic, text,
    // graphic, repeated calls find runs 1 and 3, then nothing. Without m_bOnObject they would find
    // run 1 again and again.
    const int iStart = m_bOnObject || m_iOffset > 0 ? m_iRun + 1 : m_iRun;
    for (int i = std::max(0, iStart); i < m_pData->listRuns.size(); ++i)
        if (m_pData->listRuns[i].eKind == iKind)
        {
            m_iRun = i, m_iOffset = 0, m_bOnObject = true;
            if (pObject)
            {
                pObject->m_pData = m_pData;
                pObject->m_pNote = m_pNote;
                pObject->m_iRun = i;
            }
            return LNNOERROR;
        }
    return result(LNWARN_NOT_FOUND);
}

// ---------------------------------------------------------------- LNRichText
LNRichText::LNRichText() : LNItem(LNITEMTYPE_RICHTEXT) {}
LNRichText::LNRichText(const LNItem& rItem)
{
    shareFrom(rItem);
}
LNRichText& LNRichText::operator=(const LNItem& rItem)
{
    shareFrom(rItem);
    return *this;
}

// Reads from the start position up to, not including, the end position. A start at or behind the
// end gives empty text and LNNOERROR. Positions come in as plain numbers, so pReached may be the
// same cursor that gave the start. m_pData must not be null, and the status is returned raw for
// GetText to pass through result().
LNSTATUS LNRichText::readText(int iRun, int iOffset, int iEndRun, int iEndOffset, LNString* pText, LNRTCursor* pReached) const
{
    // At least 2, since a surrogate pair takes two units. With 1, the pair rule below would take
    // nothing, and a caller reading on would never get past the pair.
    const int iChunk = std::max(2, control().iRichTextChunk);
    const auto& listRuns = m_pData->listRuns;
    const int iRuns = listRuns.size();
    if (iEndRun > iRuns)
        iEndRun = iRuns, iEndOffset = 0;
    // Is there text between (i, iAt) and the end?
    auto textRemains = [&](int i, int iAt) {
        for (; i < iRuns && (i < iEndRun || (i == iEndRun && iAt < iEndOffset)); ++i, iAt = 0)
        {
            const RtRun& rRun = listRuns[i];
            const int iStop = i == iEndRun ? std::min(iEndOffset, rRun.strText.size()) : rRun.strText.size();
            // Objects and empty runs don't count, so a graphic after the last text does not cause
            // LNWARN_MORE_TEXT.
            if (rRun.eKind == RtRun::RUN_TEXT && iAt < iStop)
                return true;
        }
        return false;
    };
    QString strText;
    int i = std::max(0, iRun);
    int iAt = std::max(0, iOffset);
    bool bMore = false;
    while (i < iRuns && (i < iEndRun || (i == iEndRun && iAt < iEndOffset)))
    {
        const RtRun& rRun = listRuns[i];
        const int iStop = i == iEndRun ? std::min(iEndOffset, rRun.strText.size()) : rRun.strText.size();
        // Objects are stepped over and leave no mark in the text.
        if (rRun.eKind != RtRun::RUN_TEXT || iAt >= iStop)
        {
            ++i, iAt = 0;
            continue;
        }
        int iTake = std::min(iChunk - strText.size(), iStop - iAt);
        // never split a surrogate pair between two reads
        if (iTake > 0 && iAt + iTake < iStop && rRun.strText[iAt + iTake - 1].isHighSurrogate())
            --iTake;
        if (iTake <= 0)
        {
            bMore = true;
            break;
        }
        strText += rRun.strText.midRef(iAt, iTake);
        iAt += iTake;
        if (iAt >= iStop)
            ++i, iAt = 0;
        // One unit short already counts as full, as the pair rule may have dropped one. With chunk
        // 4 and "abc", a pair, "d", the first read stops at offset 3 with "abc" and the second
        // takes the rest. Callers must go by the status, not the length.
        if (strText.size() >= iChunk - 1 && textRemains(i, iAt))
        {
            bMore = true;
            break;
        }
    }
    *pText = toLN(strText);
    if (pReached)
    {
        pReached->m_pData = m_pData;
        pReached->m_pNote = m_pNote;
        // After a complete read this is the requested end, past any trailing objects. Otherwise it
        // is the first unread position, which can be an object's run; m_bOnObject stays false so
        // that GotoNext still finds that object.
        pReached->m_iRun = bMore ? i : iEndRun;
        pReached->m_iOffset = bMore ? iAt : iEndOffset;
        pReached->m_bOnObject = false;
    }
    return bMore ? LNWARN_MORE_TEXT : LNNOERROR;
}

LNSTATUS LNRichText::GetText(LNString* pText, LNRTCursor* pReached) const
{
    if (LNSTATUS uStatus = enter("LNRichText::GetText", {}))
        return result(uStatus);
    if (!pText)
        return result(LNERR_INVALID_ARGUMENT);
    if (!m_pData)
        return result(LNERR_NULL_OBJECT);
    // The run count with offset 0 is the position behind the last run, the same as GetEndCursor
    // gives.
    return result(readText(0, 0, m_pData->listRuns.size(), 0, pText, pReached));
}

LNSTATUS LNRichText::GetText(const LNRTCursor& rStart, const LNRTCursor& rEnd, LNString* pText, LNRTCursor* pReached) const
{
    if (LNSTATUS uStatus = enter("LNRichText::GetText", {QStringLiteral("cursor"), QStringLiteral("cursor")}))
        return result(uStatus);
    if (!pText)
        return result(LNERR_INVALID_ARGUMENT);
    // A run index means something only in its own list, so both cursors must share this ItemData.
    // A null cursor fails here too.
    if (!m_pData || rStart.m_pData != m_pData || rEnd.m_pData != m_pData)
        return result(LNERR_INVALID_ARGUMENT);
    return result(readText(rStart.m_iRun, rStart.m_iOffset, rEnd.m_iRun, rEnd.m_iOffset, pText, pReached));
}

LNSTATUS LNRichText::Append(const LNString& rText, LNBOOL bNewParagraph)
{
    if (LNSTATUS uStatus = enter("LNRichText::Append", {arg(rText), arg(static_cast<long long>(bNewParagraph))}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    m_pData->uType = LNITEMTYPE_RICHTEXT;
    RtRun aRun;
    aRun.strText = toQ(rText);
    // The newline leads the new run instead of ending the one before: "a", then "b" as a new
    // paragraph, gives the runs "a" and "\nb". The first run gets none, so the text does not open
    // with an empty paragraph.
    if (bNewParagraph && !m_pData->listRuns.isEmpty())
        aRun.strText.prepend(QLatin1Char('\n'));
    m_pData->listRuns << aRun;
    return LNNOERROR;
}

LNSTATUS LNRichText::AppendStyledText(const LNString& rText)
{
    if (LNSTATUS uStatus = enter("LNRichText::AppendStyledText", {arg(rText)}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    m_pData->uType = LNITEMTYPE_RICHTEXT;
    RtRun aRun;
    aRun.strText = toQ(rText);
    aRun.bStyled = true;
    m_pData->listRuns << aRun;
    return LNNOERROR;
}

LNSTATUS LNRichText::GetCursor(LNRTCursor* pCursor) const
{
    if (LNSTATUS uStatus = enter("LNRichText::GetCursor", {}))
        return result(uStatus);
    if (!pCursor)
        return result(LNERR_INVALID_ARGUMENT);
    if (!m_pData)
        return result(LNERR_NULL_OBJECT);
    pCursor->m_pData = m_pData;
    pCursor->m_pNote = m_pNote;
    pCursor->m_iRun = 0;
    pCursor->m_iOffset = 0;
    // False, so that GotoNext looks at run 0 as well.
    pCursor->m_bOnObject = false;
    return LNNOERROR;
}

LNSTATUS LNRichText::GetEndCursor(LNRTCursor* pCursor) const
{
    if (LNSTATUS uStatus = enter("LNRichText::GetEndCursor", {}))
        return result(uStatus);
    if (!pCursor)
        return result(LNERR_INVALID_ARGUMENT);
    if (!m_pData)
        return result(LNERR_NULL_OBJECT);
    pCursor->m_pData = m_pData;
    pCursor->m_pNote = m_pNote;
    // One past the last run, where insertRun appends. The index is fixed now: a run appended later
    // stands at this position, not before it.
    pCursor->m_iRun = m_pData->listRuns.size();
    pCursor->m_iOffset = 0;
    pCursor->m_bOnObject = false;
    return LNNOERROR;
}

// Attachments and graphics count as content. Runs without text don't, so appending an empty string
// leaves the text empty.
LNBOOL LNRichText::IsEmpty() const
{
    enterNoStatus("LNRichText::IsEmpty", {});
    if (!m_pData)
        return TRUE;
    for (const RtRun& rRun : m_pData->listRuns)
        if (rRun.eKind != RtRun::RUN_TEXT || !rRun.strText.isEmpty())
            return FALSE;
    return TRUE;
}

// A styled run makes this false even when its text is empty, as does an attachment or a graphic.
LNBOOL LNRichText::IsPlainText() const
{
    enterNoStatus("LNRichText::IsPlainText", {});
    if (!m_pData)
        return TRUE;
    for (const RtRun& rRun : m_pData->listRuns)
        if (rRun.eKind != RtRun::RUN_TEXT || rRun.bStyled)
            return FALSE;
    return TRUE;
}

LNBOOL LNRichText::HasAttachments() const
{
    enterNoStatus("LNRichText::HasAttachments", {});
    if (!m_pData)
        return FALSE;
    for (const RtRun& rRun : m_pData->listRuns)
        if (rRun.eKind == RtRun::RUN_ATTACHMENT)
            return TRUE;
    return FALSE;
}

LNSTATUS LNRichText::GetAttachment(const LNString& rName, LNRTAttachment* pAttachment) const
{
    if (LNSTATUS uStatus = enter("LNRichText::GetAttachment", {arg(rName)}))
        return result(uStatus);
    if (!pAttachment)
        return result(LNERR_INVALID_ARGUMENT);
    if (!m_pData)
        return result(LNERR_NULL_OBJECT);
    const QString strName = toQ(rName);
    // The first match in list order wins.
    for (int i = 0; i < m_pData->listRuns.size(); ++i)
        if (m_pData->listRuns[i].eKind == RtRun::RUN_ATTACHMENT &&
            m_pData->listRuns[i].strAttachment.compare(strName, Qt::CaseInsensitive) == 0)
        {
            pAttachment->m_pData = m_pData;
            pAttachment->m_pNote = m_pNote;
            pAttachment->m_iRun = i;
            return LNNOERROR;
        }
    return result(LNWARN_NOT_FOUND);
}

// Puts a run in at the cursor, or at the end for a null cursor; a cursor of another text is
// refused before anything changes. pRun must point to an RtRun, as the cast can't check it.
// Callers test writable() first and pass the raw status through result().
LNSTATUS LNRichText::insertRun(const LNRTCursor& rCursor, const void* pRun, int* piIndex)
{
    const RtRun& rRun = *static_cast<const RtRun*>(pRun);
    auto& listRuns = m_pData->listRuns;
    if (rCursor.m_pData && rCursor.m_pData != m_pData)
        return LNERR_INVALID_ARGUMENT;
    int iAt = rCursor.m_pData ? std::min(std::max(rCursor.m_iRun, 0), static_cast<int>(listRuns.size()))
                              : listRuns.size();
    if (iAt < listRuns.size() && rCursor.m_iOffset > 0 && listRuns[iAt].eKind == RtRun::RUN_TEXT &&
        rCursor.m_iOffset < listRuns[iAt].strText.size())
    {
        // split the text run at the cursor
        RtRun aTail = listRuns[iAt];
        // "abcdef" at offset 2 becomes "ab" and "cdef", with the new run between them. The tail is
        // a copy of the whole run, so it keeps the styling, and it must be taken before the
        // truncate.
        aTail.strText = listRuns[iAt].strText.mid(rCursor.m_iOffset);
        listRuns[iAt].strText.truncate(rCursor.m_iOffset);
        listRuns.insert(iAt + 1, aTail);
        ++iAt;
    }
    else if (iAt < listRuns.size() && rCursor.m_iOffset > 0)
        ++iAt;
    // With offset 0 the run goes before the one at the cursor, so also before an object the cursor
    // rests on. An offset at or past the end of a text run puts it behind that run.
    listRuns.insert(iAt, rRun);
    m_pData->uType = LNITEMTYPE_RICHTEXT;
    *piIndex = iAt;
    return LNNOERROR;
}

LNSTATUS LNRichText::CreateAttachment(const LNString& rFilePath, const LNRTCursor& rCursor, const LNString& rName,
                                      LNBOOL bCompress, LNRTAttachment* pNew)
{
    if (LNSTATUS uStatus = enter("LNRichText::CreateAttachment", {arg(rFilePath), QStringLiteral("cursor"), arg(rName),
                                                                   arg(static_cast<long long>(bCompress)), argPtr(pNew)}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    if (!m_pNote)
        return result(LNERR_NULL_OBJECT);
    if (!m_pNote->bOpen)
        return result(LNERR_NOT_OPEN);
    const QString strPath = toQ(rFilePath);
    QFile aFile(strPath);
    if (strPath.isEmpty() || !aFile.open(QIODevice::ReadOnly))
        return result(LNERR_FILE_READ);
    QString strName = toQ(rName).trimmed();
    // A name of spaces alone is trimmed to nothing and takes the file's name too.
    if (strName.isEmpty())
        strName = QFileInfo(strPath).fileName();
    if (m_pNote->findAttachment(strName))
        return result(LNERR_ATTACHMENT_EXISTS);
    auto pData = std::make_shared<AttachmentData>();
    pData->strName = strName;
    pData->aData = aFile.readAll();
    pData->iSize = pData->aData.size();
    pData->bLoaded = pData->bNew = true;
    pData->aCreated = QDateTime::currentDateTime();
    RtRun aRun;
    aRun.eKind = RtRun::RUN_ATTACHMENT;
    aRun.strAttachment = strName;
    int iIndex = 0;
    // Done before the note's lists are touched: if the cursor is refused, the note gains no
    // attachment that no run shows.
    if (LNSTATUS uStatus = insertRun(rCursor, &aRun, &iIndex))
        return result(uStatus);
    m_pNote->listAttachments.push_back(pData);
    // A name removed earlier is in use again, so it must not stay listed as removed.
    m_pNote->listRemovedAttachments.removeAll(strName);
    if (pNew)
    {
        pNew->m_pData = m_pData;
        pNew->m_pNote = m_pNote;
        pNew->m_iRun = iIndex;
    }
    return LNNOERROR;
}

LNSTATUS LNRichText::Import(const LNString& rFilePath, const LNRTCursor& rCursor, const LNString& rFilterName)
{
    if (LNSTATUS uStatus = enter("LNRichText::Import", {arg(rFilePath), QStringLiteral("cursor"), arg(rFilterName)}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    QFile aFile(toQ(rFilePath));
    if (!aFile.open(QIODevice::ReadOnly))
        return result(LNERR_FILE_READ);
    const QByteArray aBytes = aFile.readAll();
    if (pictureFormat(aBytes).isEmpty())
        return result(LNERR_UNSUPPORTED_IMPORT);
    RtRun aRun;
    aRun.eKind = RtRun::RUN_GRAPHIC;
    // Every accepted format gets this type. The file's bytes are stored unchanged, so
    // pictureFormat can still tell them apart.
    aRun.iGraphicType = LNGRAPHICTYPE_BITMAP;
    aRun.aGraphic = aBytes;
    int iIndex = 0;
    return result(insertRun(rCursor, &aRun, &iIndex));
}

LNSTATUS LNRichText::AppendGraphic(const void* pData, LNINT iSize, LNINT iGraphicType)
{
    if (LNSTATUS uStatus = enter("LNRichText::AppendGraphic", {arg(static_cast<long long>(iSize)), arg(static_cast<long long>(iGraphicType))}))
        return result(uStatus);
    if (LNSTATUS uStatus = writable())
        return result(uStatus);
    if (!pData || iSize <= 0)
        return result(LNERR_INVALID_ARGUMENT);
    RtRun aRun;
    aRun.eKind = RtRun::RUN_GRAPHIC;
    aRun.iGraphicType = iGraphicType;
    // This constructor copies the bytes, so the caller may free its buffer afterwards. They are
    // not checked against pictureFormat.
    aRun.aGraphic = QByteArray(static_cast<const char*>(pData), iSize);
    m_pData->uType = LNITEMTYPE_RICHTEXT;
    m_pData->listRuns << aRun;
    return LNNOERROR;
}
