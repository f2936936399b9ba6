#pragma once
// The keyword page of an item: its keywords grouped by theme. The first six
// keyword groups of the database are the themes, each with a box that lists
// the item's keywords below it (without the theme's name); every other
// keyword stands whole in "Other keywords". Each box has a button that
// opens the keyword editor for its theme. Nothing reaches the item before
// apply.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

class PropertyTabKeywords : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabKeywords(PropertyBox* pPropertyBox, Item* pItem);

    // False only when the page has no database.
    bool setItem(Item* pNewItem);
    Item* getItem() const { return pItem; }
    bool apply() override;
    void reload() override;

    // The number of the others box.
    static constexpr int OTHERS = 99;
    // The box of a theme (1 to 6, or OTHERS): its title, its text field,
    // its edit button; null for other numbers.
    QGroupBox* getThemeBox(int iTheme) const;
    QTextEdit* getThemeText(int iTheme) const;
    QPushButton* getThemeButton(int iTheme) const;
    QPushButton* getRemoveAllButton() const { return pButtonRemoveAll; }
    QPushButton* getInheritButton() const { return pButtonInherit; }
    QStringList getThemes() const { return strListThemes; }
    // The keywords the page would write, in writing order.
    QStringList getShownKeywords() const;

public slots:
    void removeAllHdl();
    void inheritFromHdl();
    void changeTheme1Hdl();
    void changeTheme2Hdl();
    void changeTheme3Hdl();
    void changeTheme4Hdl();
    void changeTheme5Hdl();
    void changeTheme6Hdl();
    void changeOthersHdl();

private:
    struct Theme
    {
        QTextEdit* pText = nullptr;
        QPushButton* pButton = nullptr;
        QGroupBox* pBox = nullptr;
        // The item carries the theme's own keyword: shown first, under the
        // theme's name, and written back as the theme itself.
        bool bThemeItself = false;
    };

    bool setThemes();
    int setKeywords(QStringList strListKeywords);
    bool matchesTheme(int iTheme, QString strKeyword);
    bool addToTheme(int iTheme, QString strKeyword);
    int getThemeNumber(QString strTheme);
    bool fillTheme(int iTheme, QStringList strListKeywords);
    void changeTheme(QString strTheme);
    QStringList getKeywordsAsStringList(int iTheme);

    // Null (with the warning) for a number that names no box.
    Theme* theme(int iTheme);
    const Theme* theme(int iTheme) const;
    QChar delimiter() const;
    void emptyBoxes();
    void appendToBox(Theme* pTheme, const QString& strText);
    void makeTheme(Theme* pTheme, const QRect& aText, const QRect& aButton, const QRect& aBox,
                   const QString& strTitle);

    QPointer<Item> pItem; // Not owned.
    QStringList strListThemes;
    QLabel* pLabelCurrent = nullptr;
    QPushButton* pButtonRemoveAll = nullptr;
    QPushButton* pButtonInherit = nullptr;
    Theme aThemes[6];
    Theme aOthers;
};
