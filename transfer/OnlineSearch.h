#pragma once
// The search of an HTML page while it arrives: received blocks go in, the
// bytes to write come out, cut into tags at each ">" that ends a tag or stands
// in text (TagReader), so that a tag split across blocks is searched whole, as
// if it had come in one. The text of a script is written as it came,
// unsearched. Nothing is written twice or dropped: the output is the input,
// except for the head line put at the top, link values rewritten by the link
// handler and base tags taken out. The page's first base tag is its base for
// every link of the page, as in a browser, also for the links before it:
// those are held back, with what follows them, until the base tag comes or
// the page ends. Nothing here writes a file, logs, yields or touches a
// window.

#include "transfer/LinkSearch.h"
#include "transfer/TagReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace transfer {

// What a link handler writes over tag[from, from + size): the bytes of the
// link's value as written.
struct ValueRewrite {
    qsizetype from = 0;
    qsizetype size = 0;
    QByteArray bytes;
};

// Auswerten2, one page at a time: make one OnlineSearch per page, Add every
// received block of it and write what Add returns; at the end write what
// Finish returns.
class OnlineSearch final {
public:
    struct Options {
        LinkRules rules;
        bool rewrite = true; // write tags as the handlers left them, else as received
        QByteArray headLine; // UTF-8; put with CR LF at the page's FindHeadPlace; empty: none

        // rules: LinkRules::Current(); rewrite: LocalBrowsing 1 or SaveHTML 0;
        // headLine: HeadLine when LocalBrowsing is 1.
        static Options Current();
    };
    // Called for every tag with a link (the text from after the previous
    // piece's ">" up to and including its own ">"), in the page's order;
    // returns the rewrite of its value, or none to leave the tag as it is.
    using LinkHandler =
        std::function<std::optional<ValueRewrite>(QByteArrayView tag, const LinkMatch& match)>;
    // Called for the page's first base tag with an href, with that href.
    // Every base element with an href is taken out of the page, the text
    // around it stays.
    using BaseHandler = std::function<void(const QString& href)>;

    // A tag longer than this is not searched; its bytes are written as they
    // came, up to the next ">" (a quote still open is forgotten). An
    // unfinished tag is held back only up to this length.
    static constexpr qsizetype MaxTag = 65536;
    // The bytes held back for a base tag still to come: past them, the links
    // held are handled with the base known so far, and so is the rest of the
    // page.
    static constexpr qsizetype MaxHeld = qsizetype(1) << 23;

    OnlineSearch(Options options, LinkHandler onLink, BaseHandler onBase);

    // The bytes to write for block: every tag completed in it, searched and
    // rewritten, and script text as it came; an unfinished tag at its end is
    // held back for the next block, and so is the page's start while the head
    // line's place is open.
    QByteArray Add(QByteArrayView block);
    // The end of the page: what was held back, unsearched.
    QByteArray Finish();

private:
    // Appends start, the page's first bytes, to out with the head line in
    // its place, and searches the rest of it.
    void Begin(QByteArrayView start, QByteArray& out);
    // Appends the bytes to write for block to out.
    void Search(QByteArrayView block, QByteArray& out);
    // Appends tag, a piece the reader just completed, searched, and
    // rewritten when the options say so.
    void Tag(QByteArrayView tag, QByteArray& out);
    // Appends tag with the link match found in it, as the link handler
    // rewrites it.
    void Link(QByteArrayView tag, const LinkMatch& match, QByteArray& out);
    // Appends what was held back, its links handled, and holds nothing more.
    void Release(QByteArray& out);
    // Where the bytes to write go: out, or behind what is held back.
    QByteArray& Target(QByteArray& out) { return m_links.empty() ? out : m_held; }

    struct HeldLink {
        qsizetype at = 0; // in m_held
        qsizetype size = 0;
        LinkMatch match;
    };

    Options m_options;
    LinkHandler m_onLink;
    BaseHandler m_onBase;
    TagReader m_reader;    // where the page's bytes stand: text, tag, quote, script
    QByteArray m_carry;    // the unfinished tag
    bool m_begun = false;  // the head line is written (or there is none)
    QByteArray m_start;    // the page's first bytes while the head's place is open
    bool m_holding = true; // links wait for a base tag
    QByteArray m_held;     // the bytes from the first link waiting on
    std::vector<HeldLink> m_links;
};

// The base handler for the shared state: Link and UrlPath take the directory
// that href names, made absolute against the page, and UrlFile the last
// segment of its path (BaseOf).
void SetBase(const QString& href);

} // namespace transfer
