/*
 * Puts a text box into the property box and checks the path from the page's controls through Apply
 * to the text box. The helper gives it known values, the text "Hello" on red, and clears its dirty
 * flag, so later changes can be traced to the page. Colour and font choosers are answered from the
 * prompt queue. The text box's default look is static and outlives a test, so it is set back
 * before each one.
 */
#pragma once
// The text box page of a perspective's text box.

#include "PropertyBoxFixture.h"

#include "Matrix/MatrixTextBox.h"
#include "PropertyBox/PropertyTab/PropertyTabTextBox.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

class TestTextBoxPage : public QObject
{
    Q_OBJECT

    struct Shown
    {
        PropertyBoxFixture f;
        // Turns null by itself when the text box is destroyed elsewhere, so the delete in the
        // destructor then does nothing instead of freeing it twice.
        QPointer<MatrixTextBox> pTextBox;
        PropertyTabTextBox* pPage = nullptr;
        // Runs before the members are destroyed, so the text box goes while its database still
        // exists.
        ~Shown() { delete pTextBox.data(); }
    };

    // A text box of the sample database shown in the box.
    static bool show(Shown& r, bool bTransparent)
    {
        if (!r.f.loadSample())
            return false;
        r.pTextBox = new MatrixTextBox(r.f.pOrgaDB, nullptr, QPoint(10, 10));
        r.pTextBox->setText(QStringLiteral("Hello"));
        r.pTextBox->setBackgroundColor(QColor(255, 0, 0));
        r.pTextBox->setTransparent(bTransparent);
        // The setters above may mark the text box as changed; after this, a dirty flag comes from
        // what the test does.
        r.pTextBox->resetDirty();
        PropertyBox* pBox = r.f.box();
        pBox->setMode(r.pTextBox.data(), nullptr, r.f.pOrgaDB, true, false, -1);
        // The request is carried out later, so the mode is awaited before the page is looked up.
        if (!QTest::qWaitFor([&]() { return pBox->getCurrentMode() == PROP_TEXT_BOX; }))
            return false;
        r.pPage = r.f.page<PropertyTabTextBox>();
        return r.pPage && r.f.tabLabels().first() == QStringLiteral("&Text");
    }

    static bool applyShown(PropertyBox* pBox) { return pBox->getApplyButton()->isVisibleTo(pBox); }

private slots:
    void init()
    {
        TestSupport::resetSettings();
        // Settings are reset first and the stored defaults read afterwards. One test replaces the
        // static defaults, which would otherwise carry over into the next.
        MatrixTextBox::setDefaultValues(MatrixTextBox::getStoredDefaultBkdColor(),
                                        MatrixTextBox::getStoredDefaultFontColor(),
                                        MatrixTextBox::getStoredDefaultFont(), false);
    }

    void aTransparentTextBoxOpensTransparent()
    {
        Shown r;
        QVERIFY(show(r, true));
        QVERIFY(r.pPage->getTransparentCheckBox()->isChecked());
        // A transparent text box has no background to colour, so the button is off until the box
        // is unticked.
        QVERIFY(!r.pPage->getBkdColorButton()->isEnabled());
        QCOMPARE(r.pPage->getEditor()->toPlainText(), QStringLiteral("Hello"));
        r.pPage->getTransparentCheckBox()->click();
        QVERIFY(r.pPage->getBkdColorButton()->isEnabled());
        QVERIFY(applyShown(r.f.box()));
    }

    void resetGivesTheClassicLook()
    {
        Shown r;
        QVERIFY(show(r, true));
        r.pPage->getResetButton()->click();
        // Copied from the editor, to be compared with the text box's font after Apply.
        const QFont aFont = r.pPage->getEditor()->font();
        QCOMPARE(aFont.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(aFont.pointSize(), 8);
        QCOMPARE(aFont.weight(), int(QFont::Light));
        QVERIFY(!aFont.italic());
        QCOMPARE(r.pPage->getEditor()->textColor(), QColor(Qt::black));
        QCOMPARE(r.pPage->getEditorBkdColor(), QColor(Qt::white));
        QVERIFY(!r.pPage->getTransparentCheckBox()->isChecked());
        QVERIFY(r.pPage->getBkdColorButton()->isEnabled());
        QVERIFY(applyShown(r.f.box()));
        r.f.box()->applyHdl();
        // The text box was opened transparent and red, so opaque white can only have come from the
        // reset.
        QVERIFY(!r.pTextBox->isTransparent());
        QCOMPARE(r.pTextBox->getBackgroundColor(), QColor(Qt::white));
        QCOMPARE(r.pTextBox->getFont().toString(), aFont.toString());
        QVERIFY(r.pTextBox->isDirty());
    }

    void theChoosersGoThroughThePromptService()
    {
        Shown r;
        QVERIFY(show(r, false));
        // Cancelled: nothing changes, no Apply.
        r.pPage->getFontColorButton()->click();
        QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_COLOR);
        QVERIFY(!applyShown(r.f.box()));
        TestSupport::prompts().queueChoice(QColor(0, 0, 255));
        r.pPage->getFontColorButton()->click();
        TestSupport::prompts().queueChoice(QColor(0, 255, 0));
        r.pPage->getBkdColorButton()->click();
        // The recorded colour is the one the chooser was opened with, the red set by the helper,
        // and not the green picked in it.
        QCOMPARE(TestSupport::prompts().last().aColor, QColor(255, 0, 0));
        QFont aFont(QStringLiteral("DejaVu Serif"), 14);
        TestSupport::prompts().queueChoice(aFont);
        r.pPage->getFontButton()->click();
        QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_FONT);
        QVERIFY(applyShown(r.f.box()));
        r.f.box()->applyHdl();
        QCOMPARE(r.pTextBox->getFontColor(), QColor(0, 0, 255));
        QCOMPARE(r.pTextBox->getBackgroundColor(), QColor(0, 255, 0));
        QCOMPARE(r.pTextBox->getFont().toString(), aFont.toString());
        // The look was changed without touching the text.
        QCOMPARE(r.pTextBox->getText(), QStringLiteral("Hello"));
    }

    void useAsDefaultChangesTheDefaultsWithoutApply()
    {
        Shown r;
        QVERIFY(show(r, false));
        r.pPage->getUseAsDefaultButton()->click();
        // The defaults change at once, but the text box itself does not, so there is nothing to
        // apply.
        QVERIFY(!applyShown(r.f.box()));
        QCOMPARE(MatrixTextBox::getDefaultBkdColor(), QColor(255, 0, 0));
        // Apply Defaults takes them, and keeps "transparent" as it is.
        r.pPage->getTransparentCheckBox()->click();
        r.pPage->getResetButton()->click();
        r.pPage->getTransparentCheckBox()->click();
        r.pPage->getApplyDefaultsButton()->click();
        QCOMPARE(r.pPage->getEditorBkdColor(), QColor(255, 0, 0));
        QVERIFY(r.pPage->getTransparentCheckBox()->isChecked());
    }

    void aDeletedTextBoxEmptiesThePages()
    {
        Shown r;
        QVERIFY(show(r, false));
        // Deleting the text box itself empties the box at once, without a request or a wait.
        r.pTextBox->doDelete();
        QCOMPARE(r.f.box()->countPropertyTabs(), 0);
        QVERIFY(!r.f.box()->getCurrentObject());
    }
};
