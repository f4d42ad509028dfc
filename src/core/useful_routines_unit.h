#pragma once
// Routines shared by the windows: the Czech message box.

#include "platform/message_dialog.h"

#include <QString>

// The platform's message box in Czech: Czech caption (the custom type keeps the application
// title) and button texts, a tool-window frame, centred on the desktop. DefaultButton, when shown,
// is the default and first in the Tab order. HelpCtx is unused; callers pass 0. Returns the
// result of the button that closed the box.
int MessageDlgCZ(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                 TMsgDlgBtn DefaultButton, int HelpCtx);
