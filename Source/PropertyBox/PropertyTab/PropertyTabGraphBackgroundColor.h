#pragma once
// What the two "&Background Color" pages share: four buttons that put a
// background into the page's preview (the system's window colour, the
// graph's predefined colour, a chosen colour, white) and "Use permanently".
// Each page brings its preview, its predefined colour and its apply. The
// pages change the view and the settings, not the database.

#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QBrush>

class QCheckBox;
class QPushButton;

class PropertyTabGraphBackgroundColor : public PropertyTab
{
    Q_OBJECT

public:
    bool changesStoredData() const override { return false; }
    // The brush the preview shows: what apply gives the graph.
    QBrush getPreviewBrush() const;

    QPushButton* getSystemDefaultButton() const { return pButtonSystemDefault; }
    QPushButton* getPredefinedButton() const { return pButtonPredefined; }
    QPushButton* getChooseButton() const { return pButtonChoose; }
    QPushButton* getNoColorButton() const { return pButtonNoColor; }
    QCheckBox* getUsePermanentlyCheckBox() const { return pCheckBoxUsePermanently; }

public slots:
    void colorClickHdl();
    void appDefaultClickHdl();
    void winDefaultClickHdl();
    void noColorClickHdl();
    void changeHdl();

protected:
    // The buttons at x; the preview is the page's (setPreview).
    PropertyTabGraphBackgroundColor(PropertyBox* pPropertyBox, int x, const QString& strSystemDefault);
    void setPreview(QWidget* pNewPreview);
    void connectButtons();
    virtual QBrush getPredefinedBrush() const = 0;
    virtual void setPreviewBrush(const QBrush& aBrush) = 0;
    virtual bool hasGraph() const = 0;
    bool isUsePermanently() const;

private:
    void putIntoPreview(const QBrush& aBrush);

    QWidget* pPreview = nullptr; // A child of the page.
    QPushButton* pButtonSystemDefault = nullptr;
    QPushButton* pButtonPredefined = nullptr;
    QPushButton* pButtonChoose = nullptr;
    QPushButton* pButtonNoColor = nullptr;
    QCheckBox* pCheckBoxUsePermanently = nullptr;
};
