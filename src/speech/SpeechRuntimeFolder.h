#pragma once

#include <QTemporaryDir>

#include <memory>

// Keeps the speech engine's helpers out of the home folder. speech-dispatcher,
// started on demand by the engine, puts its socket and logs under
// $XDG_RUNTIME_DIR, and under the home folder when that is not set; the sound
// server's client library in it writes a cookie into the home folder when
// there is none yet. While the object lives, the engine gets the user's
// /run/user/<uid>, or else a private temporary folder, as its runtime folder,
// and a cookie file in a private folder when the home folder has none. At
// its end it stops the speech-dispatcher started in its private folder (which
// may ignore SIGTERM); the folder itself is one for the whole run, removed as
// the program ends.
class SpeechRuntimeFolder
{
public:
    SpeechRuntimeFolder();
    ~SpeechRuntimeFolder();
    SpeechRuntimeFolder(const SpeechRuntimeFolder &) = delete;
    SpeechRuntimeFolder &operator=(const SpeechRuntimeFolder &) = delete;

private:
    QTemporaryDir *m_folder = nullptr;
    bool m_setRuntime = false;
    bool m_privateRuntime = false;
    bool m_setCookie = false;

    bool makeFolder();
    static bool writeCookie(const QString &path);
    void endDispatcher() const;
};
