/*
 * Reads numbers from text in two ways, rounds them and formats them, and combines these steps in
 * computeMaxRate. The bandwidth must be a whole number in the given locale, while the player count
 * is read leniently from the start of its text. The quotient bandwidth / (players * 8) is rounded
 * half to even and written in the general number format. Failures come back as a MaxRate::Failure,
 * never as an exception.
 */
#include "core/values/numbers.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tarnex {
namespace {

// Only space, tab and line feed are skipped; a carriage return or any other character that cannot
// be part of a number ends the reading.
bool isSkippedBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

} // namespace

double leadingNumber(QStringView text)
{
    // Gather the characters of the number with the blanks taken out, then
    // let the C library read them.
    std::string number;
    enum class Stage { Sign, Integer, Fraction, ExponentSign, ExponentDigits } stage = Stage::Sign;
    bool anyDigit = false;
    // Trailing parts that leave no whole number are cut off: "12e" and "1.5e+" are gathered as
    // they stand, but the kept lengths are 2 and 3, giving 12 and 1.5.
    std::size_t lastCompleteLength = 0; // the longest prefix that is a whole number
    for (const QChar c : text) {
        if (isSkippedBlank(c))
            continue;
        const bool sign = c == u'+' || c == u'-';
        if (stage == Stage::Sign && sign) {
            number += char(c.unicode());
            stage = Stage::Integer;
        } else if ((stage == Stage::Sign || stage == Stage::Integer) && isAsciiDigit(c)) {
            number += char(c.unicode());
            stage = Stage::Integer;
            anyDigit = true;
            lastCompleteLength = number.size();
        } else if ((stage == Stage::Sign || stage == Stage::Integer) && c == u'.') {
            number += '.';
            stage = Stage::Fraction;
        } else if (stage == Stage::Fraction && isAsciiDigit(c)) {
            number += char(c.unicode());
            anyDigit = true;
            lastCompleteLength = number.size();
        } else if ((stage == Stage::Integer || stage == Stage::Fraction) && anyDigit
                   && (c == u'e' || c == u'E')) {
            // An exponent needs a digit before it, so "e5" stops at once and gives 0.
            number += 'e';
            stage = Stage::ExponentSign;
        } else if (stage == Stage::ExponentSign && sign) {
            number += char(c.unicode());
            stage = Stage::ExponentDigits;
        } else if ((stage == Stage::ExponentSign || stage == Stage::ExponentDigits) && isAsciiDigit(c)) {
            number += char(c.unicode());
            stage = Stage::ExponentDigits;
            lastCompleteLength = number.size();
        } else {
            break;
        }
    }
    // A lone sign or point, such as "-" or ".", gathers no digit and gives 0.
    if (!anyDigit)
        return 0.0;
    number.resize(lastCompleteLength);
    return std::strtod(number.c_str(), nullptr);
}

std::optional<double> wholeNumber(QStringView text, const QLocale &locale)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = locale.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double roundHalfEven(double value)
{
    // The caller's rounding mode is saved and put back afterwards; under FE_TONEAREST, nearbyint
    // sends halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    return rounded;
}

QString generalNumber(double wholeValue)
{
    // -0.0 compares equal to 0.0, so a negative zero is also written "0", never "-0".
    if (wholeValue == 0.0)
        return QStringLiteral("0");
    if (std::fabs(wholeValue) < 1e15)
        return QString::number(static_cast<qint64>(wholeValue));
    // Exponent form with up to 15 significant digits and no trailing zeros.
    QString mantissaAndExponent = QString::number(wholeValue, 'e', 14);
    // Fourteen digits after the point give 15 significant digits: 1e15 yields
    // "1.00000000000000e+15", which is trimmed to mantissa "1" and exponent 15, and then written
    // as "1E+15".
    const qsizetype e = mantissaAndExponent.indexOf(u'e');
    QString mantissa = mantissaAndExponent.left(e);
    const int exponent = mantissaAndExponent.mid(e + 1).toInt();
    if (mantissa.contains(u'.')) {
        while (mantissa.endsWith(u'0'))
            mantissa.chop(1);
        if (mantissa.endsWith(u'.'))
            mantissa.chop(1);
    }
    return mantissa + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + QString::number(std::abs(exponent));
}

MaxRate computeMaxRate(QStringView bandwidthText, QStringView playersText, const QLocale &locale)
{
    const std::optional<double> bandwidth = wholeNumber(bandwidthText, locale);
    if (!bandwidth)
        return {MaxRate::Failure::BandwidthNotANumber, {}};
    const double divisor = leadingNumber(playersText) * 8.0;
    if (divisor == 0.0)
        return {MaxRate::Failure::NoPlayers, {}};
    // A player count too large for a double (or whose eightfold is) would
    // quietly give a rate of 0: that is an overflow, not a rate.
    if (!std::isfinite(divisor))
        return {MaxRate::Failure::OutOfRange, {}};
    // With bandwidth 36 and players "3", the divisor is 24 and the rate 1.5, which rounds to 2;
    // bandwidth 12 gives 0.5, which rounds to 0.
    const double rate = *bandwidth / divisor;
    if (!std::isfinite(rate))
        return {MaxRate::Failure::OutOfRange, {}};
    return {MaxRate::Failure::None, generalNumber(roundHalfEven(rate))};
}

} // namespace tarnex
