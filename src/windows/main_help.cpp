#include "windows/main_unit.h"

void TMain_Form::MI_Help_ShowClick()
{
}

void TMain_Form::MI_Help_AboutClick()
{
}
