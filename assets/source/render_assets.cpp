// Authoring tool: renders the SVG sources in assets/source into the files the program reads.
//   fractonix_render_assets <assets folder>
// writes vantoricon.ico (16, 24, 32, 48, 64 and 256 px), fractonix-48.png, fractonix-128.png,
// fractonix-256.png (the desktop entry's icon in the hicolor theme) and
// distillation_column_t1_arrowL2T.png (370 x 460 px) and the theme's images in azure-light/
// (arrow-down.png and its @2x variant). The outputs are committed, so building the
// program never needs this tool.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

QImage render(const QString& svg_path, QSize size)
{
    QSvgRenderer renderer(svg_path);
    if (!renderer.isValid()) return {};
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

void put16(QByteArray& out, quint16 v)
{
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 2);
}

void put32(QByteArray& out, quint32 v)
{
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 4);
}

// A 32-bit BGRA device-independent bitmap as icon files hold it: header with doubled height,
// rows bottom-up, then the 1-bit AND mask (all zero: the alpha channel decides).
QByteArray dib_entry(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    QByteArray out;
    put32(out, 40);
    put32(out, static_cast<quint32>(w));
    put32(out, static_cast<quint32>(2 * h));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) put32(out, image.pixel(x, y)); // 0xAARRGGBB → B, G, R, A
    }
    const int mask_row_bytes = ((w + 31) / 32) * 4;
    out.append(QByteArray(mask_row_bytes * h, '\0'));
    return out;
}

QByteArray png_entry(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool write_ico(const QString& path, const std::vector<QImage>& images)
{
    std::vector<QByteArray> entries;
    for (const QImage& image : images) {
        entries.push_back(image.width() >= 256 ? png_entry(image) : dib_entry(image));
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<quint16>(images.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int w = images[i].width();
        out.append(static_cast<char>(w >= 256 ? 0 : w));
        out.append(static_cast<char>(w >= 256 ? 0 : w));
        out.append('\0');
        out.append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<quint32>(entries[i].size()));
        put32(out, offset);
        offset += static_cast<quint32>(entries[i].size());
    }
    for (const auto& entry : entries) out.append(entry);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fractonix_render_assets <assets folder>\n");
        return 2;
    }
    const QString assets = QString::fromLocal8Bit(argv[1]);
    const QString icon_svg = assets + "/source/vantoricon.svg";
    const QString column_svg = assets + "/source/distillation_column_t1_arrowL2T.svg";

    std::vector<QImage> icons;
    for (int size : {16, 24, 32, 48, 64, 256}) icons.push_back(render(icon_svg, {size, size}));
    const QImage column = render(column_svg, {370, 460});
    const QString arrow_svg = assets + "/source/arrow-down.svg";
    if (icons.front().isNull() || column.isNull()) {
        std::fprintf(stderr, "fractonix_render_assets: cannot read the SVG sources in %s\n", argv[1]);
        return 1;
    }
    bool ok = write_ico(assets + "/vantoricon.ico", icons);
    ok = icons[3].save(assets + "/fractonix-48.png") && ok;
    ok = render(icon_svg, {128, 128}).save(assets + "/fractonix-128.png") && ok;
    ok = icons[5].save(assets + "/fractonix-256.png") && ok;
    ok = column.save(assets + "/distillation_column_t1_arrowL2T.png") && ok;
    ok = render(arrow_svg, {12, 12}).save(assets + "/azure-light/arrow-down.png") && ok;
    ok = render(arrow_svg, {24, 24}).save(assets + "/azure-light/arrow-down@2x.png") && ok;
    if (!ok) std::fprintf(stderr, "fractonix_render_assets: could not write every file\n");
    return ok ? 0 : 1;
}
