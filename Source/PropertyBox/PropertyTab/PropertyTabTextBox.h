#pragma once
// The "&Text" page of a text box on a perspective: its text, font, font
// colour, background colour and transparency, and the class-wide defaults
// that new text boxes take. The editor holds the working values: its font,
// its text colour (always given to the whole text) and its background.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QPointer>

class MatrixTextBox;
class QCheckBox;
class QPushButton;
class QTextEdit;

class PropertyTabTextBox : public PropertyTab
{
    Q_OBJECT

public:
    PropertyTabTextBox(PropertyBox* pPropertyBox, MatrixTextBox* pTextBox);

    bool setTextBox(MatrixTextBox* pNewTextBox);
    MatrixTextBox* getTextBox() const;
    // The cursor to the start of the text: nothing selected.
    void deselectAll();
    bool apply() override;
    void reload() override;

    QTextEdit* getEditor() const { return pEditor; }
    QPushButton* getFontButton() const { return pButtonFont; }
    QPushButton* getFontColorButton() const { return pButtonFontColor; }
    QPushButton* getBkdColorButton() const { return pButtonBkdColor; }
    QCheckBox* getTransparentCheckBox() const { return pCheckBoxTransparent; }
    QPushButton* getApplyDefaultsButton() const { return pButtonApplyDefaults; }
    QPushButton* getUseAsDefaultButton() const { return pButtonSetDefault; }
    QPushButton* getResetButton() const { return pButtonReset; }
    // The background colour the editor shows.
    QColor getEditorBkdColor() const;

public slots:
    void pushButtonChangeFontHdl();
    void pushButtonChangeFontColorHdl();
    void pushButtonApplyDefaultValuesHdl();
    void pushButtonSetDefaultHdl();
    void pushButtonResetHdl();
    void changeBkdColorHdl();
    void changeMLEHdl();
    void checkBoxHdl();

private:
    void colourWholeText(const QColor& aColor);
    // The editor shows the colour through its style sheet; the page keeps
    // the colour it gave, since the palette follows the style sheet only
    // once the editor is polished.
    void setEditorBkdColor(const QColor& aColor);
    void changed();

    QColor aEditorBkdColor;

    QPointer<MatrixTextBox> pTextBox; // Not owned.
    QTextEdit* pEditor = nullptr;
    QPushButton* pButtonFont = nullptr;
    QPushButton* pButtonFontColor = nullptr;
    QPushButton* pButtonBkdColor = nullptr;
    QCheckBox* pCheckBoxTransparent = nullptr;
    QPushButton* pButtonApplyDefaults = nullptr;
    QPushButton* pButtonSetDefault = nullptr;
    QPushButton* pButtonReset = nullptr;
};
