#pragma once
// The whole Notes stand-in in one include.

#include "Notes/LNAttachment.h"
#include "Notes/LNDatabase.h"
#include "Notes/LNDatetime.h"
#include "Notes/LNFormula.h"
#include "Notes/LNItem.h"
#include "Notes/LNMailMessage.h"
#include "Notes/LNNote.h"
#include "Notes/LNNotesSession.h"
#include "Notes/LNRichText.h"
#include "Notes/LNString.h"
#include "Notes/LNTypes.h"
#include "Notes/LNViewFolder.h"
#include "Notes/NotesC.h"
#include "Notes/NotesControl.h"
