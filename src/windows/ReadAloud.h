#pragma once

#include "ReadingSession.h"

#include <QObject>

#include <functional>
#include <memory>

class HtmlReadingPage;
class HtmlView;
class QAction;
class QActionGroup;
class QMenu;
class QtSpeechEngine;

// The main window's reading aloud: its commands' bodies, the speech engine
// (made at the first reading) and the reading of the shown page. The window
// keeps the actions (in its .ui) and connects each to one method here; the
// methods throw UserError for the window's guard to show.
class ReadAloud : public QObject
{
    Q_OBJECT
public:
    struct Actions {
        QAction *read = nullptr;
        QAction *readHere = nullptr;
        QAction *pause = nullptr;
        QAction *stop = nullptr;
        QAction *slower = nullptr;
        QAction *faster = nullptr;
        QMenu *voices = nullptr;
    };

    // view gives the page view (and throws when it cannot be had).
    ReadAloud(std::function<HtmlView *()> view, const Actions &actions, QObject *parent = nullptr);
    ~ReadAloud() override;

    // From the selection's start, or the first sentence at the top of the view.
    void read();
    // From the sentence where the page's context menu was opened.
    void readHere();
    void togglePause();
    void stop();
    void slower();
    void faster();
    // Fills the voice menu; the engine starts if it has not yet.
    void listVoices();
    // Stops reading and ends the engine (and the speech-dispatcher it
    // started), as the program ends.
    void shutDown();

signals:
    // A short notice for the status bar.
    void notice(const QString &text);

private:
    std::function<HtmlView *()> m_view;
    Actions m_actions;
    std::unique_ptr<QtSpeechEngine> m_engine;
    std::unique_ptr<ReadingSession> m_session;
    std::unique_ptr<HtmlReadingPage> m_page;
    QActionGroup *m_voiceGroup = nullptr;
    int m_rateStep = 0;

    void start(const ReadingStart &from);
    void ensureSession();
    void changeRate(int step);
    void fillVoiceMenu();
    void engineSettled();
    void updateActions();
};
