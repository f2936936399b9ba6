/*
 * Checks string, list and widget helpers by calling them on small local values and comparing the
 * outcome exactly. Qt Test calls a slot whose name ends in _data first to fill a table, then runs
 * the slot of the same name without the suffix once per row, fetching values by column name. Many
 * helpers change the string or list handed in by pointer, so the argument itself is compared after
 * the call. The widget tests also check signals and logged messages, through a QSignalSpy,
 * signalsBlocked() or a LogCapture. The class has no fields, so the slots pass nothing to each
 * other.
 */
#pragma once
// Strings, string lists, pointer lists and list widgets.

#include "Functions/Functions.h"
#include "Functions/TextFit.h"
#include "Items/Item.h"
#include "LogCapture.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

// Qt Test finds the tests through the meta-object, so a test must stay among the private slots;
// moved elsewhere in the class it would still compile but no longer run.
class TestFunctionsStrings : public QObject
{
    Q_OBJECT

private slots:
    // Widths are given as the text whose width they are, plus a pixel or two,
    // so that the cases hold in any font.
    void wrapToWidth_data()
    {
        // The names and types must match the QFETCH calls in wrapToWidth(), and each row must
        // stream its values in this column order.
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QString>("strWidthOf");
        QTest::addColumn<int>("iMaxLines");
        QTest::addColumn<QStringList>("strListLines");

        // A maximum of 0 sets no limit: the next row also passes 0 and expects three lines.
        QTest::newRow("fits on one line") << "one two three" << "one two three" << 0 << QStringList{"one two three"};
        QTest::newRow("wraps at words") << "one two three" << "three" << 0 << QStringList{"one", "two", "three"};
        // The width has room for the whole text on one line, so the split can only come from the
        // line break.
        QTest::newRow("line break kept") << "Sales\non local" << "Sales on local" << 0
                                         << QStringList{"Sales", "on local"};
        // The second line given here is only a sample. wrapToWidth() picks this row out by its tag
        // and checks it in another way, so the tag must be the same in both places.
        QTest::newRow("the last line elided") << "one two three four" << "three" << 2
                                              << QStringList{"one", QStringLiteral("two t\u2026")};
        // The maximum is only an upper bound; two words give two lines, with no empty ones added
        // to reach five.
        QTest::newRow("lines to spare") << "one two" << "one" << 5 << QStringList{"one", "two"};
        // Empty text gives an empty list, not a list with one empty line.
        QTest::newRow("empty") << "" << "x" << 0 << QStringList{};
    }

    void wrapToWidth()
    {
        QFETCH(QString, strText);
        QFETCH(QString, strWidthOf);
        QFETCH(int, iMaxLines);
        QFETCH(QStringList, strListLines);
        const QFont aFont;
        const int iWidth = QFontMetrics(aFont).horizontalAdvance(strWidthOf) + 2;
        const QStringList strListGot = TextFit::wrapToWidth(aFont, strText, iWidth, iMaxLines);
        // The tag is a plain char pointer; wrapping it in a QByteArray makes == compare the
        // characters and not the addresses.
        if (QByteArray(QTest::currentDataTag()) == "the last line elided")
        {
            // Where the ellipsis falls depends on the font; that it ends the
            // last line and that the line fits does not.
            QCOMPARE(strListGot.size(), 2);
            QCOMPARE(strListGot.first(), QStringLiteral("one"));
            QVERIFY2(strListGot.last().endsWith(QChar(0x2026)), qPrintable(strListGot.last()));
            QVERIFY(QFontMetrics(aFont).horizontalAdvance(strListGot.last()) <= iWidth);
            return;
        }
        QCOMPARE(strListGot, strListLines);
    }

    // A word wider than the width is broken inside; nothing of it is lost.
    void wrapToWidthBreaksAWordTooWide()
    {
        const QFont aFont;
        const QString strWord = QStringLiteral("Organisationsentwicklungsabteilung");
        // Room for the first ten of 34 letters. Letters of equal width would need four lines;
        // since widths differ by font, the check below asks only for three or more.
        const int iWidth = QFontMetrics(aFont).horizontalAdvance(strWord.left(10));
        const QStringList strListGot = TextFit::wrapToWidth(aFont, strWord, iWidth);
        QVERIFY(strListGot.size() >= 3);
        // Joining without a separator also shows that no hyphen or other mark was put in at the
        // breaks.
        QCOMPARE(strListGot.join(QString()), strWord);
        for (const QString& strLine : strListGot)
            QVERIFY(QFontMetrics(aFont).horizontalAdvance(strLine) <= iWidth);
    }

    void eraseChars_data()
    {
        // strLeading and strTrailing are two separate results from the same strText, one erased
        // only at the front, the other only at the back. The length of strChars decides which
        // overload eraseChars() calls.
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QString>("strChars");
        QTest::addColumn<QString>("strLeading");
        QTest::addColumn<QString>("strTrailing");

        QTest::newRow("whole run of one char") << "//a/b//" << "/" << "a/b//" << "//a/b";
        // When every character matches, erasing must stop at the empty string from either end.
        QTest::newRow("only that char") << "////" << "/" << "" << "";
        QTest::newRow("middle untouched") << "a//b" << "/" << "a//b" << "a//b";
        QTest::newRow("empty text") << "" << "/" << "" << "";
        // The set counts in any order and mixture. From the front ", ," goes and "a, b ,," is
        // left; from the back " ,," goes and ", ,a, b" is left. The comma and blank after "a"
        // stay, because erasing stops at the first character outside the set.
        QTest::newRow("two chars mixed") << ", ,a, b ,," << " ," << "a, b ,," << ", ,a, b";
        QTest::newRow("three chars: blank comma semicolon") << "a, b ;, " << " ,;" << "a, b ;, " << "a, b";
        QTest::newRow("three chars leading") << "; ,x;" << " ,;" << "x;" << "; ,x";
    }

    void eraseChars()
    {
        QFETCH(QString, strText);
        QFETCH(QString, strChars);
        QFETCH(QString, strLeading);
        QFETCH(QString, strTrailing);

        // Each direction gets its own copy, so that erasing at one end cannot hide a wrong result
        // at the other.
        QString strLead = strText;
        QString strTrail = strText;
        switch (strChars.length())
        {
        case 1:
            Functions::eraseLeadingChars(&strLead, strChars.at(0));
            Functions::eraseTrailingChars(&strTrail, strChars.at(0));
            break;
        case 2:
            Functions::eraseLeadingChars(&strLead, strChars.at(0), strChars.at(1));
            Functions::eraseTrailingChars(&strTrail, strChars.at(0), strChars.at(1));
            break;
        // Reads three characters, so a row needs at least three to come here; a fourth would be
        // ignored.
        default:
            Functions::eraseLeadingChars(&strLead, strChars.at(0), strChars.at(1), strChars.at(2));
            Functions::eraseTrailingChars(&strTrail, strChars.at(0), strChars.at(1), strChars.at(2));
            break;
        }
        QCOMPARE(strLead, strLeading);
        QCOMPARE(strTrail, strTrailing);
    }

    void trimStringAndList()
    {
        QString strText = QStringLiteral("//a//");
        Functions::trim(&strText, QLatin1Char('/'));
        QCOMPARE(strText, QStringLiteral("a"));

        strText = QStringLiteral("xxx");
        Functions::trim(&strText, QLatin1Char('x'));
        // QString treats null and empty strings as equal, so this holds for either kind of empty
        // result.
        QCOMPARE(strText, QString());

        // Each entry is trimmed by itself, and entries that are or become empty keep their place:
        // four go in and four come out.
        QStringList strList = {QStringLiteral("  a "), QStringLiteral("b"), QString(), QStringLiteral("   ")};
        Functions::trim(&strList, QLatin1Char(' '));
        QCOMPARE(strList, QStringList({QStringLiteral("a"), QStringLiteral("b"), QString(), QString()}));

        strList = QStringList({QStringLiteral("\\a\\"), QStringLiteral("b\\\\")});
        Functions::eraseTrailingChars(&strList, QLatin1Char('\\'));
        QCOMPARE(strList, QStringList({QStringLiteral("\\a"), QStringLiteral("b")}));
        // Works on the result of the call before: "\a\" has become "\a" and now loses its leading
        // backslash too.
        Functions::eraseLeadingChars(&strList, QLatin1Char('\\'));
        QCOMPARE(strList, QStringList({QStringLiteral("a"), QStringLiteral("b")}));

        // Null pointers are refused without a crash.
        Functions::trim(static_cast<QString*>(nullptr), QLatin1Char(' '));
        // The cast chooses the overload, since a bare nullptr would fit both the string and the
        // list version.
        Functions::trim(static_cast<QStringList*>(nullptr), QLatin1Char(' '));
    }

    void removeLastToken_data()
    {
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QString>("strResult");
        QTest::newRow("path") << "a/b/c" << "a/b";
        // Without a separator the whole text is the last token, so nothing remains; the text is
        // not returned unchanged.
        QTest::newRow("no separator") << "abc" << "";
        QTest::newRow("only leading separator") << "/abc" << "";
        // The token after the final separator is empty, so only that separator goes and "b" stays.
        QTest::newRow("trailing separator") << "a/b/" << "a/b";
        QTest::newRow("empty") << "" << "";
    }

    void removeLastToken()
    {
        QFETCH(QString, strText);
        QFETCH(QString, strResult);
        QCOMPARE(Functions::removeLastToken(strText, QLatin1Char('/')), strResult);
    }

    void reverseAndContains()
    {
        QCOMPARE(Functions::reverseString(QStringLiteral("abc")), QStringLiteral("cba"));
        QCOMPARE(Functions::reverseString(QString()), QString());

        QVERIFY(Functions::doesStringContainOneOfTheseChars(QStringLiteral("a;b"), QStringLiteral(",;")));
        // The comparison is case-sensitive: "B" does not match "b".
        QVERIFY(!Functions::doesStringContainOneOfTheseChars(QStringLiteral("aB"), QStringLiteral("b")));
        QVERIFY(!Functions::doesStringContainOneOfTheseChars(QString(), QStringLiteral("a")));
        // An empty set of characters matches nothing, just as an empty text contains none.
        QVERIFY(!Functions::doesStringContainOneOfTheseChars(QStringLiteral("abc"), QString()));
    }

    void stringLists()
    {
        QStringList strList = {QString(), QStringLiteral("a"), QString(), QStringLiteral("b"), QString()};
        Functions::removeEmptyEntries(&strList);
        QCOMPARE(strList, QStringList({QStringLiteral("a"), QStringLiteral("b")}));

        Functions::appendCharToStringListEntries(&strList, QLatin1Char('\\'));
        QCOMPARE(strList, QStringList({QStringLiteral("a\\"), QStringLiteral("b\\")}));

        // Three entries become five: "a;b" gives two, "c" stays one, and "d;" gives "d" plus an
        // empty entry for the text after the separator. Empty parts are kept, not dropped.
        strList = QStringList({QStringLiteral("a;b"), QStringLiteral("c"), QStringLiteral("d;")});
        Functions::resolveSeparator(&strList, QLatin1Char(';'));
        QCOMPARE(strList, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                       QStringLiteral("d"), QString()}));
        strList.clear();
        Functions::resolveSeparator(&strList, QLatin1Char(';'));
        QVERIFY(strList.isEmpty());

        // The result follows the first list with its duplicates: "a" stands there twice and is
        // returned twice, though the second list has it once. "B" is left out because case counts.
        QCOMPARE(Functions::getCommonEntries({QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("a")},
                                             {QStringLiteral("a"), QStringLiteral("b")}),
                 QStringList({QStringLiteral("a"), QStringLiteral("a")}));
    }

    void insertEntrySorted_data()
    {
        QTest::addColumn<QStringList>("strList");
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QStringList>("strListResult");
        QTest::newRow("empty list") << QStringList() << "b" << QStringList({"b"});
        QTest::newRow("between") << QStringList({"a", "c"}) << "b" << QStringList({"a", "b", "c"});
        // An equal entry is added and not dropped, so the list grows from two to three.
        QTest::newRow("equal to last") << QStringList({"a", "c"}) << "c" << QStringList({"a", "c", "c"});
        QTest::newRow("first") << QStringList({"b", "c", "d"}) << "a" << QStringList({"a", "b", "c", "d"});
        QTest::newRow("after equal middle")
            << QStringList({"a", "b", "d", "e"}) << "b" << QStringList({"a", "b", "b", "d", "e"});
        // "h" belongs between "g" and "i", at index 4, away from both ends and from the middle of
        // the six entries.
        QTest::newRow("longer list") << QStringList({"a", "c", "e", "g", "i", "k"}) << "h"
                                     << QStringList({"a", "c", "e", "g", "h", "i", "k"});
    }

    void insertEntrySorted()
    {
        QFETCH(QStringList, strList);
        QFETCH(QString, strText);
        QFETCH(QStringList, strListResult);
        Functions::insertEntrySorted(&strList, strText);
        QCOMPARE(strList, strListResult);
    }

    void pointerLists()
    {
        // The integers only supply three distinct addresses; their values are never read.
        int a = 0, b = 0, c = 0;
        void* p1 = &a;
        void* p2 = &b;
        void* p3 = &c;

        QList<void*> listTarget = {p1};
        // Of p2, p1, p2 only one p2 is added: p1 is already in the target, and the second p2
        // repeats one just added.
        QVERIFY(Functions::addLists(&listTarget, {p2, p1, p2}, true));
        QCOMPARE(listTarget, QList<void*>({p1, p2}));

        QVERIFY(Functions::areThereCommonPointers({p1, p3}, {p3}));
        QVERIFY(!Functions::areThereCommonPointers({p1}, {p2, p3}));
        QVERIFY(!Functions::areThereCommonPointers({}, {p2}));
    }

    void listWidgetSelectAndDelete()
    {
        QListWidget aList;
        // This mode allows several rows to be selected at once, which the two "Ann" entries need.
        aList.setSelectionMode(QAbstractItemView::ExtendedSelection);
        aList.addItems({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Ann"), QStringLiteral("ann")});
        // Attached before the first helper call and read again further down, so the count of zero
        // covers selecting as well as deleting.
        QSignalSpy aSpy(&aList, &QListWidget::itemSelectionChanged);

        QVERIFY(Functions::selectListWidgetEntry(&aList, QStringLiteral("Ann"), true, true));
        // Both rows with the exact label are selected; "ann" differs in case and is not.
        QCOMPARE(Functions::getSelectedEntries(&aList), QStringList({QStringLiteral("Ann"), QStringLiteral("Ann")}));
        QCOMPARE(aList.currentRow(), 2); // the last one found ends current
        QCOMPARE(Functions::getFirstSelectedEntryAsString(&aList), QStringLiteral("Ann"));
        QCOMPARE(aSpy.count(), 0);

        QVERIFY(Functions::deleteSelectedEntries(&aList));
        QCOMPARE(aList.count(), 2);
        // After the deletion none of the remaining rows, "Bob" and "ann", may be selected, and no
        // selection gives an empty string.
        QCOMPARE(Functions::getFirstSelectedEntryAsString(&aList), QString());

        {
            LogCapture aLog;
            // An empty label is logged as a warning and deletes nothing, yet the call still
            // returns true.
            QVERIFY(Functions::deleteThisEntry(&aList, QString()));
            QCOMPARE(aLog.warnings(), QStringList({QStringLiteral("strLabel is empty")}));
            QCOMPARE(aList.count(), 2);
        }
        QVERIFY(Functions::deleteThisEntry(&aList, QStringLiteral("Bob")));
        QCOMPARE(aList.count(), 1);
        QCOMPARE(aList.item(0)->text(), QStringLiteral("ann"));
        QCOMPARE(aSpy.count(), 0);

        LogCapture aLog;
        // A null widget is logged as an error and gives the same empty string as a list without a
        // selection.
        QCOMPARE(Functions::getFirstSelectedEntryAsString(nullptr), QString());
        QCOMPARE(aLog.errors(), QStringList({QStringLiteral("pListBox is NULL")}));
    }

    // A filler that blocked its widget for the whole fill must find it still
    // blocked after these calls.
    void listWidgetKeepsCallersSignalBlock()
    {
        QListWidget aList;
        aList.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        aList.blockSignals(true);
        Functions::selectListWidgetEntry(&aList, QStringLiteral("a"), true, false);
        QVERIFY(aList.signalsBlocked());
        Functions::deleteThisEntry(&aList, QStringLiteral("b"));
        QVERIFY(aList.signalsBlocked());
        Functions::deleteSelectedEntries(&aList);
        QVERIFY(aList.signalsBlocked());
        // Now the opposite case: a widget that was not blocked must not be left blocked. Together
        // the cases demand that the earlier state is restored, not set to a fixed value.
        aList.blockSignals(false);
        Functions::deleteThisEntry(&aList, QStringLiteral("c"));
        QVERIFY(!aList.signalsBlocked());
    }

    void selectedItemsSkipEntriesWithoutPointer()
    {
        QListWidget aList;
        // In this mode each setSelected(true) adds to the selection, so all three rows end up
        // selected.
        aList.setSelectionMode(QAbstractItemView::MultiSelection);
        int a = 0, b = 0;
        // Passing the list as parent adds the entry to it and gives it ownership, so no delete is
        // needed here.
        auto* pA = new QListWidgetItem(QStringLiteral("A"), &aList);
        pA->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(&a)));
        new QListWidgetItem(QStringLiteral("plain"), &aList);
        auto* pB = new QListWidgetItem(QStringLiteral("B"), &aList);
        pB->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(&b)));
        for (int i = 0; i < aList.count(); ++i)
            aList.item(i)->setSelected(true);

        // The pointers really lead to integers, not Items, so they may be compared but never
        // dereferenced. Three rows are selected and two come back, in row order, as "plain"
        // carries no pointer.
        const QList<Item*> listItems = Functions::getSelectedItemsAsList(&aList);
        QCOMPARE(listItems.count(), 2);
        QCOMPARE(static_cast<void*>(listItems.at(0)), static_cast<void*>(&a));
        QCOMPARE(static_cast<void*>(listItems.at(1)), static_cast<void*>(&b));
    }

    void itemInListWidget()
    {
        // Only the carried pointer counts; the label may be out of date.
        Item aA(QStringLiteral("New Name"), ORGA_ITEM_WORKGROUP, nullptr);
        Item aB(QStringLiteral("Other"), ORGA_ITEM_MATERIAL, nullptr);
        Item* pA = &aA;
        Item* pB = &aB;
        QListWidget aList;
        // Stands before the matching row, so the search must get past an entry without a pointer.
        new QListWidgetItem(QStringLiteral("plain"), &aList);
        auto* pEntry = new QListWidgetItem(QStringLiteral("Old Name"), &aList);
        pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pA)));
        QVERIFY(Functions::isItemInListWidget(&aList, pA));
        QVERIFY(!Functions::isItemInListWidget(&aList, pB));

        LogCapture aLog;
        QVERIFY(!Functions::isItemInListWidget(&aList, nullptr));
        QVERIFY(!Functions::isItemInListWidget(nullptr, pA));
        // Each null argument gives false and logs an error of its own, in the order of the two
        // calls.
        QCOMPARE(aLog.errors(), QStringList({QStringLiteral("pItem is NULL"), QStringLiteral("pListWidget is NULL")}));
        QVERIFY(aLog.warnings().isEmpty());

        Item aUnknown(QStringLiteral("?"), ORGA_ITEM_UNKNOWN, nullptr);
        auto* pUnknownEntry = new QListWidgetItem(QStringLiteral("?"), &aList);
        pUnknownEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(&aUnknown)));
        aLog.clear();
        // An item of unknown type is still found by its pointer; the type only adds a warning with
        // its number.
        QVERIFY(Functions::isItemInListWidget(&aList, &aUnknown));
        QCOMPARE(aLog.warnings(), QStringList({QStringLiteral("Unhandled ORGA_ITEM_xxx: 0")}));
    }

    void sortComboBoxKeepsSignalState()
    {
        QComboBox aCombo;
        aCombo.addItems({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")});
        QVERIFY(Functions::sortComboBox(&aCombo));
        QCOMPARE(aCombo.itemText(0), QStringLiteral("a"));
        // With three different entries, the first and last being right leaves only the middle
        // place for "b".
        QCOMPARE(aCombo.itemText(2), QStringLiteral("c"));
        QVERIFY(!aCombo.signalsBlocked());
        // A block set by the caller must outlast the sort, just as the first call must leave an
        // unblocked box unblocked.
        aCombo.blockSignals(true);
        Functions::sortComboBox(&aCombo);
        QVERIFY(aCombo.signalsBlocked());
    }
};
