#pragma once
// The program's small pictures, drawn rather than shipped: the arrows of the image buttons, the
// master item's mark and the size button's picture, in the colours of the windows; and the
// program icon, the desktop entry's, from the program's resources.

#include <QIcon>

// A navy triangle on a transparent ground, 17 x 17 pixels, pointing left or right.
QIcon ArrowPicture(bool pointsRight);
QIcon MasterItemPicture();
// A window frame with an arrow stretching it to the lower right, 16 x 16 pixels.
QIcon SizePicture();
// Every window's icon, set on the application; 16 to 256 pixels.
QIcon ProgramIcon();
