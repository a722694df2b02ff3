#include "GlShareContext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMutex>
#include <QThread>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(opengl)
#include <QOpenGLContext>
#endif

#if QT_CONFIG(opengl) && defined(TEXTBOOK_HAVE_GL_SHARE_CONTEXT_SETTER)
// Exported by Qt GUI and declared in its private headers only: what
// Qt::AA_ShareOpenGLContexts does in the application's constructor. The
// build checks that it links (src/pageview/api/CMakeLists.txt).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
#define TEXTBOOK_MAKES_SHARE_CONTEXT 1
#endif

void GlShareContext::beforeApplication()
{
#if QT_CONFIG(opengl) && !defined(TEXTBOOK_MAKES_SHARE_CONTEXT)
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
}

void GlShareContext::ensure()
{
#ifdef TEXTBOOK_MAKES_SHARE_CONTEXT
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    // Without a GUI application there is no window system to draw through.
    if (QOpenGLContext::globalShareContext() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Kept for the rest of the run: the engine may use it until it shuts down,
    // after the application object has gone. Like Qt's own, it is set even when
    // it could not be created (no OpenGL, an offscreen platform): the engine
    // then sees an invalid context and draws in software. Made on a worker
    // thread, it is handed to the GUI thread, where Qt's own would live; it is
    // never made current here.
    auto *context = new QOpenGLContext;
    context->create();
    if (QCoreApplication *application = QCoreApplication::instance())
        context->moveToThread(application->thread());
    qt_gl_set_global_share_context(context);
#endif
}
