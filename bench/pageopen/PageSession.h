#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>
#include <memory>

class FrameClock;
class QWidget;

// One way of showing pages (the program's main window, or a bare web view),
// opened and timed the same way: from the moment the user's action starts to
// the load's end, and to the first frame rendered after it.
class PageSession : public QObject
{
    Q_OBJECT
public:
    struct Opening
    {
        bool ok = false;
        double loadMs = NAN;
        double frameMs = NAN; // NAN when no frame came after the load
    };

    PageSession();
    ~PageSession() override;

    // Shows the view at the given size (or its own when empty) with the blank
    // page loaded.
    bool prepare(const QSize &size);
    // The widget the page is drawn in.
    virtual QWidget *pageWidget() const = 0;

    Opening open(int position);

    // The same opening started by a double-click that comes from outside the
    // process: where it should land (in the window's coordinates), and the
    // area of the window the page is drawn in.
    virtual QPoint doubleClickPoint(int position) const = 0;
    QRect pageArea() const;
    // Monotonic nanoseconds of each step, 0 for one that did not come.
    struct Stamps
    {
        qint64 pressed = 0; // the first press reached the program's event loop
        qint64 loaded = 0;
        qint64 framed = 0;
    };
    // Makes the next double-click on the point open the page, then waits
    // for it to come and for the page to load and be drawn.
    Stamps openOnDoubleClick(int position);
    // Runs the event loop for a while, so that the engine settles.
    static void idle(int ms);

signals:
    void loaded(bool ok);

protected:
    virtual bool show(const QSize &size) = 0;
    // Starts opening the page of a contents position, as the user would.
    virtual void startOpening(int position) = 0;
    // Whether the window opens the page on a double-click by itself (the
    // program does; a bare view is told to by openOnDoubleClick).
    virtual bool opensOnDoubleClick() const = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool waitForLoad(int timeoutMs);
    // With PAGEOPEN_STEPS set, prints on stderr when the engine's signals of
    // each load came, from the start of the opening.
    void watchSteps();
    qint64 m_stepsFrom = 0;
    // Waits for the load, then for the first frame after it.
    Stamps awaitLoadAndFrame();

    int m_doubleClickPosition = 0;
    qint64 m_pressedAt = 0;

    std::unique_ptr<FrameClock> m_frames;
};
