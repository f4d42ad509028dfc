#pragma once
// What screen readers are told beyond each control's own accessible interface: only windows
// that come on the screen are listed, and every window reads as one; panels read as panels and
// the tree's divider as a divider, status fields by what they show, and the About window's
// contacts as links. Installed once, before anything asks.

void InstallAccessibility();
