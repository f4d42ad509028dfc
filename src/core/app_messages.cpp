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
    if (shown->czech)
        MessageDlgCZ(shown->text, mtError, {mbOK}, mbOK, 0);
    else
        MessageDlg(shown->text, mtError, {mbOK}, 0);
}

void ShowErrorText(const QString &text)
{
    if (Language == lang_CZ)
        MessageDlgCZ(text, mtError, {mbOK}, mbOK, 0);
    else
        MessageDlg(text, mtError, {mbOK}, 0);
}

void ShowApplicationError(const QString &text)
{
    const std::unique_ptr<TMessageForm> box =
        CreateMessageDialog(text + QLatin1Char('.'), mtError, {mbOK}, mbOK);
    box->setWindowTitle(QGuiApplication::applicationDisplayName());
    box->ShowModal();
}
