/*
 * Feeds each received block through a TagReader, which splits it into completed tags, an
 * unfinished tail carried in m_carry to the next block, and unsearched script text. While the head
 * line's place is open, the page's first bytes wait in m_start, and Begin writes them with the
 * head line. Base tags reach the base handler and are cut out, and link tags go to the link
 * handler through Link. From the first link tag until the first base tag, all bytes pile up in
 * m_held, and Release splices them out in order.
 */
#include "transfer/OnlineSearch.h"

#include "main/Kelpa.h"
#include "transfer/UrlSplit.h"

#include <QStringEncoder>

#include <utility>

namespace transfer {

namespace {

// The length of text without the blanks at its ends.
qsizetype TrimmedLength(QByteArrayView text)
{
    // Only the space character counts as a blank here: for "  <a>  " first stops at 2 and last at
    // 5, giving 3.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == ' ')
        ++first;
    while (last > first && text.at(last - 1) == ' ')
        --last;
    return last - first;
}

} // namespace

OnlineSearch::Options OnlineSearch::Options::Current()
{
    using namespace KELPA;
    Options options;
    options.rules = LinkRules::Current();
    options.rewrite = LocalBrowsing == 1 || SaveHTML == 0;
    if (LocalBrowsing == 1)
        options.headLine = HeadLine.toUtf8();
    return options;
}

OnlineSearch::OnlineSearch(Options options, LinkHandler onLink, BaseHandler onBase)
    : m_options(std::move(options)), m_onLink(std::move(onLink)), m_onBase(std::move(onBase)),
      m_reader(MaxTag), m_begun(m_options.headLine.isEmpty())
{
}

QByteArray OnlineSearch::Add(QByteArrayView block)
{
    QByteArray out;
    if (m_begun) {
        Search(block, out);
    } else if (m_start.isEmpty() && !PageStartUndecided(block)) {
        Begin(block, out);
    } else {
        m_start += block;
        if (!PageStartUndecided(m_start))
            Begin(std::exchange(m_start, {}), out);
    }
    return out;
}

QByteArray OnlineSearch::Finish()
{
    QByteArray out;
    if (!m_begun)
        Begin(std::exchange(m_start, {}), out);
    Release(out);
    // The unfinished tag comes last and unsearched, after the held links have been handled.
    return out + std::exchange(m_carry, {});
}

void OnlineSearch::Begin(QByteArrayView start, QByteArray& out)
{
    m_begun = true;
    const HeadPlace place = FindHeadPlace(start);
    out += start.first(place.at);
    switch (place.encoding) {
    case PageEncoding::Bytes:
        out += m_options.headLine + "\r\n";
        break;
    case PageEncoding::Utf16LE:
    case PageEncoding::Utf16BE: {
        // A UTF-16 page gets the head line re-encoded in its own byte order, so the written page
        // keeps one encoding.
        QStringEncoder encoder(place.encoding == PageEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                       : QStringConverter::Utf16BE);
        out += encoder.encode(QString::fromUtf8(m_options.headLine + "\r\n"));
        break;
    }
    }
    Search(start.sliced(place.at), out);
}

void OnlineSearch::Search(QByteArrayView block, QByteArray& out)
{
    out.reserve(out.size() + block.size() + m_carry.size());
    qsizetype pos = 0;
    while (pos < block.size()) {
        const TagReader::Step step = m_reader.Read(block, pos);
        const QByteArrayView piece = block.sliced(pos, step.end - pos);
        switch (step.kind) {
        case TagReader::Kind::Piece:
            if (m_carry.isEmpty()) {
                Tag(piece, out);
            } else {
                m_carry += piece;
                Tag(std::exchange(m_carry, {}), out);
            }
            break;
        case TagReader::Kind::Open:
            m_carry += piece;
            break;
        case TagReader::Kind::Unsearched: {
            // Script text ends any carried tag, so the carried bytes go out unsearched ahead of
            // it.
            QByteArray& target = Target(out);
            target += std::exchange(m_carry, {});
            target += piece;
            break;
        }
        }
        pos = step.end;
    }
    // Text and tags without links are held too, not only the links.
    if (m_holding && m_held.size() > MaxHeld)
        Release(out);
}

void OnlineSearch::Tag(QByteArrayView tag, QByteArray& out)
{
    const StartTag& read = m_reader.Tag();
    // Pieces with no start tag, or shorter than 10 bytes once spaces are trimmed, are written
    // unsearched.
    if (read.start < 0 || TrimmedLength(tag) < 10) {
        Target(out) += tag;
        return;
    }
    if (const auto base = FindBaseTag(tag, read)) {
        // Release clears m_holding, so only the first base tag met while holding reaches the base
        // handler, and later ones are only cut out.
        if (m_holding) {
            m_onBase(base->href);
            Release(out);
        }
        QByteArray& target = Target(out);
        if (m_options.rewrite) {
            target += tag.first(base->start);
            target += tag.sliced(base->end);
        } else {
            target += tag;
        }
        return;
    }
    const LinkMatch match = FindLink(tag, read, m_options.rules);
    if (match.foundPos == 0) {
        Target(out) += tag;
    } else if (m_holding && m_held.size() + tag.size() <= MaxHeld) {
        m_links.push_back({m_held.size(), tag.size(), match});
        m_held += tag;
    } else {
        Release(out);
        Link(tag, match, out);
    }
}

void OnlineSearch::Link(QByteArrayView tag, const LinkMatch& match, QByteArray& out)
{
    // The handler is called even when rewriting is off, so it still sees every link, and only the
    // write-back depends on the option.
    const std::optional<ValueRewrite> rewrite = m_onLink(tag, match);
    if (!rewrite || !m_options.rewrite) {
        out += tag;
        return;
    }
    // Only tag[from, from + size) is replaced: from 9 and size 6 keep bytes 0 to 8 and everything
    // from 15 on.
    out += tag.first(rewrite->from);
    out += rewrite->bytes;
    out += tag.sliced(rewrite->from + rewrite->size);
}

void OnlineSearch::Release(QByteArray& out)
{
    m_holding = false;
    const QByteArray held = std::exchange(m_held, {});
    // Emptying m_links makes Target send all later bytes straight to out.
    const std::vector<HeldLink> links = std::exchange(m_links, {});
    qsizetype done = 0;
    for (const HeldLink& link : links) {
        // The bytes between held links are copied unchanged, and done marks the end of the
        // previous link tag.
        out += QByteArrayView(held).sliced(done, link.at - done);
        Link(QByteArrayView(held).sliced(link.at, link.size), link.match, out);
        done = link.at + link.size;
    }
    out += QByteArrayView(held).sliced(done);
}

void SetBase(const QString& href)
{
    using namespace KELPA;
    // BaseOf resolves href against the current directory, file, link root and protocol, and Link
    // then follows the new directory.
    const Base base = BaseOf(href, UrlPath, UrlFile, LinkRoot(), Protocol);
    UrlPath = base.directory;
    UrlFile = base.file;
    Link = UrlPath;
}

} // namespace transfer
