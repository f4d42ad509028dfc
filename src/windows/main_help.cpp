/*
 * Help menu clicks open the manual through the current document opener, reporting any returned
 * problem, or show the about window.
 */
#include "windows/main_unit.h"

#include "core/app_messages.h"
#include "language/help_command.h"
#include "platform/desktop_opener.h"
#include "windows/about_unit.h"

void TMain_Form::MI_Help_ShowClick()
{
    if (const std::optional<AppMessage> message = ShowHelp(CurrentDocumentOpener()))
        ShowAppMessage(*message);
}

void TMain_Form::MI_Help_AboutClick()
{
    ShowAboutForm(this);
}
