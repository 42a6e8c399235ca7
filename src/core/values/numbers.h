#pragma once

#include "core/engine/server_numbers.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace tarnex {

// The number at the start of a text, read leniently: blanks, tabs and line
// feeds are skipped wherever they stand; then an optional sign, digits, an
// optional "." with further digits and an optional exponent. Reading stops at
// the first character that cannot continue the number. Never fails: a text
// with no number at its start gives 0.
double leadingNumber(QStringView text);

// The whole text as a number in the given locale (its decimal separator and
// digit grouping; blanks around the number allowed). Empty if the text is not
// a finite number.
std::optional<double> wholeNumber(QStringView text, const QLocale &locale);

// Rounds to a whole number; an exact half goes to the even neighbour.
double roundHalfEven(double value);

// A whole number in the general number format: plain digits with a leading
// minus when negative; from 10^15 on, exponent form such as "1E+15".
QString generalNumber(double wholeValue);

// The per-player rate: bandwidth / (players * 8), rounded half to even.
struct MaxRate {
    enum class Failure { None, BandwidthNotANumber, NoPlayers, OutOfRange };
    Failure failure = Failure::None;
    QString text; // the rate in the general number format when no failure
};

MaxRate computeMaxRate(QStringView bandwidthText, QStringView playersText,
                       const QLocale &locale = QLocale());

} // namespace tarnex
