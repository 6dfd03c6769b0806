#pragma once
// Window, render options, menu and projection of the viewer.

// Opens the "Lodview" window, prints the MSAA line and registers the callbacks.
void initWindow(int* argc, char** argv);
void initRenderOptions();
void initMenu();
// Perspective of `fovy` degrees at `aspect`, near 1, far 10.
void proyection();
