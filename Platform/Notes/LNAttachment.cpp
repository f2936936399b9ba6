/*
 * Reads the name and size of one attachment and writes its bytes to a file, getting them through
 * the owning note when Detach asks.
 */
#include "Notes/LNAttachment.h"
#include "Notes/NotesCore.h"

#include <QSaveFile>

using namespace NotesCore;

LNString LNAttachment::GetAttachmentName() const
{
    enterNoStatus("LNAttachment::GetAttachmentName", {});
    return m_pAttachment ? toLN(m_pAttachment->strName) : LNString();
}

LNINT LNAttachment::GetFileSize() const
{
    enterNoStatus("LNAttachment::GetFileSize", {});
    if (!m_pAttachment)
        return 0;
    // A new or loaded attachment is measured by the bytes in memory, any other by the recorded
    // iSize, so asking for the size loads nothing.
    return static_cast<LNINT>(m_pAttachment->bNew || m_pAttachment->bLoaded ? m_pAttachment->aData.size()
                                                                             : m_pAttachment->iSize);
}

LNSTATUS LNAttachment::Detach(const LNString& rFilePath) const
{
    if (LNSTATUS uStatus = enter("LNAttachment::Detach", {arg(rFilePath)}))
        return result(uStatus);
    if (!m_pAttachment || !m_pNote)
        return result(LNERR_NULL_OBJECT);
    if (LNSTATUS uStatus = m_pNote->loadAttachmentData(m_pAttachment.get()))
        return result(uStatus);
    const QString strPath = toQ(rFilePath);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
    // short write leaves an existing file as it was.
    QSaveFile aFile(strPath);
    if (strPath.isEmpty() || !aFile.open(QIODevice::WriteOnly) ||
        aFile.write(m_pAttachment->aData) != m_pAttachment->aData.size() || !aFile.commit())
        return result(LNERR_FILE_WRITE);
    return LNNOERROR;
}

LNAttachment LNAttachmentArray::operator[](LNINT iIndex) const
{
    return iIndex >= 0 && iIndex < GetCount() ? m_listAttachments[static_cast<size_t>(iIndex)] : LNAttachment();
}
