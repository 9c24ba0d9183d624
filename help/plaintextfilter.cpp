#include "plaintextfilter.h"

#include "pagetext.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// Whether the bytes are the stretch's, letter case of ASCII ignored.
bool sameBytes(const char *bytes, const char *stretch, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        if (asciiLower(bytes[i]) != stretch[i])
            return false;
    return true;
}

// What a byte is put together with before it is compared with a byte of a stretch, so that
// both cases of a letter compare equal: the bit that tells them apart, for a letter only.
char caseBit(char c)
{
    return c >= 'a' && c <= 'z' ? 'a' - 'A' : 0;
}

} // namespace

PlainTextFilter::PlainTextFilter(const QString &query)
{
    Stretch stretch;
    for (const QChar c : query) {
        if (standsForItself(c)) {
            stretch += asciiLower(char(c.unicode()));
        } else if (!stretch.isEmpty()) {
            m_stretches.append(stretch);
            stretch.clear();
        }
    }
    if (!stretch.isEmpty())
        m_stretches.append(stretch);
    std::stable_sort(m_stretches.begin(), m_stretches.end(),
                     [](const Stretch &a, const Stretch &b) { return a.size() > b.size(); });
}

bool PlainTextFilter::mayHold(QByteArrayView page) const
{
    return std::all_of(m_stretches.cbegin(), m_stretches.cend(), [&](const Stretch &s) { return holds(page, s); });
}

bool PlainTextFilter::standsForItself(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 && u != u' ' && !PageText::referenceReadsAs(c) && u != u'k' && u != u'K' && u != u's'
        && u != u'S';
}

// Sixteen places at a time, the page's bytes where the stretch's first and last bytes would
// stand are compared with those; only where both match are the bytes between compared.
bool PlainTextFilter::holds(QByteArrayView page, const Stretch &stretch)
{
    const qsizetype length = stretch.size();
    const char *bytes = page.data();
    const char *text = stretch.constData();
    qsizetype at = 0;
#if defined(__SSE2__)
    const qsizetype lastAt = length - 1;
    const __m128i firstBit = _mm_set1_epi8(caseBit(text[0]));
    const __m128i first = _mm_set1_epi8(text[0]);
    const __m128i lastBit = _mm_set1_epi8(caseBit(text[lastAt]));
    const __m128i last = _mm_set1_epi8(text[lastAt]);
    for (; at + lastAt + 16 <= page.size(); at += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + at + lastAt));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(starts, firstBit), first),
                                           _mm_cmpeq_epi8(_mm_or_si128(ends, lastBit), last));
        for (unsigned places = unsigned(_mm_movemask_epi8(both)); places != 0; places &= places - 1) {
            const qsizetype place = at + __builtin_ctz(places);
            if (sameBytes(bytes + place, text, length))
                return true;
        }
    }
#endif
    for (; at + length <= page.size(); ++at)
        if (sameBytes(bytes + at, text, length))
            return true;
    return false;
}
