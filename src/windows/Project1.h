#pragma once

class QApplication;

// The program's start-up: the four windows, each created once in a fixed
// order, the start window shown, and the message loop run until the end.
class Project1
{
public:
    // Settings that must be made before the application object exists.
    static void prepareApplication();
    // Application-wide settings: the title, the stand-in for the old UI font.
    static void initialize();
    // Creates Form2, Form1, Form3 and Form4, in that order: the start window
    // is shown and painted before the other three are created, so it appears
    // without waiting for them.
    static void createFormsShowingStartWindow();
    static void destroyForms();
    // Shows the start window and runs the message loop; the page view module
    // is loaded as soon as the start window has been painted.
    static int run();
};
