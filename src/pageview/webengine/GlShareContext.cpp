#include "GlShareContext.h"

#include <QCoreApplication>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(opengl)
#include <QOpenGLContext>

// Exported by Qt GUI but declared only in its private headers; it is what
// Qt::AA_ShareOpenGLContexts does at start-up.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
#endif

void GlShareContext::ensure()
{
#if QT_CONFIG(opengl)
    if (QOpenGLContext::globalShareContext())
        return;
    // Kept for the rest of the run: the engine may use it until it shuts down,
    // after the application object has gone. Like Qt's own, it is set even when
    // it could not be created (no OpenGL, an offscreen platform): the engine
    // then sees an invalid context and draws in software.
    auto *context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
#endif
}
