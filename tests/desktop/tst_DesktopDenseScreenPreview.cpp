#include "DesktopSession.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "X11.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QStyleOptionGraphicsItem>

// The whole run draws two screen pixels to each of the program's: a screen of
// twice the usual pixels to the inch, as a student's high-resolution one.
static void doubleTheScreenDensity()
{
    qputenv("QT_SCALE_FACTOR", "2");
}
Q_CONSTRUCTOR_FUNCTION(doubleTheScreenDensity)

namespace {

// A paint device that draws nothing and keeps the width of every picture
// drawn on it.
class PictureWidths : public QPaintDevice
{
public:
    QList<int> widths() const { return m_engine.widths; }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &pixmap, const QRectF &) override { widths << pixmap.width(); }
        void drawImage(const QRectF &, const QImage &image, const QRectF &, Qt::ImageConversionFlags) override
        {
            widths << image.width();
        }
        Type type() const override { return User; }
        QList<int> widths;
    };
    mutable Engine m_engine;
};

// The widest picture the preview's sheets hold, in pixels.
int widestSheetPicture(QWidget *previewWindow)
{
    auto *preview = previewWindow->findChild<QPrintPreviewWidget *>();
    auto *view = preview ? preview->findChild<QGraphicsView *>() : nullptr;
    if (!view || !view->scene())
        return -1;
    PictureWidths device;
    QPainter painter(&device);
    for (QGraphicsItem *item : view->scene()->items()) {
        QStyleOptionGraphicsItem option;
        option.exposedRect = item->boundingRect();
        item->paint(&painter, &option, nullptr);
    }
    painter.end();
    const QList<int> widths = device.widths();
    return widths.isEmpty() ? 0 : *std::max_element(widths.cbegin(), widths.cend());
}

} // namespace

class DesktopDenseScreenPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void previewSheetsHaveTheScreensPixels();
};

// At 100 % a sheet shown from 96 dpi pictures would be stretched to twice
// its pixels and blurred; the preview draws them at 192 dpi instead.
void DesktopDenseScreenPreviewTest::previewSheetsHaveTheScreensPixels()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    DesktopSession session;
    // A click is placed in the X server's pixels; "Запуск" has the focus.
    QVERIFY(PageFixture::loadWith(Form1->webBrowser(), [] { X11::pressKey(' '); }));
    QVERIFY(QTest::qWaitForWindowActive(Form1, X11::Patience));
    QVERIFY(PageFixture::navigate(Form1->webBrowser(),
                                  session.pages.writePage(5, QStringLiteral("<h1>Заземление</h1><p>Текст.</p>"))));

    int widest = -1;
    ModalWatcher preview([&](QWidget *window) {
        auto *sheets = window->findChild<QPrintPreviewWidget *>();
        if (!QTest::qWaitFor([&] { return sheets && sheets->pageCount() > 0; }, X11::Patience))
            qWarning("the preview shows no sheet");
        widest = widestSheetPicture(window);
        window->close();
    });
    Form1->ToolButton4Click();
    QTRY_VERIFY_WITH_TIMEOUT(preview.seen().opened && !QApplication::activeModalWidget(), 2 * X11::Patience);
    // A4 is 8.27 inches wide, Letter 8.5: about 800 pixels at 96 dpi, 1600 at 192.
    QVERIFY2(widest >= 1500, qPrintable(QStringLiteral("the sheet's picture is %1 pixels wide").arg(widest)));
}

REGISTER_TEST(DesktopDenseScreenPreviewTest);
#include "tst_DesktopDenseScreenPreview.moc"
