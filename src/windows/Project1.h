#pragma once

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
    // is created, shown and painted first; the message loop then creates the
    // other three, one a step, so that a click on the start window gets
    // through between them, and the page view's libraries load on a worker
    // thread meanwhile. finishCreatingForms() makes the rest at once.
    static void createFormsShowingStartWindow();
    // Creates whichever of Form1, Form3 and Form4 start-up has not made yet.
    static void finishCreatingForms();
    // For entering the main window before start-up has made every window:
    // makes the main window now and the others once it has been painted.
    static void createMainWindowFirst();
    static void destroyForms();
    // Shows the start window and runs the message loop.
    static int run();
};
