#include "core/engine/server_numbers.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace tarnex {
namespace {

// A blank to the C library: blank, tab, line feed, vertical tab, form feed,
// carriage return.
bool isCBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Where the number at the start of a text ends, the C way (strtod, in
// decimal): leading blanks, a sign, digits with a point and decimals, an
// exponent with at least one digit. `start` is where its sign or first digit
// stands; `end` == `start` when the text starts with no number.
struct DecimalSpan {
    qsizetype start = 0;
    qsizetype end = 0;
};

DecimalSpan decimalSpan(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isCBlank(text[i]))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype digits = i;
    i = skipDigits(text, i);
    bool anyDigit = i > digits;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype decimals = i + 1;
        const qsizetype afterDecimals = skipDigits(text, decimals);
        if (anyDigit || afterDecimals > decimals) {
            anyDigit = true;
            i = afterDecimals;
        }
    }
    if (!anyDigit)
        return {start, start};
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == u'-' || text[exponent] == u'+'))
            ++exponent;
        if (const qsizetype afterExponent = skipDigits(text, exponent); afterExponent > exponent)
            i = afterExponent;
    }
    return {start, i};
}

// The number of a text that starts, after blanks and a sign, with "0x" and a
// hexadecimal digit, as the C library reads one (digits, a point and
// further digits, a binary exponent after "p"); none for any other text.
std::optional<double> hexadecimalNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isCBlank(text[i]))
        ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        sign = text[i++] == u'-' ? -1 : 1;
    const auto digitAt = [&text](qsizetype at) {
        return at < text.size() ? QStringView(u"0123456789abcdef").indexOf(text[at].toLower()) : -1;
    };
    const bool pointFirst = i + 2 < text.size() && text[i + 2] == u'.' && digitAt(i + 3) >= 0;
    if (!text.mid(i).startsWith(u"0x", Qt::CaseInsensitive) || (digitAt(i + 2) < 0 && !pointFirst))
        return std::nullopt;
    i += 2;
    double number = 0;
    for (; digitAt(i) >= 0; ++i)
        number = number * 16 + double(digitAt(i));
    if (i < text.size() && text[i] == u'.') {
        double place = 1.0 / 16;
        for (++i; digitAt(i) >= 0; ++i, place /= 16)
            number += place * double(digitAt(i));
    }
    if (i < text.size() && (text[i] == u'p' || text[i] == u'P')) {
        qsizetype exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == u'-' || text[exponent] == u'+'))
            ++exponent;
        const qsizetype end = skipDigits(text, exponent);
        if (end > exponent)
            number = std::ldexp(number, qBound(-2000, text.sliced(i + 1, end - i - 1).toInt(), 2000));
    }
    return sign * number;
}

} // namespace

qint64 leadingWholeNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isCBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    constexpr quint64 kLimit = quint64(kMost) + 1;
    quint64 magnitude = 0;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        const quint64 digit = text[i].unicode() - u'0';
        magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
    }
    if (negative)
        return magnitude > quint64(kMost) ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return magnitude > quint64(kMost) ? kMost : qint64(magnitude);
}

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    return i;
}

qint32 serverWholeNumber(QStringView text)
{
    // The number is read into 64 bits and its lower 32 bits kept.
    return qint32(quint32(quint64(leadingWholeNumber(text))));
}

float serverDecimalNumber(QStringView text)
{
    if (const std::optional<double> hexadecimal = hexadecimalNumber(text))
        return float(*hexadecimal);
    const DecimalSpan span = decimalSpan(text);
    // Read as a double and kept as a float, as the server keeps a variable's
    // number.
    return float(QLocale::c().toDouble(text.sliced(span.start, span.end - span.start)));
}

} // namespace tarnex
