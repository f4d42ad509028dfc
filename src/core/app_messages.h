#pragma once
// Shows the viewer's messages: a modal error box with one OK button, in the current Language.

#include "core/messages.h"

#include <QString>

class QWidget;

// Shows message under Language (Czech through MessageDlgCZ, English through MessageDlg), or
// nothing when the table says so.
void ShowAppMessage(AppMessage message);

// An error box with text, in the current Language's box: Czech through MessageDlgCZ, any other
// language through the standard MessageDlg.
void ShowErrorText(const QString &text);
// The same for a piece of information: an information box with one OK button.
void ShowInformationText(const QString &text);

// The error report for an error that reached the application: text followed by a full stop,
// captioned with the application title "orvik", error icon, one OK button.
void ShowApplicationError(const QString &text);
