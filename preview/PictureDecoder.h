#pragma once
// The preview's pictures decoded on a thread of their own, one at a time, so
// that a large picture never holds up the window or a run. The thread only
// reads the file it is given and decodes its bytes into an image: it touches
// no shared state and no control. The image comes back to the decoder's
// thread through the event loop.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

// A picture to decode.
struct PictureOrder {
    QString linuxPath;
    QSize room;       // the preview area, in pixels
    bool naturalSize; // at the picture's own size when the readers may hold it whole
};

// A decoded picture: image null when error is not 0, or when the order was
// dropped before it was done.
struct DecodedPicture {
    QImage image;
    QSize natural; // the picture's own size
    int error = 0; // 0, or 481: not a picture the readers take
};

class PictureDecoder final : public QObject {
    Q_OBJECT
public:
    explicit PictureDecoder(QObject* parent);
    ~PictureDecoder() override;

    // Decodes order on the decoder's thread and hands the result to Decoded
    // under ticket. The order decoded before is dropped: its reading stops at
    // its next megabyte of rows, and its result arrives empty.
    void Start(unsigned ticket, const PictureOrder& order);
    // Drops the order being decoded, if any.
    void Drop();

    // Decodes order at once: at room's size (aspect kept; never larger than
    // the picture), or at its own size when naturalSize and the readers may
    // hold it whole. A PNG too large to hold whole is read row by row into
    // the smaller size; going is asked after every megabyte of its rows, and
    // false stops the reading. Reads nothing but the file.
    static DecodedPicture Decode(const PictureOrder& order, const std::function<bool()>& going);
    // True when the picture at linuxPath may be decoded at its own size.
    static bool HeldWhole(const QString& linuxPath);

Q_SIGNALS:
    // On the decoder's thread, once for every Start.
    void Decoded(unsigned ticket, const DecodedPicture& picture);

private:
    QThreadPool pool_;
    // The ticket of the order still wanted, 0 for none; shared with the
    // orders on their way.
    std::shared_ptr<std::atomic<unsigned>> wanted_;
};
