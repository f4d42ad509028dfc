#pragma once
// How freed memory goes back to the system. By default the C library raises its thresholds as a
// program frees large blocks, and then keeps up to 64 MB free at the end of each thread's heap:
// after a start at a million topics the threads that loaded and searched kept some 90 MB so.
// Fixed thresholds have every heap give back what lies free at its end beyond a megabyte.

// Once, before the threads start.
void ReturnFreedMemoryPromptly();
