#pragma once
// GLUT callbacks of the viewer: drawing, window size, keys, mouse, idle, timer.

void display();
void reshape(int width, int height);
void keyboard(unsigned char key, int x, int y);
void mouse(int button, int state, int x, int y);
void motion(int x, int y);
void idle();
void theTimer(int value);
// The timer's period: theTimer counts the frames of one second.
inline constexpr unsigned kTimerMilliseconds = 1000;
// Draws the status line over the scene for `faces` faces.
void frameRate(int faces);
