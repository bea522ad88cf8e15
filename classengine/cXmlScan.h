// Byte scans and short copies of the XML parser and writer over texts whose
// end is known: sixteen bytes at a time with SSE2, one at a time elsewhere
// and near the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvex {

// Blank, tab, line feed or carriage return: what the parser trims from text.
inline bool cXmlScan_IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether the n bytes at a and b are equal; both hold at least n bytes. Names
// are short, so this compares words where a library call would cost more.
inline bool cXmlScan_Equal(const char* a, const char* b, int n) {
    auto word8 = [](const char* p) { uint64_t w; memcpy(&w, p, 8); return w; };
    auto word4 = [](const char* p) { uint32_t w; memcpy(&w, p, 4); return w; };
    for (; n > 8; n -= 8, a += 8, b += 8)
        if (word8(a) != word8(b)) return false;
    // The last 1 to 8 bytes, as two words that may overlap.
    if (n >= 4) return word4(a) == word4(b) && word4(a + n - 4) == word4(b + n - 4);
    for (int i = 0; i < n; i++)
        if (a[i] != b[i]) return false;
    return true;
}

// Copies n bytes; short copies, the writer's usual ones, without a library call.
inline void cXmlScan_Copy(char* to, const char* from, int n) {
    if (n > 16) {
        memcpy(to, from, size_t(n));
    } else if (n >= 8) {
        // Two words that may overlap.
        uint64_t head, tail;
        memcpy(&head, from, 8);
        memcpy(&tail, from + n - 8, 8);
        memcpy(to, &head, 8);
        memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        uint32_t head, tail;
        memcpy(&head, from, 4);
        memcpy(&tail, from + n - 4, 4);
        memcpy(to, &head, 4);
        memcpy(to + n - 4, &tail, 4);
    } else {
        for (int i = 0; i < n; i++) to[i] = from[i];
    }
}

// The first '<' or '>' in [p, end), or null.
inline const char* cXmlScan_FindBracket(const char* p, const char* end) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i bracket =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')));
        int hits = _mm_movemask_epi8(bracket);
        if (hits) return p + __builtin_ctz(unsigned(hits));
    }
#endif
    for (; p < end; p++)
        if (*p == '<' || *p == '>') return p;
    return nullptr;
}

// The first c in [p, end), or null.
inline const char* cXmlScan_Find(const char* p, const char* end, char c) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    for (; end - p >= 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted));
        if (hits) return p + __builtin_ctz(unsigned(hits));
    }
#endif
    for (; p < end; p++)
        if (*p == c) return p;
    return nullptr;
}

// The first '<' in [p, end), or null; *ampersand tells whether an '&' came
// before it (whether the text up to the tag may hold escapes).
inline const char* cXmlScan_FindTag(const char* p, const char* end, bool* ampersand) {
    unsigned seen = 0;
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        unsigned tags = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))));
        unsigned amps = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&'))));
        if (tags) {
            unsigned first = unsigned(__builtin_ctz(tags));
            *ampersand = (seen | (amps & ((1u << first) - 1))) != 0;
            return p + first;
        }
        seen |= amps;
    }
#endif
    for (; p < end; p++) {
        if (*p == '<') {
            *ampersand = seen != 0;
            return p;
        }
        seen |= *p == '&';
    }
    return nullptr;
}

// The first byte in [p, end) that is not blank, or end.
inline const char* cXmlScan_SkipBlanks(const char* p, const char* end) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                                  _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                     _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                                  _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
        int other = ~_mm_movemask_epi8(blank) & 0xFFFF;
        if (other) return p + __builtin_ctz(unsigned(other));
    }
#endif
    while (p < end && cXmlScan_IsBlank(*p)) p++;
    return p;
}

}  // namespace orvex
