#pragma once

#include <QObject>

// Rich text read piece by piece, document and rich-text attachments,
// extraction through the function-level interface, imported pictures through
// the bitmap conversion context, and mail into the outbox.
class TestNotesRichText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void textReadInChunks();
    void plainAndStyledText();
    void documentAttachments();
    void richTextAttachmentExtracted();
    void importedPictureConverted();
    void mailIntoOutbox();
    void mailWithoutOutbox();
};
