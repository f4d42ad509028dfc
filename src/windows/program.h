#pragma once
// The program's life: the application object, the three long-lived windows, the message loop
// and the shutdown in reverse order of creation.

int RunProgram(int argc, char **argv);
