#include "numbertext.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

constexpr int plainExponentLow = -5;   // plain notation for decimal exponents from here ...
constexpr int plainExponentHigh = 15;  // ... up to, not including, here
constexpr int shownDigits = 7;         // significant digits of the default number text

// Format writes at most this many places after the point (a double has 17 significant digits),
// and a value through a decimal mask only below 10^plainExponentHigh: its text stays short.
constexpr std::size_t maxMaskPlaces = 20;
const double largestPlainValue = std::pow(10.0, plainExponentHigh);

// Room for any text below: a shortest or masked scientific text, or a plain one of at most
// plainExponentHigh digits, a point and maxMaskPlaces places.
constexpr std::size_t charsRoom = 64;

std::string toChars(double value, std::chars_format format, int precision)
{
    char buffer[charsRoom];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// The shortest round-trip digits of a positive finite value and its decimal exponent e, with
// value = d.ddd × 10^e.
struct ShortestDigits {
    std::string digits;
    int exponent;
};

ShortestDigits shortestDigits(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, result.ptr);
    const auto e = text.find('e');
    ShortestDigits out;
    for (char c : text.substr(0, e))
        if (c != '.')
            out.digits += c;
    out.exponent = std::stoi(std::string(text.substr(e + 1)));
    return out;
}

// The double nearest to value rounded to the significant digits that the program shows.
double roundedToShownDigits(double value)
{
    const std::string text = toChars(value, std::chars_format::scientific, shownDigits - 1);
    double rounded = value;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

std::string plainNotation(const ShortestDigits &d)
{
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(-d.exponent - 1, '0') + d.digits;
    if (d.exponent + 1 >= count)
        return d.digits + std::string(d.exponent + 1 - count, '0');
    return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at text[from...].
std::size_t digitRun(std::string_view text, std::size_t from)
{
    std::size_t i = from;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i - from;
}

// Reads the leading number of text; a decimal point is "." or, when not empty, separator.
double readNumber(std::string_view text, std::string_view separator)
{
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return 0;
    std::string number; // the prefix in the form from_chars reads
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    const std::size_t whole = digitRun(text, i);
    number += text.substr(i, whole);
    i += whole;
    std::size_t pointLength = 0;
    if (i < text.size() && text[i] == '.')
        pointLength = 1;
    else if (!separator.empty() && text.substr(i, separator.size()) == separator)
        pointLength = separator.size();
    std::size_t fraction = 0;
    if (pointLength > 0) {
        fraction = digitRun(text, i + pointLength);
        if (whole + fraction > 0) {
            number += '.';
            number += text.substr(i + pointLength, fraction);
            i += pointLength + fraction;
        }
    }
    if (whole + fraction == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        const std::size_t digits = digitRun(text, j);
        if (digits > 0)
            number += exponent + std::string(text.substr(j, digits));
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

// Drops the trailing fraction digits of number (no exponent) that fall on "#" positions of
// fractionMask and are zero, and the point when no fraction digit is left.
std::string dropOptionalZeros(std::string number, std::string_view fractionMask)
{
    const std::size_t point = number.find('.');
    if (point == std::string::npos)
        return number;
    std::size_t end = number.size();
    for (std::size_t place = fractionMask.size(); place > 0; --place) {
        if (fractionMask[place - 1] != '#' || number[point + place] != '0')
            break;
        end = point + place;
    }
    number.resize(end);
    if (number.back() == '.')
        number.pop_back();
    return number;
}

// magnitude with as many places after the point as fractionMask has positions; a value
// below 1 keeps its "0" before the point.
std::string fixedThroughMask(double magnitude, std::string_view fractionMask)
{
    const int places = static_cast<int>(fractionMask.size());
    return dropOptionalZeros(toChars(magnitude, std::chars_format::fixed, places), fractionMask);
}

// magnitude as d.ddd with as many places as fractionMask has positions, then "e", the sign and
// at least two exponent digits.
std::string scientificThroughMask(double magnitude, std::string_view fractionMask)
{
    const int places = static_cast<int>(fractionMask.size());
    const std::string text = toChars(magnitude, std::chars_format::scientific, places);
    const std::size_t e = text.find('e');
    return dropOptionalZeros(text.substr(0, e), fractionMask) + text.substr(e);
}

} // namespace

std::string Str(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0";
    const std::string sign = value < 0 ? "-" : "";
    const double rounded = roundedToShownDigits(std::fabs(value));
    const ShortestDigits d = shortestDigits(rounded);
    if (d.exponent >= plainExponentLow && d.exponent < plainExponentHigh)
        return sign + plainNotation(d);
    return sign + toChars(rounded, std::chars_format::scientific, static_cast<int>(d.digits.size()) - 1);
}

std::string Str(std::int32_t value)
{
    return std::to_string(value);
}

double Val(std::string_view text)
{
    return readNumber(text, {});
}

double CDbl(std::string_view text)
{
    return CDbl(text, std::localeconv()->decimal_point);
}

double CDbl(std::string_view text, std::string_view localeDecimalSeparator)
{
    return readNumber(text, localeDecimalSeparator);
}

std::string Format(double value, std::string_view mask)
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value))
        return Str(value);
    const bool signed_ = !mask.empty() && mask.front() == '-';
    if (signed_)
        mask.remove_prefix(1);
    const std::size_t e = mask.find("E+");
    const bool scientific = e != std::string_view::npos;
    if (!scientific && magnitude >= largestPlainValue)
        return Str(value);
    const std::string_view numberMask = scientific ? mask.substr(0, e) : mask;
    const std::size_t point = numberMask.find('.');
    const std::string_view fractionMask = point == std::string_view::npos
        ? std::string_view{}
        : numberMask.substr(point + 1, maxMaskPlaces);
    const std::string digits = scientific ? scientificThroughMask(magnitude, fractionMask)
                                          : fixedThroughMask(magnitude, fractionMask);
    // Rounding the largest doubles can carry past the largest one: such a text would read
    // back as no number.
    double readBack = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), readBack).ec != std::errc()
        || !std::isfinite(readBack))
        return Str(value);
    const bool negative = signed_ && value < 0 && digits.find_first_not_of("0.") < digits.find('e');
    return negative ? "-" + digits : digits;
}

std::int32_t toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}
