#pragma once
// The font the windows are laid out for.

#include <QFont>

// Tahoma at 11 pixels (8 point at 96 dots per inch), or DejaVu Sans where there is no Tahoma.
QFont WindowFont();
