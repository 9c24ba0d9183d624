#pragma once

// Number text of the whole program: the default number and integer texts, the two lenient
// readers, the mask formatter and the one saturating conversion to a whole number. None of
// them fails: every input, NaN and the infinities included, gives a defined result. Texts are
// UTF-8; the decimal point written is always ".", whatever the locale.

#include <cstdint>
#include <string>
#include <string_view>

// Default number text: the value rounded to 7 significant digits, in the fewest digits that read
// back to that rounded value (2.8614404972254013 is "2.86144", 0.09999999999999999 is "0.1").
// Plain notation for decimal exponents -5 <= e < 15 of the rounded value, otherwise
// "d.ddde+XX"/"d.ddde-XX". "0" for both zeros, "NaN", "INF", "-INF" for the non-finite values.
std::string Str(double value);

// Default integer text: decimal digits, "-" before a negative value.
std::string Str(std::int32_t value);

// The number at the start of text (after blanks and tabs): the longest prefix of the form
// [+-]digits[.digits][(e|E)[+-]digits]. No such prefix, or a result that is not finite, gives 0.
double Val(std::string_view text);

// Like Val, but the user's locale decimal separator also counts as the decimal point. The
// one-argument form takes the separator of the C library's current locale.
double CDbl(std::string_view text);
double CDbl(std::string_view text, std::string_view localeDecimalSeparator);

// value written through mask: "#" a digit shown only where the number has one, "0" a digit
// always shown, "." the decimal point, a leading "-" a minus sign before a negative value,
// "E+" scientific notation with one digit before the point and a signed exponent of at least
// two digits ("1.23e-05"). A value below 1 gets a "0" before the point. At most 20 places are
// written after the point. A value that is not finite, one of 10^15 or more through a mask
// without "E+", and one whose rounded text would exceed the largest double give the default
// number text, so that every text is short and reads back.
std::string Format(double value, std::string_view mask);

// Whole number of a double: truncated toward zero, NaN gives 0, values beyond the Int32 range
// give the nearest limit.
std::int32_t toInt32(double value);
