#pragma once
// The program's small pictures, drawn rather than shipped: the arrows of the image buttons, the
// master item's mark, the size button's picture and the program icon, with the two colours they
// share with the windows.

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
QIcon ProgramIcon();
