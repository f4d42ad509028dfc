/*
 * Turns message codes and ready-made texts into modal boxes with a single OK button, choosing the
 * Czech or the standard box at the moment of the call. ShowApplicationError alone skips that
 * choice and sets its own title.
 */
#include "core/app_messages.h"

#include "core/support_unit.h"
#include "core/useful_routines_unit.h"

#include <QGuiApplication>

#include <memory>

void ShowAppMessage(AppMessage message)
{
    const std::optional<LocalizedMessage> shown = MessageFor(message, Language);
    if (!shown)
        return;
    // The box follows the language of the text found, not Language itself: under Language 2,
    // HelpNotFound comes back in English and gets the standard box.
    if (shown->czech)
        MessageDlgCZ(shown->text, mtError, {mbOK}, mbOK, 0);
    else
        MessageDlg(shown->text, mtError, {mbOK}, 0);
}

namespace {
void showText(const QString &text, TMsgDlgType type)
{
    if (Language == lang_CZ)
        MessageDlgCZ(text, type, {mbOK}, mbOK, 0);
    else
        MessageDlg(text, type, {mbOK}, 0);
}
} // namespace

void ShowErrorText(const QString &text)
{
    showText(text, mtError);
}

void ShowInformationText(const QString &text)
{
    showText(text, mtInformation);
}

void ShowApplicationError(const QString &text)
{
    const std::unique_ptr<TMessageForm> box =
        CreateMessageDialog(text + QLatin1Char('.'), mtError, {mbOK}, mbOK);
    box->setWindowTitle(QGuiApplication::applicationDisplayName());
    box->ShowModal();
}
