#pragma once
// The body of an answer sent compressed ("Content-Encoding: gzip" or
// "deflate"): fed the received bytes one block after another, it hands back
// the decoded bytes in pieces of a bounded size, however far a block
// inflates. Pure work on bytes; nothing here receives, writes, logs or
// touches a window.

#include "platform/inflate/Inflate.h"
#include "transfer/ResponseHeader.h"

#include <QByteArray>

namespace transfer {

// True for a content coding that EncodedBody decodes.
bool Decodable(ContentCoding coding);

class EncodedBody final {
public:
    // coding is Decodable.
    explicit EncodedBody(ContentCoding coding);

    // The next received bytes of the body.
    void Add(const QByteArray& bytes);
    // At most most of the decoded bytes not yet taken; empty when all that
    // the bytes so far hold was taken.
    QByteArray Take(qsizetype most);
    // The compressed data ended whole; bytes after it are dropped.
    bool Done() const { return inflate_.Done(); }
    // The bytes are no such data: nothing more is decoded.
    bool Broken() const { return inflate_.Broken(); }

private:
    platform::Inflate inflate_;
};

// The first bytes of body as the decision on a page reads them: at most most
// bytes of it decoded when its coding is Decodable, else body itself.
QByteArray DecodedStart(ContentCoding coding, const QByteArray& body, qsizetype most);

} // namespace transfer
