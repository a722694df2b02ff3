#include "PagePrinter.h"

#include <QEventLoop>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEngineView>

void PagePrinter::showPreview(QWebEngineView *view, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, view, [view](QPrinter *target) {
        // The engine prints asynchronously, but the preview paints only while
        // this call lasts, so wait for the engine to finish.
        QEventLoop loop;
        QObject::connect(view, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
        view->print(target);
        loop.exec();
    });
    preview.exec();
}
