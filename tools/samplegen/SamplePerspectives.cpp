/*
 * Builds three perspectives in the organisation's own collection and saves them to the database in
 * one go. The cells refer to departments, workgroups, persons and other items that must already be
 * in the organisation, so it has to be filled first. Items lie along two axes: the left one uses
 * Cell(n, 0), the bottom one Cell(0, n), both counted from 1, which keeps Cell(0, 0) free. The
 * lists of departments and workgroups fetched for the first perspective serve the other two as
 * well. After the save the collection is closed, whether or not the save succeeded.
 */
#include "SamplePerspectives.h"

#include "DBInterfaces/DBDatabase.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "Items/Item.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace
{
QPixmap makeBackground()
{
    QImage aImage(320, 200, QImage::Format_RGB32);
    QPainter aPainter(&aImage);
    QLinearGradient aGradient(0, 0, 320, 200);
    aGradient.setColorAt(0, QColor(225, 236, 250));
    aGradient.setColorAt(1, QColor(250, 244, 225));
    aPainter.fillRect(aImage.rect(), aGradient);
    aPainter.setPen(QPen(QColor(190, 205, 225), 3));
    // The diagonals rise from the bottom edge to the top, 200 pixels to the right. Starting at
    // -200 covers the left part too: the line for x = -200 ends at the top left corner, and the
    // one for x = 0 runs from (0, 200) to (200, 0).
    for (int x = -200; x < 320; x += 40)
        aPainter.drawLine(x, 200, x + 200, 0);
    aPainter.end();
    return QPixmap::fromImage(aImage);
}

QPixmap makeLogo()
{
    QImage aImage(64, 64, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the disc and the white centre
    // are drawn; the corners around the disc stay transparent.
    aImage.fill(Qt::transparent);
    QPainter aPainter(&aImage);
    aPainter.setRenderHint(QPainter::Antialiasing);
    aPainter.setBrush(QColor(40, 110, 180));
    aPainter.setPen(Qt::NoPen);
    aPainter.drawEllipse(QRect(4, 4, 56, 56));
    aPainter.setBrush(Qt::white);
    aPainter.drawEllipse(QRect(20, 20, 24, 24));
    aPainter.end();
    return QPixmap::fromImage(aImage);
}

// Gives fewer than iCount items when the group is smaller, and an empty list for an empty group,
// so callers loop over the count of the list and not over the number they asked for.
QList<Item*> firstOf(const ItemGroup& rGroup, int iCount)
{
    return rGroup.getMembersAsList(true).mid(0, iCount);
}
} // namespace

bool SamplePerspectives::write(OrganizationDB* pOrgaDB, DBDatabase* pDatabase, const Countries& rCountries,
                               const Languages& rLanguages, QString* pstrError)
{
    Perspectives& rPerspectives = pOrgaDB->getPerspectives();

    // Format values away from their defaults, and a background picture.
    Perspective* pOverview = rPerspectives.createPerspective(QStringLiteral("Overview"), QStringLiteral("sample-overview"));
    pOverview->setComments(QStringLiteral("The departments against the workgroups, on a background picture."));
    pOverview->setInclination(22);
    pOverview->setVertGridSize(56);
    pOverview->setHorGridSize(96);
    pOverview->setZGridSizeSelected(14);
    pOverview->setBrush(QBrush(QColor(255, 236, 179), Qt::SolidPattern));
    pOverview->setSelectedItemsBrush(QBrush(QColor(60, 120, 200), Qt::Dense3Pattern));
    pOverview->setGridLinePen(QPen(QBrush(QColor(120, 140, 170)), 1, Qt::DashLine));
    pOverview->setShowMembersAtCrosspoints(true);
    pOverview->setBackgroundPixmap(BP_IN_GRID, BBS_FIT_TO_WINDOW, makeBackground(), true);
    Matrix* pMatrix = pOverview->getMatrix();
    const QList<Item*> aListDepartments = firstOf(pOrgaDB->getDepartments(), 8);
    const QList<Item*> aListWorkgroups = firstOf(pOrgaDB->getWorkgroups(), 6);
    for (int i = 0; i < aListDepartments.count(); ++i)
        pMatrix->put(new MatrixItem(aListDepartments.at(i)), Cell(i + 1, 0));
    for (int i = 0; i < aListWorkgroups.count(); ++i)
        pMatrix->put(new MatrixItem(aListWorkgroups.at(i)), Cell(0, i + 1));

    // Every kind of cell, more than 30 of them.
    Perspective* pKinds = rPerspectives.createPerspective(QStringLiteral("Who is where"), QStringLiteral("sample-kinds"));
    pKinds->setComments(QStringLiteral("Persons on the left; every kind of thing along the bottom."));
    Matrix* pKindsMatrix = pKinds->getMatrix();
    // 26 persons and the five bottom cells that need no lookup in an if make 31, so the total
    // passes 30 even when role, material, keyword and category are all missing.
    const QList<Item*> aListPersons = firstOf(pOrgaDB->getPersons(), 26);
    for (int i = 0; i < aListPersons.count(); ++i)
        pKindsMatrix->put(new MatrixItem(aListPersons.at(i)), Cell(i + 1, 0));
    QList<MatrixItem*> aListBottom;
    // value(0) yields null for an empty list where at(0) would assert; the loop that places the
    // cells asks isValid() first.
    aListBottom << new MatrixItem(aListDepartments.value(0)) << new MatrixItem(aListWorkgroups.value(0));
    if (Item* pRole = firstOf(pOrgaDB->getRoles(), 1).value(0))
        aListBottom << new MatrixItem(pRole);
    if (Item* pMaterial = firstOf(pOrgaDB->getMaterials(), 1).value(0))
        aListBottom << new MatrixItem(pMaterial);
    if (Tag* pKeyword = pOrgaDB->getKeyword(QStringLiteral("Languages\\French"), false))
        aListBottom << new MatrixItem(pKeyword);
    if (Tag* pCategory = pOrgaDB->getCategory(QStringLiteral("Full time"), false))
        aListBottom << new MatrixItem(pCategory);
    // The last cell has a text but no country. The cast gives the null pointer a type, which
    // selects the constructor taking a country.
    aListBottom << new MatrixItem(QStringLiteral("Germany"), rCountries.getCountryById(QLocale::Germany))
                << new MatrixItem(QStringLiteral("French"), rLanguages.getLanguageById(QLocale::French))
                << new MatrixItem(QStringLiteral("Visitors; guests"), static_cast<Country*>(nullptr));
    // A cell that is invalid or refused by put() is still owned here and is deleted; an accepted
    // one is left to the matrix. Positions don't close up: if the third entry is dropped, Cell(0,
    // 3) stays empty and the fourth still goes to Cell(0, 4).
    for (int i = 0; i < aListBottom.count(); ++i)
        if (!aListBottom.at(i)->isValid() || !pKindsMatrix->put(aListBottom.at(i), Cell(0, i + 1)))
            delete aListBottom.at(i);

    // Text and picture boxes.
    Perspective* pNotes = rPerspectives.createPerspective(QStringLiteral("Plan with notes"), QStringLiteral("sample-boxes"));
    Matrix* pNotesMatrix = pNotes->getMatrix();
    // The same departments appear again, but with new MatrixItem objects, as those made earlier
    // were put into another matrix.
    for (int i = 0; i < qMin(4, aListDepartments.count()); ++i)
        pNotesMatrix->put(new MatrixItem(aListDepartments.at(i)), Cell(i + 1, 0));
    for (int i = 0; i < qMin(4, aListWorkgroups.count()); ++i)
        pNotesMatrix->put(new MatrixItem(aListWorkgroups.at(i)), Cell(0, i + 1));
    MatrixTextBox* pText = new MatrixTextBox(pOrgaDB, pNotesMatrix, QPoint(40, 30));
    pText->setText(QStringLiteral("Planning meeting on Monday:\nthe teams present their results."));
    pText->setSize(QSize(180, 60));
    // This box is placed by cell, the others by point. Cell(2, 2) is where the second department,
    // at Cell(2, 0), meets the second workgroup, at Cell(0, 2).
    MatrixTextBox* pStyled = new MatrixTextBox(pOrgaDB, pNotesMatrix, Cell(2, 2));
    pStyled->setText(QStringLiteral("Needs a second person"));
    pStyled->setBackgroundColor(QColor(255, 220, 220));
    pStyled->setFontColor(QColor(150, 0, 0));
    MatrixTextBox* pClear = new MatrixTextBox(pOrgaDB, pNotesMatrix, QPoint(260, 40));
    pClear->setText(QStringLiteral("Draft"));
    pClear->setTransparent(true);
    MatrixTextBox* pPicture = new MatrixTextBox(pOrgaDB, pNotesMatrix, QPoint(330, 200));
    pPicture->setPixmap(makeLogo());
    pPicture->setSize(QSize(64, 64));
    for (MatrixTextBox* pBox : {pText, pStyled, pClear, pPicture})
        pNotesMatrix->insertTextBox(pBox);

    // The sample's own author, as its items have.
    const QByteArray aUserName = qgetenv("UserName");
    // The environment belongs to the whole process, so the changed name is in force just for the
    // save and is put back before the result is looked at.
    qputenv("UserName", "qm-sample");
    const bool bWritten = rPerspectives.save(pDatabase, true, false);
    qputenv("UserName", aUserName);
    // The cells point into the tool's registries.
    rPerspectives.close();
    // The general message fills in only when the caller passed a string and it is still empty; a
    // text already there is kept.
    if (!bWritten && pstrError && pstrError->isEmpty())
        *pstrError = QStringLiteral("The perspectives could not be written");
    return bWritten;
}
