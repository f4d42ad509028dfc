#include "windows/master_unit.h"

TMaster_Form *Master_Form = nullptr;

TMaster_Form::TMaster_Form(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    Master_Form = this;
    setObjectName("Master_Form");
    setWindowTitle(QStringLiteral("Master"));
}

TMaster_Form::~TMaster_Form()
{
    if (Master_Form == this)
        Master_Form = nullptr;
}

void TMaster_Form::FormActivate(QObject *)
{
}

void TMaster_Form::showAndRaise()
{
    show();
    raise();
    activateWindow();
}

void TMaster_Form::UpdateMasterInfo()
{
}
