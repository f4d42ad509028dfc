#pragma once
// What the user meets when tabbing through a shown window.

#include <QStringList>

class QWidget;

// Object names of the widgets Tab visits, from the one holding the focus until the focus comes
// back round to it (at most 32 steps).
QStringList tabWalk(QWidget *window);
