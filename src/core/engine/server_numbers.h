#pragma once

#include <QChar>
#include <QStringView>

namespace tarnex {

// How the server reads a number from a value's text: the C library's way,
// digit by digit, with no error for a text that holds none.

// Whether a character is one of the digits 0 to 9: the digits of other
// scripts are no digits to the server nor to the numbers read here.
inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number at the start of a text the C way (strtol): leading blanks and
// tabs, an optional sign, digits up to the first other character; clamped to
// the limits of a 64-bit number.
qint64 leadingWholeNumber(QStringView text);

// Digits from `i` on; returns the place after them.
qsizetype skipDigits(QStringView text, qsizetype i);

// The whole number the server reads from a text, the C way (atoi): leading
// blanks and tabs, an optional sign, then digits up to the first other
// character; no digits give 0. A number beyond 64 bits is clamped to their
// limit, and the lower 32 bits are what the server keeps.
qint32 serverWholeNumber(QStringView text);

// The decimal number the server reads from a text, the C way (atof) as a
// float: leading blanks and tabs, an optional sign, digits with an optional
// point and decimals, an optional exponent, up to the first other character;
// no digits give 0.
float serverDecimalNumber(QStringView text);

} // namespace tarnex
