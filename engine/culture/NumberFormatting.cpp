/*
 * Turns numbers into text and text back into numbers by a culture's rules. Formatting reads a
 * short format code, then either builds the general form by hand or hands the value to an ICU
 * formatter kept in the culture's own cache. Values that ICU cannot format, and doubles that are
 * not finite, take the hand-built path or plain digits instead of failing. Parsing runs the other
 * way: the text is first rewritten into plain C form, and std::from_chars then reads that and
 * decides on range. Parse failures come back as an empty optional.
 */
#include "engine/culture/Culture.h"

#include "engine/culture/CultureData.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

namespace engine
{

// One formatter per (culture, format kind, digits), built on first use; ICU formatters are costly
// to set up and cheap to reuse.
struct NumberFormatCache
{
    // The key is the kind letter with the resolved digit count. The culture is not part of it,
    // because each CultureData owns its own cache.
    std::map<std::pair<char, int>, icu::number::LocalizedNumberFormatter> formatters;
};

// The constructor and destructor are defined here, where NumberFormatCache is a complete type, as
// creating and destroying it requires.
CultureData::CultureData() : numbers(std::make_unique<NumberFormatCache>()) {}
CultureData::~CultureData() = default;

namespace
{

struct FormatCode
{
    char kind = 'G'; // N, F, D or G
    int digits = -1; // -1: the kind's default
};

FormatCode ReadFormatCode(std::string_view format)
{
    FormatCode code;
    if (format.empty())
        return code;
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case, so "n2" and "N2" mean
    // the same.
    const char letter = static_cast<char>(format[0] & ~0x20); // upper case
    if (letter != 'N' && letter != 'F' && letter != 'D' && letter != 'G')
        return code;
    int digits = -1;
    if (format.size() > 1)
    {
        int parsed = 0;
        const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), parsed);
        // The number must use up the rest of the format and lie in 0..99. "N2x" and "N100"
        // therefore yield the untouched default, G, and not N with its usual digits; code is
        // filled in only after this check.
        if (error != std::errc() || end != format.data() + format.size() || parsed < 0 || parsed > 99)
            return code;
        digits = parsed;
    }
    code.kind = letter;
    code.digits = digits;
    return code;
}

const icu::number::LocalizedNumberFormatter& Formatter(CultureData& data, char kind, int digits)
{
    auto& formatters = data.numbers->formatters;
    const auto key = std::make_pair(kind, digits);
    // Callers pass digits with the default already resolved, so "N" and "N2" share one entry.
    auto found = formatters.find(key);
    if (found != formatters.end())
        return found->second;
    namespace number = icu::number;
    // Aligned grouping: groups whenever the number is long enough, also where the locale would
    // leave four-digit numbers ungrouped by default. Half away from zero, not ICU's half-even.
    // The formatter is kept, so its data is built at its first call (ICU otherwise builds
    // everything afresh for each of the first few calls and only then keeps it).
    number::UnlocalizedNumberFormatter settings = number::NumberFormatter::with()
                                                      .roundingMode(UNUM_ROUND_HALFUP)
                                                      .threshold(1);
    switch (kind)
    {
    case 'N':
        // With two digits, 1234.5 becomes "1,234.50" in an English culture; 'F' differs only in
        // leaving out the groups, giving "1234.50".
        settings = settings.grouping(UNUM_GROUPING_ON_ALIGNED).precision(number::Precision::fixedFraction(digits));
        break;
    case 'F':
        settings = settings.grouping(UNUM_GROUPING_OFF).precision(number::Precision::fixedFraction(digits));
        break;
    default: // 'D'
        // Here digits is a minimum width and not a number of decimals: 42 with five digits gives
        // "00042", and a longer number is not cut. A fractional value is rounded first, so 2.5
        // with three digits gives "003".
        settings = settings.grouping(UNUM_GROUPING_OFF)
                       .precision(number::Precision::integer())
                       .integerWidth(number::IntegerWidth::zeroFillTo(digits));
        break;
    }
    const icu::Locale locale(data.localeId.c_str());
    // std::map does not move its entries on insertion, so references handed out earlier stay valid
    // as the cache grows.
    return formatters.emplace(key, settings.locale(locale)).first->second;
}

std::string ToUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The shortest text that reads back as value, in fixed notation for exponents -4..14 and as
// d.dddE+xx otherwise; no groups.
std::string General(const CultureData& data, double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : data.Minus() + "Infinity";
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that still identify the value. The
    // sign is left off here and put back at the end in the culture's form.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    // What remains is the bare digit string, with the point understood after its first digit:
    // 1234.5 gives "1.2345e+03", hence digits "12345" and exponent 3.
    std::erase(digits, '.');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string out;
    if (exponent >= -4 && exponent < 15)
    {
        // Three cases place the point. 0.00012 has digits "12" and exponent -4, so three zeros go
        // between the separator and the digits. 1500 has digits "15" and exponent 3, so two zeros
        // are appended and no separator is written. 1234.5 is split after exponent + 1 = 4 digits.
        if (exponent < 0)
            out = "0" + data.Decimal() + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        else if (static_cast<std::size_t>(exponent) + 1 >= digits.size())
            out = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
        else
            out = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + data.Decimal() +
                  digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    else
    {
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += data.Decimal() + digits.substr(1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exponentText;
    }
    // Negative zero has its sign bit set but is written as plain "0".
    if (std::signbit(value) && value != 0.0)
        out = data.Minus() + out;
    return out;
}

} // namespace

std::string Culture::FormatNumber(double value, std::string_view format) const
{
    const FormatCode code = ReadFormatCode(format);
    if (code.kind == 'G' || !std::isfinite(value))
        return General(*_data, value);
    // N and F default to two decimals, D to a width of one.
    const int digits = code.digits >= 0 ? code.digits : code.kind == 'D' ? 1 : 2;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = Formatter(*_data, code.kind, digits).formatDouble(value, status).toString(status);
    if (U_FAILURE(status))
        return General(*_data, value);
    return ToUtf8(text);
}

std::string Culture::FormatInteger(std::int64_t value, std::string_view format) const
{
    const FormatCode code = ReadFormatCode(format);
    // The magnitude is taken in unsigned arithmetic because negating the smallest int64 would
    // overflow; this way it comes out as 9223372036854775808.
    if (code.kind == 'G')
        return (value < 0 ? _data->Minus() : std::string()) +
               std::to_string(value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value));
    const int digits = code.digits >= 0 ? code.digits : code.kind == 'D' ? 1 : 2;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = Formatter(*_data, code.kind, digits).formatInt(value, status).toString(status);
    if (U_FAILURE(status))
        return std::to_string(value);
    return ToUtf8(text);
}

namespace
{

// Trims white space (ASCII and the no-break spaces) at both ends.
std::string_view Trim(std::string_view text)
{
    auto spaceAtStart = [](std::string_view t) -> std::size_t {
        if (t.empty())
            return 0;
        if (t[0] == ' ' || t[0] == '\t' || t[0] == '\n' || t[0] == '\r')
            return 1;
        // The match length is returned in bytes, so a multi-byte space is removed whole and no
        // partial UTF-8 sequence stays behind.
        for (std::string_view wide : {std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF")})
            if (t.substr(0, wide.size()) == wide)
                return wide.size();
        return 0;
    };
    auto spaceAtEnd = [](std::string_view t) -> std::size_t {
        if (t.empty())
            return 0;
        const char c = t.back();
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            return 1;
        // The size test has to come first: without it the unsigned subtraction would wrap and
        // substr would throw.
        for (std::string_view wide : {std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF")})
            if (t.size() >= wide.size() && t.substr(t.size() - wide.size()) == wide)
                return wide.size();
        return 0;
    };
    while (const std::size_t n = spaceAtStart(text))
        text.remove_prefix(n);
    while (const std::size_t n = spaceAtEnd(text))
        text.remove_suffix(n);
    return text;
}

// Rewrites text into plain C form ("-1234.5e3"): drops group separators, maps the culture's signs
// and decimal separator. Returns false for anything else.
bool Normalise(const CultureData& data, std::string_view text, bool allowFraction, std::string& out)
{
    // Output is appended to out, so callers pass an empty string. After a false return it may hold
    // a partial result.
    text = Trim(text);
    const std::string& minus = data.Minus();
    const std::string& plus = data.Plus();
    const std::string& group = data.GroupSeparator();
    const std::string& decimal = data.Decimal();
    bool sawDigit = false;
    bool sawDecimal = false;
    bool sawExponent = false;
    std::size_t pos = 0;
    auto take = [&](std::string_view token) {
        // An empty token never matches. If it did, a culture with an empty group separator would
        // keep the loop below going round without moving pos.
        if (!token.empty() && text.substr(pos, token.size()) == token)
        {
            pos += token.size();
            return true;
        }
        return false;
    };
    // The culture's own sign is tried before the ASCII one. A leading plus is consumed but not
    // written, since from_chars does not accept it.
    if (take(minus) || take("-"))
        out += '-';
    else
        (void)(take(plus) || take("+"));
    // A culture whose group separator is a no-break space is often typed with a plain one.
    const bool spaceGroups = group == "\xE2\x80\xAF" || group == "\xC2\xA0";
    while (pos < text.size())
    {
        // Group separators count only after a digit and before the decimal separator or exponent.
        // Group sizes are not checked, so "1,2,34" with ',' as separator reads as 1234.
        const char c = text[pos];
        if (c >= '0' && c <= '9')
        {
            out += c;
            sawDigit = true;
            ++pos;
        }
        else if (!sawDecimal && !sawExponent && sawDigit && (take(group) || (spaceGroups && take(" "))))
        {
        }
        else if (allowFraction && !sawDecimal && !sawExponent && take(decimal))
        {
            out += '.';
            sawDecimal = true;
        }
        else if (allowFraction && sawDigit && !sawExponent && (c == 'e' || c == 'E'))
        {
            // An exponent needs a digit before it and may occur once. After it, only an optional
            // sign and digits get through.
            out += 'e';
            sawExponent = true;
            ++pos;
            if (take("-") || take(minus))
                out += '-';
            else
                (void)(take("+") || take(plus));
        }
        else
            return false;
    }
    // A lone sign or separator is refused, and a true result means that out is not empty.
    return sawDigit;
}

} // namespace

std::optional<std::int64_t> Culture::TryParseInteger(std::string_view text) const
{
    std::string plain;
    // With fractions disallowed, neither a decimal separator nor an exponent is accepted, so "1e3"
    // yields nothing.
    if (!Normalise(*_data, text, false, plain))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A value outside the int64 range is reported as an error by from_chars and gives an empty
    // result, not a clamped one.
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

std::optional<double> Culture::TryParseNumber(std::string_view text) const
{
    std::string plain;
    // Calling back() is valid because a successful Normalise leaves at least one digit. The two
    // endings catch an exponent without digits, such as "1e" or "1e-".
    if (!Normalise(*_data, text, true, plain) || plain.back() == 'e' || plain.back() == '-')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Numbers beyond the range of double, such as "1e999", are refused here and do not become
    // infinity.
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace engine
