#include "StartImages.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

#include <cstring>

// A picture as the build wrote it: width and height, four bytes each,
// little-endian, then R, G, B, A bytes row by row. Read without an image
// reader, which would load every image format plugin first.
static QPixmap readPixels(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    const auto number = [&data](int at) {
        quint32 value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | quint8(data[at + i]);
        return value;
    };
    if (data.size() < 8)
        return {};
    const quint32 width = number(0);
    const quint32 height = number(4);
    if (width == 0 || height == 0 || width > 1024 || height > 1024 || quint64(data.size()) != 8 + quint64(width) * height * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), data.constData() + 8 + qsizetype(y) * image.width() * 4, size_t(image.width()) * 4);
    return QPixmap::fromImage(image);
}

// A pixmap per size; built from pixmaps, the icon needs no icon engine plugin
// and picks and scales them for a button as the style's own icons do.
static QIcon rendered(const char *name, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes)
        icon.addPixmap(readPixels(QStringLiteral(":/start/%1-%2.rgba").arg(QLatin1String(name)).arg(size)));
    return icon;
}

QIcon StartImages::applicationIcon()
{
    return rendered("app", {16, 32, 64, 128});
}

QIcon StartImages::windowIcon()
{
    return rendered("form2", {16, 32, 64, 128});
}

QIcon StartImages::launchGlyph()
{
    return rendered("launch", {16, 32});
}

QIcon StartImages::exitGlyph()
{
    return rendered("exit", {16, 32});
}
