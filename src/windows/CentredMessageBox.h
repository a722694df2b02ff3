#pragma once

#include <QMessageBox>

// A message box that sits in the middle of the screen. The box settles its
// final size only as it is shown (a long text is wrapped then), so it is
// centred after that, not before. Its own frame is not known until the window
// manager has put it around the box, so the frame of a window already on
// screen stands in for it.
class CentredMessageBox : public QMessageBox
{
public:
    CentredMessageBox(Icon icon, const QString &title, const QString &text,
                      StandardButtons buttons = NoButton);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void makeRoomForCaption();
    void centreOnScreen();
    QMargins likelyFrameMargins() const;
};
