#pragma once
// The program's small pictures, drawn rather than shipped: the arrows of the image buttons, the
// master item's mark and the program icon.

#include <QIcon>

// A navy triangle on a transparent ground, 17 x 17 pixels, pointing left or right.
QIcon ArrowPicture(bool pointsRight);
QIcon MasterItemPicture();
QIcon ProgramIcon();
