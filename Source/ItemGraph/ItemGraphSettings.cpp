// The format of the relation graph in the settings group "ItemGraph", the
// thirteen skins, and the setters of the format pages.

#include "ItemGraph/ItemGraph.h"

#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

#include <QSettings>

namespace
{
// Built before SKINS further down, which copies these colours while the program starts. Within one
// source file static objects are built from top to bottom, so moving a colour below the table
// would copy it before it exists.
const QColor TOOLKIT_GREY(160, 160, 164);
const QColor DEFAULT_ELLIPSE(247, 245, 219);
const QColor DEFAULT_ELLIPSE2(0, 0, 128);
const QColor DEFAULT_LINES(162, 162, 162);

// Returns the default in two cases: the key is absent or empty, or its text does not yield a valid
// colour. A caller therefore gets an invalid colour only if it passes one as the default.
QColor readColor(const QSettings& rSettings, const QString& strKey, const QColor& aDefault)
{
    const QString strColor = rSettings.value(strKey).toString();
    if (strColor.isEmpty())
        return aDefault;
    // The semicolon must stay the same as in writeColor(), or colours saved earlier can no longer
    // be read back.
    const QColor aColor = Functions::getColorFromString(strColor, QLatin1Char(';'));
    return aColor.isValid() ? aColor : aDefault;
}

void writeColor(QSettings* pSettings, const QString& strKey, const QColor& aColor)
{
    pSettings->setValue(strKey, Functions::getColorAsString(aColor, QLatin1Char(';')));
}

// One skin: the values of a row of the table; skin 0 keeps the shaded
// ellipse's switch and centre colour.
struct Skin
{
    // Painted behind the graph as a solid brush, so a skin replaces whatever pattern the
    // background brush had before.
    QColor aBackground;
    bool bShowEllipse;
    QColor aColorEllipse;
    // Three states in an int: -1 leaves bDrawEllipseIn3D alone, 0 switches it off and 1 switches
    // it on.
    int iDrawEllipseIn3D; // -1 keeps the current value
    QColor aColorEllipse2; // invalid keeps the current value
    bool bShowEllipseBorder;
    QColor aCardBrush;
    bool bShowBCRectangles;
    QColor aColorLines;
    bool bStraightRelationLines;
    bool bColorizeBCs;
    bool bNativeBCColors;
    // Becomes fZHeightEllipsoid. 0 gives a flat plane, as in rows 4 and 11, and a negative value
    // must not be entered because setSkin() does not clamp it as getAppDefaultValues() does.
    int iZHeight;
};

// The position of a row is its skin number, counted from 0, so inserting or reordering rows
// changes what existing numbers mean. The initialisers follow the field order of Skin, and a field
// added there needs its value at the same place in each row.
const Skin SKINS[] = {
    {TOOLKIT_GREY, true, DEFAULT_ELLIPSE, -1, QColor(), false, Qt::white, true, Qt::darkRed, true, true, true, 500},
    {Qt::white, false, DEFAULT_ELLIPSE, 0, QColor(169, 169, 141), false, QColor(238, 238, 238), true, DEFAULT_LINES,
     false, true, false, 500},
    {TOOLKIT_GREY, true, DEFAULT_ELLIPSE, 0, QColor(169, 169, 141), false, Qt::white, false, DEFAULT_LINES, false,
     false, false, 500},
    {TOOLKIT_GREY, true, QColor(128, 128, 128), 1, QColor(242, 254, 229), false, Qt::white, true, Qt::white, false,
     true, false, 500},
    {Qt::white, false, DEFAULT_ELLIPSE, 0, QColor(169, 169, 141), false, QColor(238, 238, 238), true, Qt::darkRed,
     true, true, false, 0},
    {QColor(128, 128, 128), true, QColor(128, 128, 128), 1, QColor(242, 254, 229), false, Qt::white, true, Qt::white,
     false, true, true, 500},
    {QColor(111, 110, 110), true, QColor(242, 138, 19), 1, Qt::white, false, Qt::white, true, Qt::darkRed, true, true,
     true, 500},
    {TOOLKIT_GREY, false, Qt::white, 1, QColor(0, 64, 64), false, Qt::white, false, QColor(128, 128, 128), true,
     false, false, 500},
    {QColor(111, 110, 110), true, QColor(111, 110, 110), 1, QColor(242, 138, 19), false, Qt::white, true, Qt::darkRed,
     true, true, true, 500},
    {Qt::black, true, Qt::black, 1, Qt::white, true, Qt::white, true, QColor(192, 192, 192), true, true, true, 500},
    {Qt::black, false, Qt::white, 1, Qt::darkRed, true, Qt::white, true, QColor(192, 192, 192), true, true, true, 500},
    {QColor(192, 192, 192), false, QColor(111, 110, 110), 1, QColor(242, 138, 19), false, Qt::white, false,
     TOOLKIT_GREY, false, true, true, 0},
    {QColor(111, 110, 110), true, QColor(242, 138, 19), 0, QColor(0, 64, 64), false, Qt::white, true,
     QColor(111, 110, 110), true, true, true, 500},
};
// Derived from the table, so the range check in setSkin() follows when a row is appended: thirteen
// rows accept the numbers 0 to 12.
constexpr int SKIN_COUNT = int(sizeof(SKINS) / sizeof(SKINS[0]));
} // namespace

// Fills the format members straight from the settings, with a default for each key that is
// missing. It does not go through the setters, so it neither arranges the cards nor drops the
// ellipsoid pixmap itself. The key names must match those in saveFormatValuesAsAppDefault().
bool ItemGraph::getAppDefaultValues()
{
    QM_GUARD_BEGIN
    QSettings aSettings;
    aSettings.beginGroup(QStringLiteral("ItemGraph"));
    // Captures the settings object by reference, so it sees the group opened just before and must
    // not outlive this function.
    auto readBool = [&aSettings](const char* pKey, bool bDefault) {
        return aSettings.value(QLatin1String(pKey), bDefault).toBool();
    };
    bShowPersons = readBool("ShowPersons", true);
    bShowMaterials = readBool("ShowMaterials", true);
    bShowRoles = readBool("ShowRoles", false);
    bShowKeywords = readBool("ShowKeywords", true);
    bShowCategories = readBool("ShowCategories", true);
    bShowDepartments = readBool("ShowDepartments", true);
    bShowWorkgroups = readBool("ShowWorkgroups", true);
    bShowCountries = readBool("ShowCountries", true);
    bShowLanguages = readBool("ShowLanguages", true);
    bCountDepartments = readBool("CountDepartments", true);
    bCountWorkgroups = readBool("CountWorkgroups", true);
    bCountRoles = readBool("CountRoles", false);
    bCountKeywords = readBool("CountKeywords", false);
    bCountCategories = readBool("CountCategories", false);
    bCountCountries = readBool("CountCountries", false);
    bCountLanguages = readBool("CountLanguages", false);
    iOnlyLinesThickerThan = aSettings.value(QStringLiteral("OnlyLinesThickerThan"), 0).toInt();
    iDistanceBetweenLevels = aSettings.value(QStringLiteral("DistanceBetweenLevels"), 130).toInt();
    // A dome below the plane would hide every card off the centre: a
    // negative stored height reads as flat.
    fZHeightEllipsoid = std::max(0.0f, aSettings.value(QStringLiteral("ZHeightEllipsoid"), 500.0f).toFloat());
    bShowEllipse = readBool("ShowEllipse", false);
    bShowEllipseBorder = readBool("ShowEllipseBorder", false);
    aColorEllipseBorder = readColor(aSettings, QStringLiteral("ColorEllipseBorder"), TOOLKIT_GREY);
    aColorEllipse = readColor(aSettings, QStringLiteral("ColorEllipse"), DEFAULT_ELLIPSE);
    aColorEllipse2 = readColor(aSettings, QStringLiteral("ColorEllipse2"), DEFAULT_ELLIPSE2);
    bDrawEllipseIn3D = readBool("DrawEllipseIn3D", false);
    aColorLines = readColor(aSettings, QStringLiteral("ColorLines"), DEFAULT_LINES);
    bStraightRelationLines = readBool("StraightRelationLines", false);
    iMaxLevel = aSettings.value(QStringLiteral("MaxLevel"), 3).toInt();
    bShowBCRectangles = readBool("ShowBCRectangles", true);
    // An absent key gives a default QBrush, whose style is NoBrush. The test below turns that, and
    // a stored text that yields NoBrush, into solid white, so the cards have a fill after loading.
    const QString strCardBrush = aSettings.value(QStringLiteral("BrushBusinessCards")).toString();
    aBrushBusinessCards = strCardBrush.isEmpty() ? QBrush() : Functions::getBrushFromString(strCardBrush);
    if (aBrushBusinessCards.style() == Qt::NoBrush)
        aBrushBusinessCards = QBrush(Qt::white, Qt::SolidPattern);
    bColorizeBCs = readBool("ColorizeBCs", true);
    bNativeBCColors = readBool("NativeBCColors", false);
    // The background is not a member of its own: it is kept through Functions::setBkdBrush() and
    // read again with getBkdBrush() when the format is saved.
    const QString strBkdBrush = aSettings.value(QStringLiteral("BkdBrush")).toString();
    Functions::setBkdBrush(this, strBkdBrush.isEmpty() ? QBrush(TOOLKIT_GREY, Qt::SolidPattern)
                                                       : Functions::getBrushFromString(strBkdBrush));
    return true;
    QM_GUARD_END(false)
}

// Writes the same keys that getAppDefaultValues() reads, from the current members. A new format
// value needs a line in both functions, or it falls back to its default on the next load.
bool ItemGraph::saveFormatValuesAsAppDefault()
{
    QM_GUARD_BEGIN
    QSettings aSettings;
    aSettings.beginGroup(QStringLiteral("ItemGraph"));
    aSettings.setValue(QStringLiteral("MaxLevel"), iMaxLevel);
    aSettings.setValue(QStringLiteral("DistanceBetweenLevels"), iDistanceBetweenLevels);
    aSettings.setValue(QStringLiteral("ZHeightEllipsoid"), fZHeightEllipsoid);
    aSettings.setValue(QStringLiteral("ShowPersons"), bShowPersons);
    aSettings.setValue(QStringLiteral("ShowMaterials"), bShowMaterials);
    aSettings.setValue(QStringLiteral("ShowRoles"), bShowRoles);
    aSettings.setValue(QStringLiteral("ShowKeywords"), bShowKeywords);
    aSettings.setValue(QStringLiteral("ShowCategories"), bShowCategories);
    aSettings.setValue(QStringLiteral("ShowDepartments"), bShowDepartments);
    aSettings.setValue(QStringLiteral("ShowWorkgroups"), bShowWorkgroups);
    aSettings.setValue(QStringLiteral("ShowCountries"), bShowCountries);
    aSettings.setValue(QStringLiteral("ShowLanguages"), bShowLanguages);
    aSettings.setValue(QStringLiteral("CountDepartments"), bCountDepartments);
    aSettings.setValue(QStringLiteral("CountWorkgroups"), bCountWorkgroups);
    aSettings.setValue(QStringLiteral("CountRoles"), bCountRoles);
    aSettings.setValue(QStringLiteral("CountKeywords"), bCountKeywords);
    aSettings.setValue(QStringLiteral("CountCategories"), bCountCategories);
    aSettings.setValue(QStringLiteral("CountCountries"), bCountCountries);
    aSettings.setValue(QStringLiteral("CountLanguages"), bCountLanguages);
    aSettings.setValue(QStringLiteral("OnlyLinesThickerThan"), iOnlyLinesThickerThan);
    aSettings.setValue(QStringLiteral("ShowEllipse"), bShowEllipse);
    aSettings.setValue(QStringLiteral("ShowEllipseBorder"), bShowEllipseBorder);
    aSettings.setValue(QStringLiteral("DrawEllipseIn3D"), bDrawEllipseIn3D);
    // Colours go through writeColor() so that they are stored as the semicolon text readColor()
    // expects.
    writeColor(&aSettings, QStringLiteral("ColorEllipseBorder"), aColorEllipseBorder);
    writeColor(&aSettings, QStringLiteral("ColorEllipse"), aColorEllipse);
    writeColor(&aSettings, QStringLiteral("ColorEllipse2"), aColorEllipse2);
    writeColor(&aSettings, QStringLiteral("ColorLines"), aColorLines);
    aSettings.setValue(QStringLiteral("StraightRelationLines"), bStraightRelationLines);
    aSettings.setValue(QStringLiteral("ShowBCRectangles"), bShowBCRectangles);
    aSettings.setValue(QStringLiteral("BrushBusinessCards"), Functions::getBrushAsString(aBrushBusinessCards));
    aSettings.setValue(QStringLiteral("ColorizeBCs"), bColorizeBCs);
    aSettings.setValue(QStringLiteral("NativeBCColors"), bNativeBCColors);
    aSettings.setValue(QStringLiteral("BkdBrush"), Functions::getBrushAsString(Functions::getBkdBrush(this)));
    return true;
    QM_GUARD_END(false)
}

// Copies a row of SKINS into the format members, then loads or arranges the cards with the
// finished format. The Show and Count switches for the kinds of items and iOnlyLinesThickerThan
// are left as they are. The settings are not written, so a skin lasts beyond the session only
// after saveFormatValuesAsAppDefault(). The return value is that of loading or arranging.
bool ItemGraph::setSkin(int iSkin)
{
    QM_GUARD_BEGIN
    if (iSkin >= 0 && iSkin < SKIN_COUNT)
    {
        const Skin& rSkin = SKINS[iSkin];
        // Skin 0 doubles as the reset: besides the colours it restores the level distance, the
        // number of levels and the shift of the view. The other skins leave these three untouched,
        // so a user's layout survives a change of colours.
        if (iSkin == 0)
        {
            Functions::setBkdBrush(this, QBrush(rSkin.aBackground, Qt::SolidPattern));
            iDistanceBetweenLevels = 130;
            iMaxLevel = 3;
            aShift = QPointF(0.0, 0.0);
        }
        else
            setBkdColor(rSkin.aBackground);
        bShowEllipse = rSkin.bShowEllipse;
        // For example, skin 1 has iDrawEllipseIn3D 0 and a valid second colour, so both members
        // below are replaced. Skin 0 has -1 and an invalid QColor(), so both keep what the
        // previous skin or the user had set.
        aColorEllipse = rSkin.aColorEllipse;
        if (rSkin.iDrawEllipseIn3D >= 0)
            bDrawEllipseIn3D = rSkin.iDrawEllipseIn3D == 1;
        if (rSkin.aColorEllipse2.isValid())
            aColorEllipse2 = rSkin.aColorEllipse2;
        bShowEllipseBorder = rSkin.bShowEllipseBorder;
        // The border colour has no column in the table and is the same grey for all skins, so a
        // border colour chosen by the user is replaced here.
        aColorEllipseBorder = TOOLKIT_GREY;
        aBrushBusinessCards = QBrush(rSkin.aCardBrush, Qt::SolidPattern);
        bShowBCRectangles = rSkin.bShowBCRectangles;
        aColorLines = rSkin.aColorLines;
        bStraightRelationLines = rSkin.bStraightRelationLines;
        bColorizeBCs = rSkin.bColorizeBCs;
        bNativeBCColors = rSkin.bNativeBCColors;
        fZHeightEllipsoid = static_cast<float>(rSkin.iZHeight);
    }
    else
        QM_LOG_ERROR(QStringLiteral("Unsupported iSkin (%1)").arg(iSkin));
    // Stays true if there is a start card but no centre: that case is only logged as a warning and
    // does not count as a failure.
    bool bResult = true;
    if (pStartBusinessCardControl)
    {
        // With a start card present the centre is loaded anew instead of merely arranged. All
        // format values are set by now, among them iMaxLevel, which skin 0 may have changed.
        const Centre aCentre = currentCentre();
        if (aCentre.isEmpty())
            QM_LOG_WARN("No tag and no item");
        else
            bResult = loadCentre(aCentre);
    }
    else
        bResult = arrange();
    // The members were assigned directly, without their setters, so the pixmap of the old ellipse
    // has to be dropped here before the repaint.
    dropEllipsoidPixmap();
    update();
    return bResult;
    QM_GUARD_END(false)
}

// Differs from the defaults in getAppDefaultValues(): skin 0 shows the ellipse and draws straight
// dark red lines, whereas missing settings mean no ellipse and curved-line mode in grey.
bool ItemGraph::resetFormatValues()
{
    return setSkin(0);
}

// ---------------------------------------------------------------------------
// Setters of the format pages

void ItemGraph::dropEllipsoidPixmap()
{
    // A null pixmap marks the stored picture as outdated. The setters for the ellipse and the
    // background call this before update(); those for lines and cards only repaint. A new setter
    // that changes how the ellipsoid looks must call it too.
    aEllipsoidPixmap = QPixmap();
}

void ItemGraph::setShowEllipse(bool bShow)
{
    bShowEllipse = bShow;
    dropEllipsoidPixmap();
    update();
}

void ItemGraph::setShowEllipseBorder(bool bShow)
{
    bShowEllipseBorder = bShow;
    dropEllipsoidPixmap();
    update();
}

void ItemGraph::setDrawEllipseIn3D(bool bDraw)
{
    bDrawEllipseIn3D = bDraw;
    dropEllipsoidPixmap();
    update();
}

void ItemGraph::setColorEllipse(const QColor& aColor)
{
    aColorEllipse = aColor;
    dropEllipsoidPixmap();
    update();
}

void ItemGraph::setColorEllipse2(const QColor& aColor)
{
    aColorEllipse2 = aColor;
    dropEllipsoidPixmap();
    update();
}

void ItemGraph::setColorEllipseBorder(const QColor& aColor)
{
    aColorEllipseBorder = aColor;
    dropEllipsoidPixmap();
    update();
}

void ItemGraph::setBkdColor(const QColor& aColor)
{
    // Always a solid brush, so a pattern or texture read from the settings is lost once a plain
    // colour is set.
    Functions::setBkdBrush(this, QBrush(aColor, Qt::SolidPattern));
    dropEllipsoidPixmap();
    update();
}

QColor ItemGraph::getBkdColor()
{
    // Gives only the colour of the brush. For a background with a texture or gradient this says
    // little about what is seen.
    return Functions::getBkdBrush(this).color();
}

void ItemGraph::setLineColor(const QColor& aColor)
{
    aColorLines = aColor;
    update();
}

void ItemGraph::setStraightRelationLines(bool bStraight)
{
    bStraightRelationLines = bStraight;
    update();
}

void ItemGraph::setShowBCRectangles(bool bShow)
{
    bShowBCRectangles = bShow;
    update();
}

void ItemGraph::setColorizeBCs(bool bColorize)
{
    bColorizeBCs = bColorize;
    update();
}

void ItemGraph::setNativeBCColors(bool bNative)
{
    bNativeBCColors = bNative;
    update();
}

void ItemGraph::setBusinessCardBrush(const QBrush& aBrush)
{
    aBrushBusinessCards = aBrush;
    update();
}

void ItemGraph::toggleShowRectangles()
{
    // Goes through the setter so that the repaint comes with the change.
    setShowBCRectangles(!bShowBCRectangles);
}
