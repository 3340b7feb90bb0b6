#include "preview/PictureDecoder.h"

#include "preview/ReducedPng.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QList>

#include <cstring>

namespace {

// The error number of a picture that cannot be loaded.
constexpr int InvalidPicture = 481;

// Set while the application ends: every decode stops at its next step.
std::atomic<bool> ending{false};

QList<QThreadPool*>& Pools()
{
    static QList<QThreadPool*> pools;
    return pools;
}

// Runs as the application object is destroyed, before the rest of the
// program's state: stops the decodes and waits for their threads.
void EndDecoders()
{
    ending = true;
    for (QThreadPool* pool : Pools())
        pool->waitForDone();
}

// True when a picture of size, decoded into format, would take more than the
// readers may allocate.
bool AboveAllocationLimit(QSize size, QImage::Format format)
{
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    const int bits =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return limit > 0 && qint64(size.width()) * size.height() * qMax(1, bits / 8) > limit;
}

DecodedPicture ReducedPng(const QString& linuxPath, QSize target, QSize natural,
                          const std::function<bool()>& going)
{
    QFile file(linuxPath);
    preview::ReducedPicture picture;
    if (file.open(QIODevice::ReadOnly))
        picture = preview::ReducePng(file, target, going);
    if (!going())
        return {};
    if (picture.size.isEmpty())
        return {QImage(), natural, InvalidPicture};
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), picture.pixels.data() + size_t(y) * image.width(),
                    size_t(image.width()) * 4);
    return {image, natural, 0};
}

} // namespace

PictureDecoder::PictureDecoder(QObject* parent)
    : QObject(parent), wanted_(std::make_shared<std::atomic<unsigned>>(0))
{
    pool_.setMaxThreadCount(1);
    if (Pools().isEmpty())
        qAddPostRoutine(&EndDecoders);
    Pools().append(&pool_);
}

PictureDecoder::~PictureDecoder()
{
    Drop();
    Pools().removeOne(&pool_);
}

void PictureDecoder::Start(unsigned ticket, const PictureOrder& order)
{
    *wanted_ = ticket;
    pool_.start([this, ticket, order, wanted = wanted_] {
        const auto going = [ticket, &wanted] { return *wanted == ticket && !ending; };
        DecodedPicture picture = going() ? Decode(order, going) : DecodedPicture();
        if (!going())
            picture = DecodedPicture();
        QMetaObject::invokeMethod(
            this, [this, ticket, picture] { Q_EMIT Decoded(ticket, picture); },
            Qt::QueuedConnection);
    });
}

void PictureDecoder::Drop()
{
    *wanted_ = 0;
}

DecodedPicture PictureDecoder::Decode(const PictureOrder& order, const std::function<bool()>& going)
{
    QImageReader reader(order.linuxPath);
    reader.setDecideFormatFromContent(true);
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.isEmpty())
        return {QImage(), natural, InvalidPicture};
    QSize target = natural;
    if (!order.naturalSize || AboveAllocationLimit(natural, reader.imageFormat())) {
        const QSize room = order.room.expandedTo(QSize(1, 1));
        if (natural.width() > room.width() || natural.height() > room.height())
            target = natural.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    }
    // The reader decodes a JPEG at the smaller size, any other picture whole
    // first: one larger than its allocation limit it refuses, and a PNG is
    // then read row by row into the smaller size instead.
    const bool reducedRead = target != natural && reader.format() == "jpeg";
    if (AboveAllocationLimit(reducedRead ? target : natural, reader.imageFormat())) {
        if (target != natural && reader.format() == "png")
            return ReducedPng(order.linuxPath, target, natural, going);
        return {QImage(), natural, InvalidPicture};
    }
    if (target != natural && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return {QImage(), natural, InvalidPicture};
    if (image.size() != target)
        image = image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {image, natural, 0};
}

bool PictureDecoder::HeldWhole(const QString& linuxPath)
{
    QImageReader reader(linuxPath);
    reader.setDecideFormatFromContent(true);
    return !AboveAllocationLimit(reader.size(), reader.imageFormat());
}
