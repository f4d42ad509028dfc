#include "windows/about_unit.h"

#include "core/support_unit.h"
#include "core/useful_routines_version.h"
#include "language/about_texts.h"
#include "language/added_texts.h"
#include "platform/desktop_opener.h"
#include "platform/mailto_uri.h"
#include "platform/window_frame.h"
#include "windows/about_contacts.h"
#include "windows/contact_label.h"
#include "windows/pictures.h"
#include "windows/on_screen.h"
#include "windows/show_and_raise.h"
#include "windows/window_style.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TAbout_Form *About_Form = nullptr;

namespace {

constexpr int ClientWidth = 313;
constexpr int ClientHeight = 69;

} // namespace

TAbout_Form::TAbout_Form(QWidget *mainWindow)
    : QDialog(mainWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow), m_frame(new WindowFrame(this))
{
    About_Form = this;
    setObjectName("About_Form");
    QPalette face = palette(); // the button face, as dialogs of the era
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setFont(WindowFont());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    layout->addWidget(Panel1);

    Label1 = makeLabel("Label1", 14, 8, {});
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = makeLabel("Label2", 14, 27, {});
    Label6 = makeContactLabel("Label6", 1, 78, 27);
    Label7 = makeContactLabel("Label7", 2, 78, 46);
    Label8 = makeContactLabel("Label8", 3, 166, 27);
    Label9 = makeContactLabel("Label9", 4, 166, 46);

    // The window opens with no contact focused, so Enter does nothing until Tab reaches one.
    Panel1->setFocus();

    resize(ClientWidth, ClientHeight);
    FormCreate();
}

TAbout_Form::~TAbout_Form()
{
    if (About_Form == this)
        About_Form = nullptr;
}

QLabel *TAbout_Form::makeLabel(const char *name, int left, int top, const QString &text)
{
    auto *label = new QLabel(text, Panel1);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // configured names are shown as they are, never as markup
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel *TAbout_Form::makeContactLabel(const char *name, int tag, int left, int top)
{
    auto *label = new ContactLabel(QString::fromUtf8(AboutContacts[tag - 1].name), Panel1);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    label->setProperty("Tag", tag);
    label->setAccessibleDescription(AddedTextNow(AddedText::AccessibleContact));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, NavyColour());
    label->setPalette(pal);
    connect(label, &ContactLabel::activated, this, [this, label] { L_Mail_AddressClick(label); });
    return label;
}

void TAbout_Form::FormCreate()
{
    const AboutTexts texts = AboutTextsFor(Language);
    Label1->setText(texts.title);
    Label1->adjustSize();
    m_outerWidth = texts.outerWidth;
    placeOnMainWindow();

    const std::string exeName =
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    Label2->setText(QStringLiteral("v. ") + QString::fromStdString(GetVersionString(exeName)));
    Label2->adjustSize();
    setWindowTitle(texts.caption);
}

void TAbout_Form::placeOnMainWindow()
{
    // The width is the outer width, and the window is centred by both windows' outer sizes; C++
    // division rounds toward zero, as div does.
    setFixedSize(m_outerWidth - m_frame->extent().width(), height());
    if (m_mainWindow) {
        const QRect main = OuterGeometry(m_mainWindow);
        const QRect own = OuterGeometry(this);
        move(main.x() + main.width() / 2 - own.width() / 2,
             main.y() + main.height() / 2 - own.height() / 2);
    }
    KeepWhollyOnScreen(this); // a main window partly off the screen has its centre near an edge
}

void TAbout_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Again once the window manager has put its frame around the window.
    m_frame->place([this] { placeOnMainWindow(); });
}

void TAbout_Form::FormKeyPress(char &Key)
{
    if (Key != 27)
        return;
    Key = 0;
    close();
}

void TAbout_Form::keyPressEvent(QKeyEvent *event)
{
    // Escape is the only key the handler acts on; QDialog's own Escape would reject instead.
    if (event->key() == Qt::Key_Escape) {
        char key = 27;
        FormKeyPress(key);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAbout_Form::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event); // hides the window and ends the modal showing
}

void TAbout_Form::FormClose()
{
    ShowAndRaise(m_mainWindow);
}

void TAbout_Form::L_Mail_AddressClick(QObject *Sender)
{
    const int tag = Sender->property("Tag").toInt();
    if (tag < 1 || tag > static_cast<int>(AboutContacts.size()))
        return;
    // Whatever the desktop answers, nothing is reported and the window stays open.
    CurrentDocumentOpener().openUri(MailtoUri(AboutContacts[tag - 1].address));
}

void ShowAboutForm(QWidget *mainWindow)
{
    auto *form = new TAbout_Form(mainWindow);
    // Released once the command has returned, and the main window shown, on every way out.
    struct Release {
        TAbout_Form *form;
        QWidget *mainWindow;
        ~Release()
        {
            form->deleteLater();
            ShowAndRaise(mainWindow);
        }
    } release{form, mainWindow};
    form->exec();
}
