// Renders the start window's pictures into raw pixel files at the sizes the
// window shows them, so that at run time the start window draws plain pixmaps:
// for its first paint it loads neither the SVG renderer, nor the image format
// plugins (which any image file reader loads, whatever the format), nor the
// icon theme.
//
// A file is the width and the height, each four bytes little-endian, then
// the pixels row by row as R, G, B, A bytes (premultiplied alpha).
//
//   startimages <folder of the SVG images> <output folder>
//
// The window icons are rendered at the sizes the X11 platform hands to the
// window manager for a scalable icon; the buttons' glyphs are the style's
// standard ones at the button's icon size and twice that.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QIcon>
#include <QPixmap>
#include <QStyle>

#include <cstdio>

namespace {

bool write(const QImage &picture, const QString &fileName)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QByteArray data;
    for (const quint32 value : {quint32(image.width()), quint32(image.height())}) {
        for (int shift = 0; shift < 32; shift += 8)
            data.append(char((value >> shift) & 0xff));
    }
    for (int y = 0; y < image.height(); ++y)
        data.append(reinterpret_cast<const char *>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

bool save(const QIcon &icon, const QDir &out, const char *name, std::initializer_list<int> sizes)
{
    for (const int size : sizes) {
        const QString file = out.filePath(QStringLiteral("%1-%2.rgba").arg(QLatin1String(name)).arg(size));
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        if (pixmap.isNull() || !write(pixmap.toImage(), file)) {
            std::fprintf(stderr, "startimages: could not render %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: startimages <svg folder> <output folder>\n");
        return 2;
    }
    const QDir images(args[1]);
    QDir out(args[2]);
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    QStyle *style = QApplication::style();
    // Not every style draws a "yes to all" glyph; the plain "apply" check stands in.
    QIcon launch = style->standardIcon(QStyle::SP_DialogYesToAllButton);
    if (launch.isNull())
        launch = style->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon exit = style->standardIcon(QStyle::SP_DialogCloseButton);
    const bool done = save(QIcon(images.filePath(QStringLiteral("app.svg"))), out, "app", {16, 32, 64, 128})
                      && save(QIcon(images.filePath(QStringLiteral("form2.svg"))), out, "form2", {16, 32, 64, 128})
                      && save(launch, out, "launch", {16, 32})
                      && save(exit, out, "exit", {16, 32});
    return done ? 0 : 1;
}
