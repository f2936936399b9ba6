#pragma once

#include <QObject>

// Pictures in Notes documents: the three forms written and read back after
// the document was saved, the attachment housekeeping, the temporary files,
// a failed write that keeps the old picture, and a corrupted bitmap.
class TestNotesPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eachFormIsReadBack_data();
    void eachFormIsReadBack();
    void catalogueChoosesTheForm();
    void replacingKeepsOnePicture();
    void failedWriteKeepsTheOldPicture_data();
    void failedWriteKeepsTheOldPicture();
    void attachmentNamesInPairs();
    void photoFilename_data();
    void photoFilename();
    void pngBecomesJpeg();
    void nullPictureRemovesTheAttachments();
    void missingGlobalAttachmentIsQuiet();
    void hintCannotChooseADirectory();
    void corruptedBitmapAsksOncePerDocument();
    void importedDepartmentPhotoIsLoaded();
};
