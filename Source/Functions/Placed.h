#pragma once
// The dialogs lay their controls out at fixed positions: a control is made
// and placed in one expression, and the typed pointer comes back for what
// the caller sets next.

template <typename T>
T* placed(T* pWidget, int iX, int iY, int iWidth, int iHeight)
{
    pWidget->setGeometry(iX, iY, iWidth, iHeight);
    return pWidget;
}
