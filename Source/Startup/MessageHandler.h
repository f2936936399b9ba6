#pragma once
// Routes the toolkit's own messages to standard error and into the log.

#include <QString>
#include <QtGlobal>

void noisyFailureMsgHandler(QtMsgType eType, const QMessageLogContext& rContext, const QString& strMessage);
