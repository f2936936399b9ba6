/*
 * Qt Test cases that compare the cursors and pixmaps an AppWin hands out with the images under
 * :/images/win, and that follow the colour drag mode through getCursorColor(). resourceImage()
 * supplies the expected picture in ARGB32, so the actual one is converted to the same format
 * before the comparison. dragCursors() runs once for each row of dragCursors_data().
 * everyPictureOfTheTable() needs no window: it reads a list from the source tree and checks the
 * resources against it. The other tests build a MainWindowFixture of their own, so no load count
 * or colour mode carries over through the window.
 */
#pragma once
// The pictures and drag cursors, and the colour mode.

#include "MainWindowFixture.h"

#include "ColorToolBar/ColorToolBar.h"
#include "Items/Person.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

#include <functional>

using CursorGetter = std::function<QCursor(AppWin*, int, bool)>;
// Lets a CursorGetter be a column of test data, which Qt Test keeps by metatype. The alias is
// needed here: the commas in the std::function type would split it into several macro arguments.
Q_DECLARE_METATYPE(CursorGetter)

class TestAppWinPictures : public QObject
{
    Q_OBJECT

    static QImage resourceImage(const QString& strPath)
    {
        // The prefix has no slash at its end, so strPath must begin with one. A path that is not
        // in the resources gives a null image, and the conversion keeps it null, so callers have
        // to test for that. The fixed format matters because images of different formats compare
        // unequal.
        return QImage(QStringLiteral(":/images/win") + strPath).convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    // The rows cover both sides of the two choices a getter makes. The flag picks the Copy or the
    // Move picture, and the count picks singular or plural: persons with 2 and true give
    // CopyPersons.png, while 1 and false give MovePerson.png. The plural begins at 2, so a count
    // of 0 shares the picture and hot spot of 1.
    void dragCursors_data()
    {
        // The values of each row must follow in this order and have exactly these types, and
        // QFETCH finds them by these names.
        QTest::addColumn<CursorGetter>("fnGetter");
        QTest::addColumn<int>("iCount");
        QTest::addColumn<bool>("bCopy");
        QTest::addColumn<QString>("strFile");
        QTest::addColumn<QPoint>("aHotSpot");
        // The wrappers give six member functions one common type. They are declared as
        // CursorGetter and not as auto because a row accepts only the column's exact type, and
        // every lambda has a type of its own.
        const CursorGetter fnPersons = [](AppWin* p, int i, bool b) { return p->getCursorPersons(i, b); };
        const CursorGetter fnRoles = [](AppWin* p, int i, bool b) { return p->getCursorRoles(i, b); };
        const CursorGetter fnWorkgroups = [](AppWin* p, int i, bool b) { return p->getCursorWorkgroups(i, b); };
        const CursorGetter fnDepartments = [](AppWin* p, int i, bool b) { return p->getCursorDepartments(i, b); };
        const CursorGetter fnMaterials = [](AppWin* p, int i, bool b) { return p->getCursorMaterials(i, b); };
        const CursorGetter fnTags = [](AppWin* p, int i, bool b) { return p->getCursorTags(i, b); };
        QTest::newRow("one person moved") << fnPersons << 1 << false << "MovePerson.png" << QPoint(12, 11);
        QTest::newRow("two persons copied") << fnPersons << 2 << true << "CopyPersons.png" << QPoint(11, 12);
        QTest::newRow("no person: singular") << fnPersons << 0 << true << "CopyPerson.png" << QPoint(12, 11);
        QTest::newRow("one role copied") << fnRoles << 1 << true << "CopyRole.png" << QPoint(11, 18);
        QTest::newRow("roles moved") << fnRoles << 3 << false << "MoveRoles.png" << QPoint(12, 14);
        QTest::newRow("one workgroup moved") << fnWorkgroups << 1 << false << "MoveWorkgroup.png" << QPoint(13, 15);
        QTest::newRow("workgroups copied") << fnWorkgroups << 5 << true << "CopyWorkgroups.png" << QPoint(14, 14);
        QTest::newRow("one department copied") << fnDepartments << 1 << true << "CopyDepartment.png"
                                               << QPoint(12, 15);
        QTest::newRow("departments moved") << fnDepartments << 2 << false << "MoveDepartments.png" << QPoint(13, 13);
        QTest::newRow("one material moved") << fnMaterials << 1 << false << "MoveMaterial.png" << QPoint(11, 17);
        QTest::newRow("materials copied") << fnMaterials << 2 << true << "CopyMaterials.png" << QPoint(11, 14);
        QTest::newRow("one tag copied") << fnTags << 1 << true << "CopyTag.png" << QPoint(13, 13);
        QTest::newRow("tags moved") << fnTags << 2 << false << "MoveTags.png" << QPoint(13, 13);
    }

    void dragCursors()
    {
        QFETCH(CursorGetter, fnGetter);
        QFETCH(int, iCount);
        QFETCH(bool, bCopy);
        QFETCH(QString, strFile);
        QFETCH(QPoint, aHotSpot);
        MainWindowFixture f;
        const QCursor aCursor = fnGetter(f.window(), iCount, bCopy);
        // The hot spot belongs to the picture: one person has (12, 11), several have (11, 12).
        // Exchanging a picture therefore means looking at its row's point too.
        QCOMPARE(aCursor.hotSpot(), aHotSpot);
        const QImage aExpected = resourceImage(QStringLiteral("/cursors/Resources/Cursors/") + strFile);
        // Two null images compare equal, so without this check a missing resource together with a
        // cursor without a pixmap would pass.
        QVERIFY(!aExpected.isNull());
        QCOMPARE(aCursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), aExpected);
    }

    void otherCursors()
    {
        MainWindowFixture f;
        QCOMPARE(f.window()->getCursorScissors().hotSpot(), QPoint(15, 13));
        QCOMPARE(f.window()->getCursorGrabColor().hotSpot(), QPoint(6, 22));
        QCOMPARE(f.window()->getCursorDropColor().hotSpot(), QPoint(6, 22));
        QVERIFY(!f.window()->getCursorDropColor().pixmap().isNull());
        // These two use the system's drag shapes instead of a picture, so the shape is compared.
        // The flag alone decides here: true gives the copy shape, false the move shape.
        QCOMPARE(f.window()->getCursorLanguages(3, true).shape(), Qt::DragCopyCursor);
        QCOMPARE(f.window()->getCursorCountry(false).shape(), Qt::DragMoveCursor);
    }

    // Every picture of the table of sources is in the program, in the size
    // its name or its kind gives.
    void everyPictureOfTheTable()
    {
        // QM_SOURCE_DIR has to be a string literal, as it is joined to the path at compile time.
        // The source tree must still be at that place when the test runs.
        QFile aFile(QStringLiteral(QM_SOURCE_DIR "/images/SOURCES.md"));
        QVERIFY(aFile.open(QIODevice::ReadOnly | QIODevice::Text));
        // Takes table rows and list items whose first entry is a path in backquotes: "|
        // `/Resources/Man.png` |" gives "/Resources/Man.png". Headings and running text do not
        // match and are skipped.
        const QRegularExpression aRow(QStringLiteral("^(?:\\| |- )`(/[^`]+\\.png)`"));
        // Reads the size from the end of the name: Category14x16.png gives 14 and 16.
        const QRegularExpression aSize(QStringLiteral("(\\d+)x(\\d+)\\.png$"));
        QTextStream aStream(&aFile);
        int iPictures = 0;
        while (!aStream.atEnd())
        {
            const QString strLine = aStream.readLine();
            const QRegularExpressionMatch aMatch = aRow.match(strLine);
            if (!aMatch.hasMatch())
                continue;
            const QString strPath = aMatch.captured(1);
            const QImage aImage = resourceImage(strPath);
            QVERIFY2(!aImage.isNull(), qPrintable(strPath));
            ++iPictures;
            const QRegularExpressionMatch aSizeMatch = aSize.match(strPath);
            const QRegularExpressionMatch aFitMatch =
                QRegularExpression(QStringLiteral("\\| `fit=(\\d+)x(\\d+)` \\|$")).match(strLine);
            // A picture drawn by the tool has the size its step gives.
            const QRegularExpressionMatch aDrawnMatch =
                QRegularExpression(QStringLiteral("`draw=[^` ]+ size=(\\d+)x(\\d+)` \\|$")).match(strLine);
            // The first source of a size that applies wins: the draw step, then the name, then the
            // fit step, then 32x32 for a plain table row. A row for Category14x16.png that ends in
            // a fit of 32x32 is thus held to 14x16. List items without any of these sizes are
            // checked just for being there and not being empty.
            if (aDrawnMatch.hasMatch())
                QCOMPARE(aImage.size(), QSize(aDrawnMatch.captured(1).toInt(), aDrawnMatch.captured(2).toInt()));
            else if (aSizeMatch.hasMatch())
                QCOMPARE(aImage.size(), QSize(aSizeMatch.captured(1).toInt(), aSizeMatch.captured(2).toInt()));
            else if (aFitMatch.hasMatch() && !strPath.contains(QLatin1String("Logo-Qt")))
                QCOMPARE(aImage.size(), QSize(aFitMatch.captured(1).toInt(), aFitMatch.captured(2).toInt()));
            else if (strLine.startsWith(QLatin1String("| ")) && !strPath.contains(QLatin1String("Logo-Qt")))
                QVERIFY2(aImage.size() == QSize(32, 32), qPrintable(strPath));
            // No empty pictures: something is drawn.
            bool bDrawn = false;
            // Both loops stop at the first pixel that is not fully transparent, so a whole scan
            // happens only for an empty picture.
            for (int y = 0; y < aImage.height() && !bDrawn; ++y)
                for (int x = 0; x < aImage.width() && !bDrawn; ++x)
                    bDrawn = qAlpha(aImage.pixel(x, y)) > 0;
            QVERIFY2(bDrawn, qPrintable(strPath));
        }
        // Guards the loop itself: if the row pattern no longer fitted the table, nothing would be
        // checked and the test would still pass. At least 81 rows must match.
        QVERIFY(iPictures > 80);
    }

    void picturesOfTheGetters()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        // Three times: from the second on, each picture comes from those
        // loaded before, and none is loaded again.
        int iLoads = -1;
        for (int iPass = 0; iPass < 3; ++iPass)
        {
            // Read before the list below calls the getters, so the comparison at the end covers
            // all loads of the third pass. Taken after the list, it would miss them.
            if (iPass == 2)
                iLoads = pWindow->getPixmapLoadCount();
            // Some rows pin a precedence or a fallback. The manager flag outranks the sex, so a
            // female manager gets Manager.png; a sex of 0 gets Person.png. Group types 1 to 4 have
            // pictures of their own, and type 7 falls back to Workgroup32x32.png even when the
            // small picture is asked for.
            const QList<QPair<QPixmap, QString>> listPictures = {
                {pWindow->getPixmapLanguage(), "/Resources/Language.png"},
                {pWindow->getPixmapIBMNotes(), "/Resources/IBM_Notes_9.png"},
                {pWindow->getPixmapXMLDatabase(), "/Resources/XML_DB_Desktop.png"},
                {pWindow->getPixmapServer(), "/Resources/Server32x32.png"},
                {pWindow->getPixmapPerspective(), "/Resources/Perspective32x32.png"},
                {pWindow->getPixmapCategory(true), "/Resources/Category14x16.png"},
                {pWindow->getPixmapDepartment(), "/department/Resources/Department32x32.png"},
                {pWindow->getPixmapWorkgroup(1, true), "/Resources/MailGroup14x16.png"},
                {pWindow->getPixmapWorkgroup(2, false), "/Resources/AccessCtrlGroup32x32.png"},
                {pWindow->getPixmapWorkgroup(3, true), "/Resources/DenyAccessGroup14x16.png"},
                {pWindow->getPixmapWorkgroup(4, false), "/Resources/ServerGroup32x32.png"},
                {pWindow->getPixmapWorkgroup(7, true), "/Resources/Workgroup32x32.png"},
                {pWindow->getPixmapDisabledRole(), "/Resources/RoleDisabled.png"},
                {pWindow->getPixmapDisabledMaterial(), "/Resources/MaterialDisabled.png"},
                {pWindow->getPixmapPerson(true, SEX_FEMALE), "/Resources/Manager.png"},
                {pWindow->getPixmapPerson(false, SEX_FEMALE), "/Resources/Woman.png"},
                {pWindow->getPixmapPerson(false, SEX_MALE), "/Resources/Man.png"},
                {pWindow->getPixmapPerson(false, static_cast<ENUM_SEX>(0)), "/Resources/Person.png"},
                {pWindow->getPixmapDisabledPerson(true, SEX_MALE), "/Resources/ManagerDisabled.png"},
                {pWindow->getPixmapDisabledPerson(false, SEX_FEMALE), "/Resources/WomanDisabled.png"},
            };
            for (const auto& rPicture : listPictures)
            {
                QVERIFY2(!rPicture.first.isNull(), qPrintable(rPicture.second));
                QVERIFY2(rPicture.first.toImage().convertToFormat(QImage::Format_ARGB32) ==
                             resourceImage(rPicture.second),
                         qPrintable(QStringLiteral("%1, pass %2").arg(rPicture.second).arg(iPass)));
            }
            QCOMPARE(pWindow->getPixmapWorkgroup(7, true).size(), QSize(32, 32));
        }
        QCOMPARE(pWindow->getPixmapLoadCount(), iLoads);
    }

    void eachPictureIsLoadedOnce()
    {
        MainWindowFixture f;
        // The count is compared with its value at this point, since building the window may
        // already have loaded pictures. Five calls follow for three different pictures: the role,
        // the large category and the small one, hence 3 more.
        const int iBefore = f.window()->getPixmapLoadCount();
        f.window()->getPixmapRole();
        f.window()->getPixmapRole();
        f.window()->getPixmapCategory(false);
        f.window()->getPixmapCategory(false);
        f.window()->getPixmapCategory(true);
        QCOMPARE(f.window()->getPixmapLoadCount(), iBefore + 3);
    }

    void colourMode()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        QVERIFY(!pWindow->getCursorColor().isValid());
        pWindow->setDefiningColorMode(true, QColor(255, 0, 0));
        QCOMPARE(pWindow->getCursorColor(), QColor(255, 0, 0));
        QVERIFY(pWindow->changeToColorCursor(true));
        // The colour passed along when switching off does not count: getCursorColor() turns
        // invalid although red is given again.
        pWindow->setDefiningColorMode(false, QColor(255, 0, 0));
        QVERIFY(!pWindow->getCursorColor().isValid());
    }

    void colourButtonsSwitchTheColourMode()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        // The call toggles: this one brings the bar up, and the second one at the end of the test
        // takes it away.
        pWindow->showOrHideColorToolBar();
        ColorToolBar* pBar = pWindow->getColorToolBar();
        QVERIFY(pBar);
        // "Manage colors" and "Grab Color" stand in front of the colour buttons.
        const QList<QAction*> listButtons = pBar->actions().mid(2);
        // Keeps the fixed indexes below, up to 18, inside the list. They count from the first
        // colour button, so index 3 is the fifth action of the bar.
        QVERIFY(listButtons.count() >= 26);
        listButtons.at(3)->trigger();
        QCOMPARE(pWindow->getCursorColor(), QColor(255, 0, 0));
        QCOMPARE(listButtons.at(3)->toolTip(), QStringLiteral("R: 255, G: 0, B: 0"));
        // Choosing another colour replaces the running mode and releases the first button.
        // Triggering the same button once more ends the mode.
        listButtons.at(18)->trigger();
        QCOMPARE(pWindow->getCursorColor(), QColor(0, 0, 255));
        QVERIFY(!listButtons.at(3)->isChecked());
        listButtons.at(18)->trigger();
        QVERIFY(!pWindow->getCursorColor().isValid());
        // Taking the bar away ends a colour mode that it started.
        listButtons.at(0)->trigger();
        QVERIFY(pWindow->getCursorColor().isValid());
        pWindow->showOrHideColorToolBar();
        QVERIFY(!pWindow->getCursorColor().isValid());
    }
};
