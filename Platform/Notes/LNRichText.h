#pragma once
// Rich text: a sequence of text runs (paragraphs split by '\n'), places that
// show an attachment of the note, and graphics (imported pictures).
//
// GetText hands back at most the rich-text chunk size of characters per call
// (NotesControl::setRichTextChunkSize); while more text follows it answers
// LNWARN_MORE_TEXT and the cursor where it stopped, from where the next call
// reads on.

#include "Notes/LNAttachment.h"
#include "Notes/LNItem.h"

#include <memory>
#include <vector>

enum LNRTTYPE
{
    LNRTTYPE_GRAPHIC = 8,
    LNRTTYPE_ATTACHMENT = 23
};

// Graphic types (LNGraphic::GetGraphicType).
const LNINT LNGRAPHICTYPE_METAFILE = 1;
const LNINT LNGRAPHICTYPE_BITMAP = 3;

// Signatures of the composite-data records of a graphic: the graphic header,
// the bitmap header and the bitmap segments.
const std::uint16_t LNCDSIG_GRAPHIC = 153;
const std::uint16_t LNCDSIG_BITMAP_HEADER = 149;
const std::uint16_t LNCDSIG_BITMAP_SEGMENT = 150;

class LNCompositeData
{
public:
    LNINT GetSize() const { return static_cast<LNINT>(m_aBytes.size()); }
    std::uint16_t GetCDSignature() const { return m_uSignature; }
    LNSTATUS Read(LNINT iOffset, LNINT iSize, void* pBuffer) const;

private:
    friend class LNRTObject;
    std::uint16_t m_uSignature = 0;
    std::vector<unsigned char> m_aBytes;
};

class LNCompositeDataArray
{
public:
    LNINT GetCount() const { return static_cast<LNINT>(m_listRecords.size()); }
    LNCompositeData operator[](LNINT iIndex) const { return m_listRecords.at(static_cast<size_t>(iIndex)); }

private:
    friend class LNRTObject;
    std::vector<LNCompositeData> m_listRecords;
};

class LNRTObject
{
public:
    virtual ~LNRTObject() = default;
    bool IsNull() const { return !m_pData || m_iRun < 0; }
    LNINT GetRTType() const;
    LNSTATUS GetCDRecords(LNCompositeDataArray* pRecords) const;

protected:
    friend class LNRTCursor;
    friend class LNRichText;
    std::shared_ptr<NotesCore::ItemData> m_pData;
    std::shared_ptr<NotesCore::NoteImpl> m_pNote;
    int m_iRun = -1;
};

class LNRTAttachment : public LNRTObject
{
public:
    LNString GetAttachmentName() const;
    // The note's attachment that this place shows.
    LNSTATUS GetAttachment(LNAttachment* pAttachment) const;
};

class LNGraphic : public LNRTObject
{
public:
    LNINT GetGraphicType() const;
};

class LNRTCursor
{
public:
    bool IsNull() const { return !m_pData; }
    // To the first or next object of the type; LNWARN_NOT_FOUND when there
    // is none (the cursor then stays).
    LNSTATUS GotoFirst(LNRTTYPE eType, LNRTObject* pObject = nullptr);
    LNSTATUS GotoNext(LNRTTYPE eType, LNRTObject* pObject = nullptr);

private:
    friend class LNRichText;
    std::shared_ptr<NotesCore::ItemData> m_pData;
    std::shared_ptr<NotesCore::NoteImpl> m_pNote;
    int m_iRun = 0;
    int m_iOffset = 0;
    bool m_bOnObject = false;
};

class LNRichText : public LNItem
{
public:
    LNRichText();
    LNRichText(const LNItem& rItem);
    LNRichText& operator=(const LNItem& rItem);

    LNSTATUS GetText(LNString* pText, LNRTCursor* pReached = nullptr) const;
    LNSTATUS GetText(const LNRTCursor& rStart, const LNRTCursor& rEnd, LNString* pText,
                     LNRTCursor* pReached = nullptr) const;
    // Appends text; with bNewParagraph it starts a new paragraph.
    LNSTATUS Append(const LNString& rText, LNBOOL bNewParagraph = FALSE);
    // Text that is not plain (a font, a colour): IsPlainText turns false.
    LNSTATUS AppendStyledText(const LNString& rText);
    LNSTATUS GetCursor(LNRTCursor* pCursor) const;
    LNSTATUS GetEndCursor(LNRTCursor* pCursor) const;
    LNBOOL IsEmpty() const;
    LNBOOL IsPlainText() const;
    LNBOOL HasAttachments() const;
    // The place that shows the attachment of that name (case ignored);
    // LNWARN_NOT_FOUND when there is none.
    LNSTATUS GetAttachment(const LNString& rName, LNRTAttachment* pAttachment) const;
    // Attaches the file to the note and shows it at the cursor. Needs a rich
    // text bound to a note. An empty name takes the file's name; a name the
    // note already uses gives LNERR_ATTACHMENT_EXISTS. The fourth argument
    // (compression) is accepted and ignored.
    LNSTATUS CreateAttachment(const LNString& rFilePath, const LNRTCursor& rCursor, const LNString& rName,
                              LNBOOL bCompress = TRUE, LNRTAttachment* pNew = nullptr);
    // Imports a picture file (JPEG, PNG, GIF, BMP or TIFF, told by its
    // content) as a graphic at the cursor; other files give
    // LNERR_UNSUPPORTED_IMPORT. The filter name is not used.
    LNSTATUS Import(const LNString& rFilePath, const LNRTCursor& rCursor, const LNString& rFilterName = "");
    // A graphic of any type from bytes, for fixtures.
    LNSTATUS AppendGraphic(const void* pData, LNINT iSize, LNINT iGraphicType = LNGRAPHICTYPE_BITMAP);

private:
    LNSTATUS readText(int iRun, int iOffset, int iEndRun, int iEndOffset, LNString* pText, LNRTCursor* pReached) const;
    LNSTATUS insertRun(const LNRTCursor& rCursor, const void* pRun, int* piIndex);
};
