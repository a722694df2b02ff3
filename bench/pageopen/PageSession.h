#pragma once

#include <QObject>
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
    // Runs the event loop for a while, so that the engine settles.
    static void idle(int ms);

signals:
    void loaded(bool ok);

protected:
    virtual bool show(const QSize &size) = 0;
    // Starts opening the page of a contents position, as the user would.
    virtual void startOpening(int position) = 0;

private:
    bool waitForLoad(int timeoutMs);

    std::unique_ptr<FrameClock> m_frames;
};
