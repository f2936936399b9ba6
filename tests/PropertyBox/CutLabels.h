#pragma once
// The labels, check boxes and radio buttons of the pages the property box
// shows now that are narrower than their text in the font in use, as
// "page: text (width < needed)"; empty when every text shows whole.

#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>

inline QStringList cutLabelsOfTheBox(PropertyBox* pBox)
{
    QStringList strListCut;
    for (int i = 0; i < pBox->countPropertyTabs(); ++i)
    {
        PropertyTab* pPage = pBox->getPropertyTabWindow(i);
        for (QWidget* pWidget : pPage->findChildren<QWidget*>())
        {
            QString strText;
            if (const QLabel* pLabel = qobject_cast<const QLabel*>(pWidget))
            {
                if (pLabel->wordWrap() || pLabel->textFormat() == Qt::RichText)
                    continue;
                strText = pLabel->text();
            }
            else if (const QAbstractButton* pButton = qobject_cast<const QAbstractButton*>(pWidget))
            {
                if (!qobject_cast<const QCheckBox*>(pButton) && !qobject_cast<const QRadioButton*>(pButton))
                    continue;
                strText = pButton->text();
            }
            strText.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
            strText.replace(QLatin1Char('\x01'), QLatin1Char('&'));
            if (strText.isEmpty() || strText.contains(QLatin1Char('\n')) || !pWidget->isVisibleTo(pPage))
                continue;
            int iNeeded = pWidget->fontMetrics().horizontalAdvance(strText);
            // A check box or radio button draws its indicator before the
            // text ("Autosave ever" was cut by it).
            if (qobject_cast<const QAbstractButton*>(pWidget))
                iNeeded = qMax(iNeeded, pWidget->sizeHint().width());
            if (pWidget->width() < iNeeded)
                strListCut << QStringLiteral("%1: %2 (%3 < %4)")
                                  .arg(pPage->metaObject()->className(), strText)
                                  .arg(pWidget->width())
                                  .arg(iNeeded);
        }
    }
    return strListCut;
}
