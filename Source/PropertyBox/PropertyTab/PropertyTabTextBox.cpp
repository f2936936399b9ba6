/*
 * Edits one text box through a QTextEdit that holds the working values until apply. setTextBox
 * copies the box's text, font and colours into the editor, the button slots change the editor and
 * mark the page through showApplyButton, and apply reads everything back out of the editor. The
 * background colour is kept beside the editor in aEditorBkdColor. While code fills the controls,
 * bIgnoreChanges is raised. The class-wide defaults of MatrixTextBox are written directly by their
 * own button, without an apply.
 */
#include "PropertyBox/PropertyTab/PropertyTabTextBox.h"

#include "Functions/Functions.h"
#include "Matrix/MatrixTextBox.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

PropertyTabTextBox::PropertyTabTextBox(PropertyBox* pPropertyBox, MatrixTextBox* pNewTextBox)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    // Raised for the whole construction. setTextBox, called below, restores the value it found, so
    // the flag stays up until the end of the constructor.
    bIgnoreChanges = true;
    pEditor = new QTextEdit(this);
    pEditor->setGeometry(4, 3, 310, 238);
    pEditor->setAutoFillBackground(true);
    pButtonFont = new QPushButton(tr("&Font"), this);
    pButtonFont->setGeometry(320, 20, 96, 24);
    pButtonFontColor = new QPushButton(tr("Font &Color"), this);
    pButtonFontColor->setGeometry(320, 50, 96, 24);
    pButtonBkdColor = new QPushButton(tr("Background Color"), this);
    pButtonBkdColor->setGeometry(320, 80, 96, 24);
    pCheckBoxTransparent = new QCheckBox(tr("transparent"), this);
    pCheckBoxTransparent->setGeometry(323, 110, 102, 22);
    pButtonApplyDefaults = new QPushButton(tr("Apply Defaults"), this);
    pButtonApplyDefaults->setGeometry(323, 150, 102, 22);
    pButtonSetDefault = new QPushButton(tr("Use as Default"), this);
    pButtonSetDefault->setGeometry(320, 180, 96, 24);
    pButtonReset = new QPushButton(tr("&Reset"), this);
    pButtonReset->setGeometry(320, 210, 96, 24);
    // Filled before the signals are connected, so the first fill calls none of the slots. The
    // controls must all exist by now, since setTextBox uses the editor, the check box and the
    // background button.
    setTextBox(pNewTextBox);
    show();
    raise();
    connect(pButtonFont, &QPushButton::clicked, this, &PropertyTabTextBox::pushButtonChangeFontHdl);
    connect(pButtonFontColor, &QPushButton::clicked, this, &PropertyTabTextBox::pushButtonChangeFontColorHdl);
    connect(pButtonApplyDefaults, &QPushButton::clicked, this, &PropertyTabTextBox::pushButtonApplyDefaultValuesHdl);
    connect(pButtonSetDefault, &QPushButton::clicked, this, &PropertyTabTextBox::pushButtonSetDefaultHdl);
    connect(pButtonReset, &QPushButton::clicked, this, &PropertyTabTextBox::pushButtonResetHdl);
    connect(pButtonBkdColor, &QPushButton::clicked, this, &PropertyTabTextBox::changeBkdColorHdl);
    connect(pEditor, &QTextEdit::textChanged, this, &PropertyTabTextBox::changeMLEHdl);
    // clicked comes from the user's click and not from setChecked, so filling the page does not
    // run checkBoxHdl.
    connect(pCheckBoxTransparent, &QCheckBox::clicked, this, &PropertyTabTextBox::checkBoxHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

MatrixTextBox* PropertyTabTextBox::getTextBox() const
{
    // The QPointer turns null when the text box is destroyed, so callers must expect null.
    return pTextBox;
}

QColor PropertyTabTextBox::getEditorBkdColor() const
{
    return aEditorBkdColor;
}

void PropertyTabTextBox::setEditorBkdColor(const QColor& aColor)
{
    Functions::setBkdColor(pEditor, aColor);
    aEditorBkdColor = aColor;
}

void PropertyTabTextBox::deselectAll()
{
    // textCursor() returns a copy, so the moved cursor has to be set again. setPosition(0) moves
    // the anchor along with the position, which drops the selection.
    QTextCursor aCursor = pEditor->textCursor();
    aCursor.setPosition(0);
    pEditor->setTextCursor(aCursor);
}

void PropertyTabTextBox::colourWholeText(const QColor& aColor)
{
    // setTextColor acts on the selection; without one it would only colour what is typed next.
    // Selecting everything first gives the text a single colour, which apply can then read with
    // one call to textColor().
    pEditor->selectAll();
    pEditor->setTextColor(aColor);
    deselectAll();
}

bool PropertyTabTextBox::setTextBox(MatrixTextBox* pNewTextBox)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    // The old value is restored at the end instead of a plain false, because the constructor calls
    // this with the flag already up and still has work to do afterwards.
    bIgnoreChanges = true;
    pTextBox = pNewTextBox;
    const QColor aTransparent(0, 0, 0, 0);
    if (pTextBox)
    {
        setEnabled(true);
        pEditor->setEnabled(true);
        const bool bTransparent = pTextBox->isTransparent();
        setEditorBkdColor(bTransparent ? aTransparent : pTextBox->getBackgroundColor());
        pEditor->setFont(pTextBox->getFont());
        pEditor->setText(pTextBox->getText());
        if (bTransparent)
        {
            pCheckBoxTransparent->setChecked(true);
            pButtonBkdColor->setEnabled(false);
            setEditorBkdColor(aTransparent);
            pEditor->setTextBackgroundColor(aTransparent);
        }
        else
        {
            pCheckBoxTransparent->setChecked(false);
            pButtonBkdColor->setEnabled(true);
        }
        // Comes after setText, because the colour is given to the characters that are in the
        // editor at this moment.
        colourWholeText(pTextBox->getFontColor());
    }
    else
    {
        // Without a text box the page is disabled and shows the class-wide defaults around an
        // empty text.
        setEnabled(false);
        pEditor->clear();
        setEditorBkdColor(MatrixTextBox::getDefaultBkdColor());
        colourWholeText(MatrixTextBox::getDefaultFontColor());
        pEditor->setFont(MatrixTextBox::getDefaultFont());
        pEditor->setEnabled(false);
        pCheckBoxTransparent->setChecked(MatrixTextBox::getDefaultIsTransparent());
        // A child of a disabled page stays disabled in Qt. This only removes the button's own
        // disabled state, which a transparent box may have left, so that it works once the page is
        // enabled again.
        pButtonBkdColor->setEnabled(true);
    }
    update();
    bIgnoreChanges = bWasFilling;
    return true;
    QM_GUARD_END(false)
}

// Common end of the slots that change the editor's look: repaint it and offer the apply.
void PropertyTabTextBox::changed()
{
    pEditor->update();
    showApplyButton(true);
}

void PropertyTabTextBox::pushButtonChangeFontHdl()
{
    QM_GUARD_BEGIN
    bool bOk = false;
    const QFont aFont = Prompter::getFont(&bOk, pEditor->font(), this);
    // Without a confirmed font the editor stays as it was and the page is not marked as changed.
    if (!bOk)
        return;
    pEditor->setFont(aFont);
    changed();
    QM_GUARD_END_VOID
}

void PropertyTabTextBox::pushButtonChangeFontColorHdl()
{
    QM_GUARD_BEGIN
    const QColor aColor = Prompter::getColor(pEditor->textColor(), this, QString());
    // An invalid colour means that none was chosen; nothing is changed or marked then.
    if (!aColor.isValid())
        return;
    colourWholeText(aColor);
    changed();
    QM_GUARD_END_VOID
}

void PropertyTabTextBox::changeBkdColorHdl()
{
    QM_GUARD_BEGIN
    const QColor aColor = Prompter::getColor(getEditorBkdColor(), this, QString());
    if (!aColor.isValid())
        return;
    // Only the editor takes the colour here; the text box gets it in apply.
    setEditorBkdColor(aColor);
    changed();
    QM_GUARD_END_VOID
}

// Loads the default font and colours into the editor as if the user had picked them; the text box
// itself changes only on apply.
void PropertyTabTextBox::pushButtonApplyDefaultValuesHdl()
{
    QM_GUARD_BEGIN
    pEditor->setFont(MatrixTextBox::getDefaultFont());
    colourWholeText(MatrixTextBox::getDefaultFontColor());
    setEditorBkdColor(MatrixTextBox::getDefaultBkdColor());
    changed();
    QM_GUARD_END_VOID
}

// Reads the editor and the check box, not the text box, so choices that were not yet applied
// become defaults too.
void PropertyTabTextBox::pushButtonSetDefaultHdl()
{
    QM_GUARD_BEGIN
    // Takes effect at once for new text boxes; nothing to apply.
    MatrixTextBox::setDefaultValues(getEditorBkdColor(), pEditor->textColor(), pEditor->font(),
                                    pCheckBoxTransparent->isChecked());
    QM_GUARD_END_VOID
}

// Sets a fixed look, independent of the stored defaults: black text on opaque white. The text
// itself is kept.
void PropertyTabTextBox::pushButtonResetHdl()
{
    QM_GUARD_BEGIN
    // The description of the classic dialog font; the platform substitutes
    // what it has when painting.
    QFont aFont(QStringLiteral("MS Sans Serif"), 8, QFont::Light, false);
    pEditor->setFont(aFont);
    colourWholeText(Qt::black);
    setEditorBkdColor(Qt::white);
    // setChecked does not emit clicked, so checkBoxHdl will not run and the background button has
    // to be enabled by hand.
    pCheckBoxTransparent->setChecked(false);
    pButtonBkdColor->setEnabled(true);
    changed();
    QM_GUARD_END_VOID
}

// Qt emits textChanged for formatting as well as for typing, so recolouring the text also arrives
// here.
void PropertyTabTextBox::changeMLEHdl()
{
    showApplyButton(true);
}

void PropertyTabTextBox::checkBoxHdl()
{
    pButtonBkdColor->setEnabled(!pCheckBoxTransparent->isChecked());
    showApplyButton(true);
}

bool PropertyTabTextBox::apply()
{
    // Nothing to write, or a text box that is gone, counts as success.
    QM_GUARD_BEGIN
    if (!isDirty() || !pTextBox)
        return true;
    // Plain text carries no formatting, which is why font and colour are handed over separately.
    pTextBox->setText(pEditor->toPlainText());
    pTextBox->setFont(pEditor->font());
    pTextBox->setDirty();
    pTextBox->setFontColor(pEditor->textColor());
    // While transparent, the box keeps the background colour it had: the
    // editor shows no colour of its own then.
    if (!pCheckBoxTransparent->isChecked())
        pTextBox->setBackgroundColor(getEditorBkdColor());
    pTextBox->setTransparent(pCheckBoxTransparent->isChecked());
    pTextBox->update();
    // With the mark removed, a second apply without a new change returns early.
    resetDirty();
    return true;
    QM_GUARD_END(false)
}

// Drops edits that were not applied by filling the page from the text box again. If the box was
// destroyed, the pointer is null and the page ends up empty and disabled.
void PropertyTabTextBox::reload()
{
    setTextBox(pTextBox);
}
