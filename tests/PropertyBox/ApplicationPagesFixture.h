#pragma once
// What the tests of the application pages share: a settings file of the
// test's own (made before the main window, which keeps its settings object
// for its life), the Application mode opened in the property box, and the
// settings file read as "group/key" → value, so that a test sees exactly
// which keys an apply wrote.

#include "PropertyBoxFixture.h"

#include "PropertyBox/PropertyTab/PropertyTabApplicationMisc.h"
#include "PropertyBox/PropertyTab/PropertyTabAutosave.h"
#include "PropertyBox/PropertyTab/PropertyTabCheckConsistency.h"
#include "PropertyBox/PropertyTab/PropertyTabLogging.h"
#include "PropertyBox/PropertyTab/PropertyTabStartup.h"

#include "LogCapture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

#include <functional>

// Points QSettings at a fresh directory named after the running test.
class OwnSettingsFile
{
public:
    OwnSettingsFile()
    {
        QString strName = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                          QString::fromLatin1(QTest::currentDataTag());
        strName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           TestSupport::newEmptyDir(QStringLiteral("settings/") + strName));
    }
    ~OwnSettingsFile()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           TestSupport::rootDir() + QStringLiteral("/config"));
    }
    OwnSettingsFile(const OwnSettingsFile&) = delete;
    OwnSettingsFile& operator=(const OwnSettingsFile&) = delete;
};

using SettingsSnapshot = QMap<QString, QString>;

// The settings file as it is on disk.
inline SettingsSnapshot readSettingsFile()
{
    QSettings().sync();
    QSettings aFile(TestSupport::settingsFileName(), QSettings::IniFormat);
    SettingsSnapshot aSnapshot;
    for (const QString& strKey : aFile.allKeys())
        aSnapshot.insert(strKey, aFile.value(strKey).toString());
    return aSnapshot;
}

// The keys whose values differ (or that are new) in strAfter.
inline QStringList changedKeys(const SettingsSnapshot& aBefore, const SettingsSnapshot& aAfter)
{
    QStringList strList;
    for (auto it = aAfter.cbegin(); it != aAfter.cend(); ++it)
        if (!aBefore.contains(it.key()) || aBefore.value(it.key()) != it.value())
            strList << it.key();
    return strList;
}

struct ApplicationPages
{
    // Settings stored before the pages are built (the settings file is the
    // test's own already).
    explicit ApplicationPages(const std::function<void()>& fnPrepare = {})
    {
        if (fnPrepare)
            fnPrepare();
    }

    OwnSettingsFile aOwnFile;
    PropertyBoxFixture f;

    bool open()
    {
        PropertyBox* pBox = f.box();
        pBox->setMode(PROP_APPLICATION, true, -1);
        if (!QTest::qWaitFor([&]() { return !pBox->isRequestPending() && pBox->countPropertyTabs() > 0; }))
            return false;
        return pBox->getCurrentMode() == PROP_APPLICATION && startup() && autosave() && checks() && logging() &&
               misc();
    }
    PropertyTabStartup* startup() const { return f.page<PropertyTabStartup>(); }
    PropertyTabAutosave* autosave() const { return f.page<PropertyTabAutosave>(); }
    PropertyTabCheckConsistency* checks() const { return f.page<PropertyTabCheckConsistency>(); }
    PropertyTabLogging* logging() const { return f.page<PropertyTabLogging>(); }
    PropertyTabApplicationMisc* misc() const { return f.page<PropertyTabApplicationMisc>(); }
    bool applyShown() const { return f.box()->getApplyButton()->isVisibleTo(f.box()); }
    // The user's Apply: the keys it wrote.
    QStringList apply()
    {
        const SettingsSnapshot aBefore = readSettingsFile();
        f.box()->applyHdl();
        return changedKeys(aBefore, readSettingsFile());
    }
};

// A button of the page by its text (with its mnemonic), or by object name.
template <class T = QAbstractButton>
T* buttonOf(QWidget* pPage, const QString& strText)
{
    for (T* pButton : pPage->findChildren<T*>())
        if (pButton->text() == strText || pButton->objectName() == strText)
            return pButton;
    return nullptr;
}

// Typing into a line edit as the user does: the line is marked modified.
inline void typeInto(QLineEdit* pEdit, const QString& strText)
{
    pEdit->selectAll();
    if (strText.isEmpty())
        QTest::keyClick(pEdit, Qt::Key_Delete);
    else
        QTest::keyClicks(pEdit, strText);
}

inline QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}
