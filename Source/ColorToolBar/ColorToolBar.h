#pragma once
// The tool bar of colour buttons with which the user colours items:
// pressing a button switches the main window into its colour mode with that
// colour, pressing it again switches the mode off. So far the buttons of
// the stored or predefined colours; managing and grabbing colours follow.

#include <QColor>
#include <QList>
#include <QToolBar>

class ColorToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit ColorToolBar(QWidget* pParent);
    // Ends a colour mode that one of its buttons started.
    ~ColorToolBar() override;

    // The stored colours, or the 26 predefined ones when fewer than 5 are stored.
    static QList<QColor> loadColorsAsList();
    QList<QColor> getCurrentColors() const;

private slots:
    void colorButtonPressed(bool bChecked);

private:
    QAction* createAction(const QColor& aColor);
};
