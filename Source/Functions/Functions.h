#pragma once
// The program's static utility class: strings and string lists, pointer
// lists, list widgets and combo boxes, IBM Notes hierarchical names, colours,
// pens and brushes as text, palette helpers, pictures, ISO 8601 date texts,
// temporary file names and small helpers. It holds no state and is never
// instantiated; its meta-object only serves as the translation context
// "Functions".
//
// The text forms of colours, pens, brushes and dates are stored in settings,
// database records and the clipboard: never change what the writers produce.

#include <QBrush>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>

class Item;
class QComboBox;
class QMimeData;
class QUrl;
class QFrame;
class QLabel;
class QListWidget;
class QTextEdit;
class QWidget;

class Functions : public QObject
{
    Q_OBJECT

public:
    Functions() = delete;

    // --- Characters at the ends of a string (changed in place) ---------------
    static void eraseLeadingChars(QString* pStr, QChar c);
    static void eraseLeadingChars(QString* pStr, QChar c1, QChar c2);
    static void eraseLeadingChars(QString* pStr, QChar c1, QChar c2, QChar c3);
    static void eraseTrailingChars(QString* pStr, QChar c);
    static void eraseTrailingChars(QString* pStr, QChar c1, QChar c2);
    static void eraseTrailingChars(QString* pStr, QChar c1, QChar c2, QChar c3);
    static void trim(QString* pStr, QChar c);
    static void eraseLeadingChars(QStringList* pStrList, QChar c);
    static void eraseTrailingChars(QStringList* pStrList, QChar c);
    static void trim(QStringList* pStrList, QChar c);

    // --- Other string operations -----------------------------------------------
    // The text before the last occurrence of cSeparator; empty when it does not occur.
    static QString removeLastToken(const QString& strText, QChar cSeparator);
    static QString reverseString(const QString& strText);
    static bool doesStringContainOneOfTheseChars(const QString& strText, const QString& strChars);

    // --- String lists ------------------------------------------------------------
    static void removeEmptyEntries(QStringList* pStrList);
    static void appendCharToStringListEntries(QStringList* pStrList, QChar c);
    // Splits entries that hold the separator into several entries (empty pieces kept).
    static void resolveSeparator(QStringList* pStrList, QChar cSeparator);
    // The entries of the first list that the second holds, in the first list's order.
    static QStringList getCommonEntries(const QStringList& strListFirst, const QStringList& strListSecond);
    // Inserts at the sorted place of a list sorted by QString::localeAwareCompare;
    // an equal entry is followed by the new one.
    static void insertEntrySorted(QStringList* pStrList, const QString& strText);

    // --- Lists of untyped pointers -----------------------------------------------
    static bool areThereCommonPointers(const QList<void*>& listFirst, const QList<void*>& listSecond);
    // Appends the source pointers the target does not hold yet; bUnused changes nothing.
    static bool addLists(QList<void*>* pListTarget, const QList<void*>& listSource, bool bUnused = false);

    // --- List widgets and combo boxes ----------------------------------------------
    // Entries that stand for an item carry the Item pointer as void* under Qt::UserRole (256).
    static bool selectListWidgetEntry(QListWidget* pListWidget, const QString& strLabel, bool bSelect,
                                      bool bMakeCurrent);
    static bool deleteThisEntry(QListWidget* pListWidget, const QString& strLabel);
    static bool deleteSelectedEntries(QListWidget* pListWidget);
    static QStringList getSelectedEntries(QListWidget* pListWidget);
    // The texts of every entry, in the list's order (empty for none).
    static QStringList getAllEntries(const QListWidget* pListWidget);
    static QString getFirstSelectedEntryAsString(QListWidget* pListBox);
    static QList<Item*> getSelectedItemsAsList(QListWidget* pListWidget);
    static bool isItemInListWidget(QListWidget* pListWidget, Item* pItem);
    static bool sortComboBox(QComboBox* pComboBox);

    // --- IBM Notes hierarchical names (text only; Notes is never asked) ---------------
    // Jane Roe/Sales/Acme/DE -> CN=Jane Roe/OU=Sales/O=Acme/C=DE
    static QString canonicalizeHierName(const QString& strName);
    static bool canonicalizeHierNames(QStringList* pStrListNames);
    // CN=Jane Roe/OU=Sales/O=Acme/C=DE -> Jane Roe/Sales/Acme/DE
    static QString abbreviateHierName(const QString& strName);
    static bool abbreviateHierNames(QStringList* pStrListNames);
    // (common name, units joined by cSeparator, organisation, country)
    static QStringList splitOrganizationsAndDepartments(const QString& strName, QChar cSeparator);
    // (last word, first word, the words between)
    static QStringList extractHierNameParts(const QString& strName);

    // --- Colours, pens and brushes as text -------------------------------------------------
    // "65535;32896;0": each 8-bit component times 257; empty for an invalid colour.
    static QString getColorAsString(const QColor& aColor, QChar cSeparator = QLatin1Char(';'));
    // Gray for an empty, short or invalid text; always opaque.
    static QColor getColorFromString(const QString& strColor, QChar cSeparator = QLatin1Char(';'));
    // "r,g,b;width;style"
    static QString getPenAsString(const QPen& aPen);
    static QPen getPenFromString(const QString& strPen);
    // "r,g,b,style"; only colour and style are kept.
    static QString getBrushAsString(const QBrush& aBrush);
    static QBrush getBrushFromString(const QString& strBrush);

    // --- Colour tests ------------------------------------------------------------------------
    static bool isThisAVeryLightColor(const QColor& aColor);
    static bool isThisADarkColor(const QColor& aColor);
    static bool hasWhiteBackground(QWidget* pWindow);
    static bool isThisColorInTheList(const QColor& aColor, const QList<QColor>* pListColors);
    static QColor getColorAtThisScreenPosition(const QPoint& aGlobalPos);

    // --- Palette helpers (roles set for all colour groups) -------------------------------------
    static QBrush getBkdBrush(QWidget* pWidget);
    // Window and Base; returns the former Window brush.
    static QBrush setBkdBrush(QWidget* pWidget, const QBrush& aBrush);
    static QBrush setAlternateBkdBrush(QWidget* pWidget, const QBrush& aBrush);
    static void setBorderColor(QFrame* pFrame, const QColor& aColor);
    static bool changeLabelFontColor(QLabel* pLabel, const QColor& aColor);
    // Returns the colour of the former Window brush.
    static QColor setBkdColor(QTextEdit* pTextEdit, const QColor& aColor);

    // --- Pictures ------------------------------------------------------------------------------
    static QSize getPictureSize(const QSize& aFrameSize, const QPixmap& aPixmap);
    // The same for a picture of that size (0 x 0: none).
    static QSize getPictureSize(const QSize& aFrameSize, const QSize& aPictureSize);
    static QPixmap scalePicture(const QSize& aFrameSize, const QPixmap& aPixmap);
    static int getHowThisPictureWouldBeZoomed(const QPixmap& aPixmap, const QSize& aFrameSize);
    static bool isThisPictureTypeSupported(const QString& strFileName, bool bForWriting);
    static QString getAvailablePictureFileFilter(bool bForWriting);

    // --- Drop payloads (FunctionsDropPayloads.cpp) ---------------------------------------------
    // What a drop from another program carries: the URL list, the Windows
    // shell's "FileName" (and "FileNameW"), the Notes client's "XMLData" and
    // HTML from web pages. Only the payload and the files it names are read;
    // no picture or vCard is loaded here. Name endings are compared without
    // regard to case and need no dot ("vcf", "url").
    static bool containsNotesLink(const QMimeData* pMimeData);
    // Only the "FileName" name is looked at, never the URL list.
    static bool containsOneOfTheseFileTypes(const QMimeData* pMimeData, const QStringList& strListEndings);
    static bool containsVCFile(const QMimeData* pMimeData);
    static bool containsSupportedPictureFile(const QMimeData* pMimeData);
    // A web page dropped without usable URLs shows "Dropping Web Page Content Failed".
    static bool containsSupportedPictureURL(const QMimeData* pMimeData);
    static bool containsEmbeddedPictureUrl(const QMimeData* pMimeData);
    static bool containsEmbeddedPictureUrl(const QString& strHtml);
    static bool isSupportedPictureUrl(const QUrl& aUrl);
    static QStringList getFileNamesFromURLs(const QList<QUrl>& aListUrls, const QStringList& strListEndings);
    static QStringList getFileNames(const QMimeData* pMimeData, const QStringList& strListEndings);
    // Only these two check that the files exist.
    static QStringList getVCFileNamesFromURLs(const QList<QUrl>& aListUrls);
    static QStringList getVCFiles(const QMimeData* pMimeData);
    static QStringList getPictureFileNamesFromURLs(const QList<QUrl>& aListUrls);
    static QStringList getSupportedPictureFiles(const QMimeData* pMimeData);
    static QList<QUrl> getPictureURLs(const QMimeData* pMimeData);
    // The double-quoted sources of the <img> tags, in text order.
    static QStringList getEmbeddedPictureURLs(const QString& strHtml);
    // The target of an Internet shortcut file ("URL" of [InternetShortcut]).
    static QUrl getUrlFromLocalUrlFile(const QString& strFileName);
    // The first valid target among the payload's shortcut files.
    static QUrl getUrlFromLocalUrlFile(const QMimeData* pMimeData);

    // --- ISO 8601 dates: "yyyyMMdd", "yyyyMMddTHHmmsszzz", "THHmmsszzz" ------------------------
    static QString dateToISO8601String(const QDate& aDate, const QTime& aTime = QTime());
    static QDate getDateFromISO8601String(const QString& strDate);
    static QDateTime getDateTimeFromISO8601String(const QString& strDateTime);
    // The current local date and time in the system locale's short format; bUnused changes nothing.
    static QString getCurrentTimeDate(bool bUnused = false);

    // --- Files and directories -------------------------------------------------------------------
    // A full file name that no file had at the time of the call; the caller creates the file.
    static QString getTempFileName(const QString& strDir, const QString& strName, const QString& strSuffix);
    // Removes the files directly in the directory (not subdirectories, not hidden files).
    static bool clearDirectory(const QString& strDir);
    // A name from stored data made usable as one file name: directory
    // separators, characters reserved on Windows and control characters
    // become "-", and ".." is broken up, so it never leaves its directory.
    static QString makeFileNameSafe(const QString& strName);

    // --- Small helpers ---------------------------------------------------------------------------
    // Steps between two progress bar updates: 64 above 4096 items ... 1 for 128 or fewer.
    static int getProgressBarDivider(int iCount);
    static int getRandomInt(int iLow, int iHigh);
    static bool getRandomBool();
};

// The save time stamp of new universal IDs: "2015-03-23T14:25:01" (local time,
// to the second, no zone). Not guarded: it cannot fail.
QString getCurrentDateTimeAsString();
