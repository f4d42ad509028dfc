/*
 * Has the platform build a message box, then puts Czech texts on its caption, icon and buttons
 * before showing it modally. The buttons are looked up by component name, so one caption table
 * serves boxes with any choice of buttons.
 */
#include "core/useful_routines_unit.h"

#include <QPushButton>

#include <array>
#include <memory>
#include <utility>

namespace {

QString czechCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("varování");
    case mtError:
        return QStringLiteral("chyba");
    case mtInformation:
        return QStringLiteral("informace");
    case mtConfirmation:
        return QStringLiteral("potvrzení");
    case mtCustom:
        break;
    }
    // Left for mtCustom, which has no Czech word; MessageDlgCZ does not ask for its caption, so
    // the empty text never replaces a title.
    return {};
}

// Every kind but All, which keeps its platform caption "&All". The Czech texts carry no access
// keys.
const std::array<std::pair<TMsgDlgBtn, QString>, 10> &czechButtonCaptions()
{
    static const std::array<std::pair<TMsgDlgBtn, QString>, 10> captions{{
        {mbYes, QStringLiteral("ano")},
        {mbNo, QStringLiteral("ne")},
        {mbOK, QStringLiteral("potvrdit")},
        {mbCancel, QStringLiteral("zrušit")},
        {mbAbort, QStringLiteral("přerušit")},
        {mbRetry, QStringLiteral("opakovat")},
        {mbIgnore, QStringLiteral("ignorovat")},
        {mbNoToAll, QStringLiteral("ne všem")},
        {mbYesToAll, QStringLiteral("ano všem")},
        {mbHelp, QStringLiteral("napověda")},
    }};
    return captions;
}

} // namespace

int MessageDlgCZ(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                 TMsgDlgBtn DefaultButton, int HelpCtx)
{
    Q_UNUSED(HelpCtx); // no help system
    // Owned here so the box is destroyed on every way out, an exception included.
    const std::unique_ptr<TMessageForm> dialog =
        CreateMessageDialog(Msg, DlgType, Buttons, DefaultButton);
    dialog->setPosition(poDesktopCenter);
    dialog->setBorderStyle(bsToolWindow);
    // The icon's accessible name gets the same word as the title, so the two must change together.
    if (DlgType != mtCustom) {
        dialog->setWindowTitle(czechCaption(DlgType));
        if (QWidget *icon = dialog->findComponent(QStringLiteral("Image")))
            icon->setAccessibleName(czechCaption(DlgType));
    }

    // Goes through the table rather than Buttons. For a box with only mbOK, which is also the
    // default, nine rows find no button and the mbOK row sets "potvrdit" and moves that button to
    // the front of the Tab order.
    for (const auto &[kind, caption] : czechButtonCaptions()) {
        auto *button =
            qobject_cast<QPushButton *>(dialog->findComponent(buttonComponentName(kind)));
        if (!button)
            continue; // kind not shown
        button->setText(caption);
        if (kind == DefaultButton)
            dialog->setTabOrderOf(button, 0);
    }
    return dialog->ShowModal();
}
