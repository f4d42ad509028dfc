#pragma once
// The program's small pictures, drawn rather than shipped: the arrows of the image buttons, the
// master item's mark and the size button's picture, with the two colours they share with the
// windows; and the program icon, the desktop entry's, from the program's resources.

#include <QColor>
#include <QIcon>

// The navy of emphasised texts, contact names and the pictures' outlines.
inline QColor NavyColour()
{
    return QColor(0, 0, 128);
}

// The light blue of the hints' background and of the pictures' faces.
inline QColor HintBlue()
{
    return QColor(187, 221, 255);
}

// A navy triangle on a transparent ground, 17 x 17 pixels, pointing left or right.
QIcon ArrowPicture(bool pointsRight);
QIcon MasterItemPicture();
// A window frame with an arrow stretching it to the lower right, 16 x 16 pixels.
QIcon SizePicture();
// Every window's icon, set on the application; 16 to 256 pixels.
QIcon ProgramIcon();
