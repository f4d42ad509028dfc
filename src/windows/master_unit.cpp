#include "windows/master_unit.h"

#include "catalogue/content_tree.h"
#include "core/shown_text.h"
#include "core/support_unit.h"
#include "language/added_texts.h"
#include "platform/win1250.h"
#include "windows/main_unit.h"
#include "windows/on_screen.h"
#include "windows/pictures.h"
#include "windows/show_and_raise.h"
#include "windows/spin_edit.h"
#include "windows/window_style.h"

#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

TMaster_Form *Master_Form = nullptr;

namespace {

constexpr int ClientWidth = 644;
constexpr int ClientHeight = 188;
constexpr int StatusBarHeight = 19;

// The name LMode shows for a mode; none for mode_none and for values outside the kinds.
const char *modeName(DocKind mode)
{
    switch (mode) {
    case mode_titlePage:
        return "mode_titlePage";
    case mode_description:
        return "mode_description";
    case mode_image:
        return "mode_image";
    case mode_video:
        return "mode_video";
    default:
        return nullptr;
    }
}

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(ShownText(text));
    label->adjustSize(); // labels are sized to their text
}

} // namespace

TMaster_Form::TMaster_Form(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    Master_Form = this;
    setObjectName("Master_Form");
    setWindowTitle(QStringLiteral(":: master form ::"));
    setBackgroundRole(QPalette::Button);
    QFont narrow = WindowFont();
    // The labels stand at fixed places, so a wider font than Tahoma would run them together.
    narrow.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                        QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")});
    setFont(narrow);
    setFixedSize(ClientWidth, ClientHeight);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setGeometry(0, ClientHeight - StatusBarHeight, ClientWidth, StatusBarHeight);
    StatusPanel = new QLabel(StatusBar);
    StatusPanel->setObjectName("StatusPanel");
    StatusPanel->setTextFormat(Qt::PlainText); // a path, never markup
    // A long path is cut at the window's edge instead of widening the bar.
    StatusPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar->addWidget(StatusPanel, 1);

    Panel = new QFrame(this);
    Panel->setObjectName("Panel");
    Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel->setLineWidth(1);
    Panel->setGeometry(0, 0, ClientWidth, ClientHeight - StatusBarHeight);

    GroupBox2 =
        makeGroupBox(Panel, "GroupBox2", QStringLiteral(":: main form size ::"), 8, 8, 242, 89);
    seWidth = new TSpinEdit(GroupBox2);
    seWidth->setObjectName("seWidth");
    seWidth->setGeometry(16, 23, 73, 22);
    seWidth->setRange(800, 2400);
    seWidth->setIncrement(10);
    seWidth->setValue(1020);
    seHeight = new TSpinEdit(GroupBox2);
    seHeight->setObjectName("seHeight");
    seHeight->setGeometry(95, 23, 66, 22);
    seHeight->setRange(600, 2400);
    seHeight->setIncrement(10);
    seHeight->setValue(680);
    BB_Set_Main_Form_Size = new QPushButton(QStringLiteral("set main form size"), GroupBox2);
    BB_Set_Main_Form_Size->setObjectName("BB_Set_Main_Form_Size");
    BB_Set_Main_Form_Size->setGeometry(16, 51, 201, 25);
    BB_Set_Main_Form_Size->setIcon(SizePicture());
    BB_Set_Main_Form_Size->setIconSize(QSize(16, 16));
    connect(BB_Set_Main_Form_Size, &QPushButton::clicked, this,
            &TMaster_Form::BB_Set_Main_Form_SizeClick);

    GroupBox1 = makeGroupBox(Panel, "GroupBox1", QStringLiteral(":: state ::"), 8, 103, 242, 66);
    Label8 = makeLabel(GroupBox1, "Label8", QStringLiteral("mode:"), 16, 20);
    LMode = makeValueLabel(GroupBox1, "LMode", 80, 20);
    Label12 = makeLabel(GroupBox1, "Label12", QStringLiteral("doc rank:"), 16, 40);
    LDocRank = makeValueLabel(GroupBox1, "LDocRank", 80, 40);

    gb_sNode_Info = makeGroupBox(Panel, "gb_sNode_Info", QStringLiteral(":: selected node info ::"),
                                 256, 8, 385, 161);
    GroupBox3 = makeGroupBox(gb_sNode_Info, "GroupBox3", QStringLiteral("[main]"), 16, 16, 353, 74);
    Label1 = makeLabel(GroupBox3, "Label1", QStringLiteral("caption CZ:"), 16, 18);
    LCaptionCZ = makeValueLabel(GroupBox3, "LCaptionCZ", 80, 18);
    Label3 = makeLabel(GroupBox3, "Label3", QStringLiteral("caption EN:"), 184, 18);
    LCaptionEN = makeValueLabel(GroupBox3, "LCaptionEN", 248, 18);
    Label5 = makeLabel(GroupBox3, "Label5", QStringLiteral("index name:"), 16, 40);
    LIndexName = makeValueLabel(GroupBox3, "LIndexName", 80, 40);
    GroupBox4 =
        makeGroupBox(gb_sNode_Info, "GroupBox4", QStringLiteral("[files info]"), 16, 95, 353, 53);
    Label7 = makeLabel(GroupBox4, "Label7", QStringLiteral("docsD:"), 16, 20);
    LdocsD = makeValueLabel(GroupBox4, "LdocsD", 65, 20);
    Label9 = makeLabel(GroupBox4, "Label9", QStringLiteral("docsI:"), 120, 20);
    LdocsI = makeValueLabel(GroupBox4, "LdocsI", 169, 20);
    Label11 = makeLabel(GroupBox4, "Label11", QStringLiteral("docsV:"), 225, 20);
    LdocsV = makeValueLabel(GroupBox4, "LdocsV", 273, 20);

    // Czech, as the main window's captions stand until a language is applied.
    applyAccessibleTexts(lang_CZ);
    if (auto *main = qobject_cast<TMain_Form *>(mainWindow))
        connect(main, &TMain_Form::languageApplied, this, &TMaster_Form::applyAccessibleTexts);

    setTabOrder(seWidth, seHeight);
    setTabOrder(seHeight, BB_Set_Main_Form_Size);
    // The first control in tab order takes the focus when the window is first activated.
    seWidth->setFocus();
}

TMaster_Form::~TMaster_Form()
{
    if (Master_Form == this)
        Master_Form = nullptr;
}

QGroupBox *TMaster_Form::makeGroupBox(QWidget *parent, const char *name, const QString &caption,
                                      int left, int top, int width, int height)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    // Qt would name a box inside another box by the outer one's caption.
    box->setAccessibleName(caption);
    box->setGeometry(left, top, width, height);
    return box;
}

QLabel *TMaster_Form::makeLabel(QWidget *parent, const char *name, const QString &text, int left,
                                int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Captions and index names from the table of contents are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    setLabelText(label, text);
    return label;
}

QLabel *TMaster_Form::makeValueLabel(QWidget *parent, const char *name, int left, int top)
{
    return makeLabel(parent, name, QString::fromLatin1(name), left, top);
}

void TMaster_Form::applyAccessibleTexts(std::uint8_t lang)
{
    seWidth->setAccessibleName(AddedTextIn(AddedText::AccessibleMainWidth, lang));
    seHeight->setAccessibleName(AddedTextIn(AddedText::AccessibleMainHeight, lang));
    StatusBar->setAccessibleName(AddedTextIn(AddedText::AccessibleStatusBar, lang));
}

void TMaster_Form::FormActivate(QObject *)
{
    UpdateMasterInfo();
}

void TMaster_Form::showAndRaise()
{
    ShowWhollyOnScreen(this);
}

void TMaster_Form::UpdateMasterInfo()
{
    if (const char *name = modeName(State.Mode))
        setLabelText(LMode, QString::fromLatin1(name));
    setLabelText(LDocRank, QString::number(State.DocRank));
    StatusPanel->setText(ShownText(QStringLiteral("url: ") +
                                   QFile::decodeName(QByteArray::fromStdString(State.Url))));

    // The node labels describe the tree's selection, which a keyboard move changes without a
    // click; without a selection from a loaded table of contents they keep what they show.
    if (!Main_Form || Main_Form->contentTree().Count() == 0)
        return;
    const ContentNode *selected = Main_Form->selectedNode();
    if (!selected || TocNotLoaded || !selected->Data())
        return;
    const TNodeRecord &record = *selected->Data();
    setLabelText(LCaptionCZ, record.CaptionCZ);
    setLabelText(LCaptionEN, record.CaptionEN);
    setLabelText(LIndexName, DecodeWindows1250(record.IndexName));
    setLabelText(LdocsD, QString::number(record.DocsD));
    setLabelText(LdocsI, QString::number(record.DocsI));
    setLabelText(LdocsV, QString::number(record.DocsV));
}

void TMaster_Form::BB_Set_Main_Form_SizeClick()
{
    if (!Main_Form)
        return;
    // A maximized window ignores a new size; it is restored first so the size takes effect.
    if (Main_Form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        Main_Form->setWindowState(Main_Form->windowState() &
                                  ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    // Two changes, width first, each bounded by the main window's minimum size. Both are outer
    // sizes: the frame that the window manager draws around the window counts.
    Main_Form->resizeOuter({seWidth->value(), Main_Form->outerSize().height()});
    Main_Form->resizeOuter({Main_Form->outerSize().width(), seHeight->value()});
}

bool TMaster_Form::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate(this);
    return QWidget::event(event);
}

void TMaster_Form::keyPressEvent(QKeyEvent *event)
{
    // Only keys that reach the window itself count; a control with the focus keeps its keys, so
    // Escape in a field or on the button leaves the window open.
    QWidget *focused = focusWidget();
    if (event->key() == Qt::Key_Escape && (!focused || focused == this)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
