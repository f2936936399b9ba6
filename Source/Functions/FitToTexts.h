#pragma once
// Dialogs with controls at fixed positions were laid out for one font. With
// a larger one a word-wrapped label would cut its text: fitToTexts makes each
// such label as high as its text needs, moves what stands below it down by as
// much and makes the dialog that much higher (a fixed size stays fixed). A
// push button is widened to its text, towards the dialog's middle. Nothing
// changes where the texts fit.

class QWidget;

void fitToTexts(QWidget* pDialog);
