/*
 * Turns text back into a DateTime in two ways that share the Fields record and end in Build.
 * Culture::TryParseDateTime is lenient: Tokenize cuts the text into numbers, words, separators and
 * spaces, the time section is found and read first, and the tokens before it become day, month and
 * year by their names, digit counts and the culture's field order. Culture::TryParseExact is
 * strict: it walks a format and the text side by side and wants the whole text used up. Text that
 * does not fit gives an empty result.
 */
#include "engine/culture/Culture.h"

#include "engine/culture/CultureData.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine
{

namespace
{

// Each entry is more than one byte long, which is why SpaceAt returns a length and not a yes or
// no.
constexpr std::string_view WideSpaces[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};

// Length of the white space starting at pos (0 when none): ASCII blanks and the no-break spaces
// that locale data puts into dates and times.
std::size_t SpaceAt(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        return 1;
    for (std::string_view wide : WideSpaces)
    {
        // substr stops at the end of the text, so a sequence cut short there compares unequal and
        // nothing is read past the end.
        if (text.substr(pos, wide.size()) == wide)
            return wide.size();
    }
    return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Counting every byte from 0x80 up as part of a word keeps UTF-8 letters such as "é" whole without
// decoding them. The wide spaces pass this test as well, so SpaceAt has to be asked too.
bool IsWordByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

// Expects 0 to 99 and splits at 50: 49 becomes 2049 and 50 becomes 1950.
int TwoDigitYear(int value) { return value < 50 ? 2000 + value : 1900 + value; }

int CurrentYear() { return Clock::Current().Now().Year(); }

// A piece of the input. The digit count includes leading zeros, because it decides how a year is
// read: "25" becomes 2025, but "0025" has four digits and stays year 25.
struct Token
{
    enum class Type
    {
        Number,
        Word,
        Separator,
        Space
    };
    Type type;
    std::string text; // folded for words
    long long value = 0;
    int digits = 0;
};

bool Tokenize(std::string_view text, std::vector<Token>& tokens)
{
    std::size_t pos = 0;
    while (pos < text.size())
    {
        if (const std::size_t space = SpaceAt(text, pos); space != 0)
        {
            // A run of spaces becomes one token, so the readers never have to skip more than one
            // at a time.
            if (tokens.empty() || tokens.back().type != Token::Type::Space)
                tokens.push_back({Token::Type::Space, " "});
            pos += space;
            continue;
        }
        const char c = text[pos];
        if (IsDigit(c))
        {
            Token token{Token::Type::Number, {}};
            while (pos < text.size() && IsDigit(text[pos]))
            {
                // More digits than any field takes: keep counting but stop growing the value.
                if (token.digits < 12)
                    token.value = token.value * 10 + (text[pos] - '0');
                ++token.digits;
                ++pos;
            }
            tokens.push_back(std::move(token));
            continue;
        }
        if (IsWordByte(c))
        {
            const std::size_t start = pos;
            // The space test is repeated at each byte; otherwise a wide space right after a word
            // would be swallowed by it.
            while (pos < text.size() && IsWordByte(text[pos]) && SpaceAt(text, pos) == 0)
                ++pos;
            tokens.push_back({Token::Type::Word, FoldCase(text.substr(start, pos - start))});
            continue;
        }
        // Whatever is left becomes a separator of one byte. Which ones are allowed is for the
        // readers to decide.
        tokens.push_back({Token::Type::Separator, std::string(1, c)});
        ++pos;
    }
    return true;
}

// 1..12 when word names a month in this culture or in English, else 0.
int MonthFromWord(const CultureData& data, const CultureData& english, const std::string& word)
{
    // The culture comes first, so its meaning of a word wins over the English one.
    for (const CultureData* source : {&data, &english})
    {
        const std::array<std::string, 48>& names = source->FoldedMonths();
        for (std::size_t k = 0; k < names.size(); ++k)
        {
            // The 48 names are four lists of twelve, so k % 12 is the month counted from 0: index
            // 14 is the third name of the second list and gives 3.
            if (!names[k].empty() && names[k] == word)
                return static_cast<int>(k % 12) + 1;
        }
    }
    return 0;
}

// Recognises a weekday only so that it can be passed over; nothing compares it with the date.
bool IsDayWord(const CultureData& data, const CultureData& english, const std::string& word)
{
    for (const CultureData* source : {&data, &english})
    {
        for (const std::string& name : source->FoldedDays())
        {
            if (!name.empty() && name == word)
                return true;
        }
    }
    return false;
}

// +1 for PM, -1 for AM, 0 for neither.
int Designator(const CultureData& data, const std::string& word)
{
    // Plain "am" and "pm" work in every culture beside its own words. The word must be case-folded
    // already, as Tokenize leaves it.
    if (word == "am" || (!data.FoldedAm().empty() && word == data.FoldedAm()))
        return -1;
    if (word == "pm" || (!data.FoldedPm().empty() && word == data.FoldedPm()))
        return 1;
    return 0;
}

// Turns the hour as written into 0 to 23. With a designator, 12 AM is 0, 12 PM is 12 and 3 PM is
// 15, while 0 and 13 are refused.
std::optional<int> ApplyDesignator(int hour, int designator)
{
    if (designator == 0)
        return hour <= 23 ? std::optional<int>(hour) : std::nullopt;
    if (hour < 1 || hour > 12)
        return std::nullopt;
    if (designator < 0)
        return hour == 12 ? 0 : hour;
    return hour == 12 ? 12 : hour + 12;
}

// What the parsers collect before the date is built. The hour stays as written next to its
// designator (-1, 0 or +1), since either may come first in a format. The offset counts only when
// utc is set.
struct Fields
{
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    long long fractionTicks = 0;
    int designator = 0;
    bool hasTime = false;
    bool utc = false;
    long long offsetMinutes = 0;
};

std::optional<DateTime> Build(const Fields& f)
{
    const auto hour = ApplyDesignator(f.hour, f.designator);
    if (!hour)
        return std::nullopt;
    auto value = DateTime::TryCreate(f.year, f.month, f.day, *hour, f.minute, f.second, 0);
    if (!value)
        return std::nullopt;
    // The fraction is already in ticks, so it is added to the finished whole second.
    DateTime result = value->AddTicks(f.fractionTicks);
    // The offset says how far the written time is ahead of UTC, so it is subtracted: 14:00+02:00
    // becomes 12:00 UTC.
    if (f.utc)
        result = result.AddTicks(-f.offsetMinutes * TimeSpan::TicksPerMinute).WithKind(DateTime::Kind::Utc);
    return result;
}

// Scales the digits after the point to ticks: "5" is one digit and grows to 5000000, while
// "123456789" is cut, not rounded, to 1234567.
long long FractionTicks(long long value, int digits)
{
    // Only the first seven digits count (a tick is 100 ns); the value holds at most 12 digits.
    int kept = std::min(digits, 12);
    while (kept > 7)
    {
        value /= 10;
        --kept;
    }
    while (kept < 7)
    {
        value *= 10;
        ++kept;
    }
    return value;
}

// Reads "H:mm[:ss[.f]] [designator] [Z|+hh[:mm]]" from tokens[at..].
bool ParseTimeSection(const CultureData& data, const std::vector<Token>& tokens, std::size_t at, Fields& f)
{
    using Type = Token::Type;
    // These tests are false beyond the last token, so the code below can look ahead without
    // checking the size each time.
    auto isSeparator = [&](std::size_t k, char c) {
        return k < tokens.size() && tokens[k].type == Type::Separator && tokens[k].text[0] == c;
    };
    auto isNumber = [&](std::size_t k, int maxDigits) {
        return k < tokens.size() && tokens[k].type == Type::Number && tokens[k].digits <= maxDigits;
    };
    // A separator token holds one byte, so only the first byte of the culture's separator is
    // compared. A ':' is accepted in every culture.
    const char timeSeparator = data.TimeSeparator().empty() ? ':' : data.TimeSeparator()[0];
    auto isTimeSeparator = [&](std::size_t k) { return isSeparator(k, ':') || isSeparator(k, timeSeparator); };
    if (!isNumber(at, 2) || !isTimeSeparator(at + 1) || !isNumber(at + 2, 2))
        return false;
    f.hasTime = true;
    f.hour = static_cast<int>(tokens[at].value);
    f.minute = static_cast<int>(tokens[at + 2].value);
    std::size_t k = at + 3;
    // Seconds are optional. A fraction is looked for only after them, with a point or a comma.
    if (isTimeSeparator(k) && isNumber(k + 1, 2))
    {
        f.second = static_cast<int>(tokens[k + 1].value);
        k += 2;
        if ((isSeparator(k, '.') || isSeparator(k, ',')) && k + 1 < tokens.size() && tokens[k + 1].type == Type::Number)
        {
            f.fractionTicks = FractionTicks(tokens[k + 1].value, tokens[k + 1].digits);
            k += 2;
        }
    }
    auto skipSpace = [&] {
        if (k < tokens.size() && tokens[k].type == Type::Space)
            ++k;
    };
    skipSpace();
    // The designator has to stand before the zone; after it, the word would be left over and fail
    // the final test.
    if (k < tokens.size() && tokens[k].type == Type::Word && Designator(data, tokens[k].text) != 0)
    {
        f.designator = Designator(data, tokens[k].text);
        ++k;
        skipSpace();
    }
    if (k < tokens.size() && tokens[k].type == Type::Word && (tokens[k].text == "z" || tokens[k].text == "utc" ||
                                                              tokens[k].text == "gmt"))
    {
        f.utc = true;
        ++k;
    }
    else if (isSeparator(k, '+') || isSeparator(k, '-'))
    {
        const long long sign = tokens[k].text[0] == '-' ? -1 : 1;
        ++k;
        if (!isNumber(k, 4))
            return false;
        // One number may hold hours and minutes together: "+0530" is 530 with four digits and
        // splits into 5 and 30, while "+05" has two digits and is hours only.
        long long hours = tokens[k].value;
        long long minutes = 0;
        if (tokens[k].digits > 2)
        {
            minutes = hours % 100;
            hours /= 100;
        }
        ++k;
        if (isSeparator(k, ':') && isNumber(k + 1, 2))
        {
            minutes = tokens[k + 1].value;
            k += 2;
        }
        if (hours > 14 || minutes > 59)
            return false;
        f.utc = true;
        // The sign covers both parts: "-03:30" gives -(3 * 60 + 30) = -210.
        f.offsetMinutes = sign * (hours * 60 + minutes);
    }
    skipSpace();
    // A token left over fails the whole text, so nothing but one space may follow the time.
    return k == tokens.size();
}

// Four separators are accepted whatever the culture, besides the bytes of its own. The text must
// not be empty, which holds for separator tokens.
bool IsDateSeparator(const CultureData& data, const std::string& text)
{
    const char c = text[0];
    return c == '/' || c == '-' || c == '.' || c == ',' || data.DateSeparator().find(c) != std::string::npos;
}

// Hands three numbers to the fields that order names, so both need three entries. On failure f may
// be half filled; callers therefore pass a copy they can drop.
bool AssignNumeric(const std::string& order, const std::vector<const Token*>& numbers, Fields& f)
{
    for (std::size_t k = 0; k < 3; ++k)
    {
        const Token& token = *numbers[k];
        const int value = static_cast<int>(token.value);
        switch (order[k])
        {
        case 'y':
            if (token.digits > 4)
                return false;
            // Only one or two digits are expanded to a century; three or four are the year itself.
            f.year = token.digits <= 2 ? TwoDigitYear(value) : value;
            break;
        case 'M':
            if (token.digits > 2)
                return false;
            f.month = value;
            break;
        default:
            if (token.digits > 2)
                return false;
            f.day = value;
            break;
        }
    }
    // Checked here, ahead of Build, so that a day that does not fit lets the caller go on to
    // another order.
    return f.day >= 1 && f.day <= DateTime::DaysInMonth(f.year, f.month);
}

} // namespace

std::optional<DateTime> Culture::TryParseDateTime(std::string_view text) const
{
    const CultureData& data = *_data;
    const CultureData& english = *Invariant()._data;
    std::vector<Token> tokens;
    Tokenize(text, tokens);
    while (!tokens.empty() && tokens.back().type == Token::Type::Space)
        tokens.pop_back();
    const std::size_t first = !tokens.empty() && tokens.front().type == Token::Type::Space ? 1 : 0;

    // The time section starts at the first number followed by a time separator.
    const char timeSeparator = data.TimeSeparator().empty() ? ':' : data.TimeSeparator()[0];
    // The size of the list stands for "no time found", and the tests below rely on that.
    std::size_t timeStart = tokens.size();
    // Written as k + 1 < size because size - 1 would wrap around for an empty list.
    for (std::size_t k = first; k + 1 < tokens.size(); ++k)
    {
        const Token& next = tokens[k + 1];
        if (tokens[k].type == Token::Type::Number && next.type == Token::Type::Separator &&
            (next.text[0] == ':' || next.text[0] == timeSeparator))
        {
            // A '.'-separated time only counts when the date is already complete ("21.03.2025 16.00").
            if (next.text[0] != ':')
            {
                int numbersBefore = 0;
                // In that example 21 and 03 have 0 and 1 numbers before them and are passed over;
                // 16 has 3 and starts the time.
                for (std::size_t j = first; j < k; ++j)
                    numbersBefore += tokens[j].type == Token::Type::Number ? 1 : 0;
                if (numbersBefore < 3)
                    continue;
            }
            timeStart = k;
            break;
        }
    }

    Fields f;
    // The time section is read to the end of the text, so a date can only stand before it.
    if (timeStart < tokens.size() && !ParseTimeSection(data, tokens, timeStart, f))
        return std::nullopt;

    // These point into tokens, which must not change from here on.
    std::vector<const Token*> numbers;
    int month = 0;
    for (std::size_t k = first; k < timeStart; ++k)
    {
        const Token& token = tokens[k];
        switch (token.type)
        {
        case Token::Type::Number:
            numbers.push_back(&token);
            break;
        case Token::Type::Space:
            break;
        case Token::Type::Separator:
            if (!IsDateSeparator(data, token.text))
                return std::nullopt;
            break;
        case Token::Type::Word:
        {
            // Only the first month name sets the month. A later one is refused unless it is also a
            // weekday or a literal word, which allows for a word that serves as both.
            if (const int named = MonthFromWord(data, english, token.text); named != 0 && month == 0)
                month = named;
            else if (token.text == "t" && k + 1 == timeStart)
                break; // ISO 8601 date-time separator
            else if (!IsDayWord(data, english, token.text) &&
                     std::find(data.LiteralWords().begin(), data.LiteralWords().end(), token.text) == data.LiteralWords().end())
                return std::nullopt;
            break;
        }
        }
    }

    // With the month named, the numbers can only be the day and the year, so more than two are
    // refused.
    if (month != 0)
    {
        f.month = month;
        if (numbers.size() == 1)
        {
            // A lone number is the day: "21 March" falls in the current year, and "March 2025" is
            // refused instead of being given a day.
            if (numbers[0]->digits > 2)
                return std::nullopt;
            f.day = static_cast<int>(numbers[0]->value);
            f.year = CurrentYear();
        }
        else if (numbers.size() == 2)
        {
            // The year is the one that cannot be a day; otherwise day first.
            const bool firstIsYear = numbers[0]->digits > 2 || numbers[0]->value > 31;
            // "2025 March 21" and "45 March 3" start with the year, the second because 45 is above
            // 31; "21 March 25" is 21 March 2025.
            const Token& yearToken = firstIsYear ? *numbers[0] : *numbers[1];
            const Token& dayToken = firstIsYear ? *numbers[1] : *numbers[0];
            if (dayToken.digits > 2 || yearToken.digits > 4)
                return std::nullopt;
            f.day = static_cast<int>(dayToken.value);
            f.year = yearToken.digits <= 2 ? TwoDigitYear(static_cast<int>(yearToken.value))
                                           : static_cast<int>(yearToken.value);
        }
        else
            return std::nullopt;
        return Build(f);
    }

    // A time on its own, or with just a weekday name, means today.
    if (numbers.empty())
    {
        if (!f.hasTime)
            return std::nullopt;
        // The clock is read once so that the three fields belong to the same day even around
        // midnight.
        const DateTime today = Clock::Current().Now();
        f.year = today.Year();
        f.month = today.Month();
        f.day = today.Day();
        return Build(f);
    }
    if (numbers.size() == 2)
    {
        std::string order = data.DateOrder();
        // Keeps the culture's order of day and month and moves the year to the end, where the
        // added token stands: "yMd" becomes "Mdy".
        std::erase(order, 'y');
        std::vector<const Token*> withYear = numbers;
        // Marked as four digits so that AssignNumeric takes the year as it is.
        Token year{Token::Type::Number, {}, CurrentYear(), 4};
        withYear.push_back(&year);
        Fields attempt = f;
        if (!AssignNumeric(order + "y", withYear, attempt))
            return std::nullopt;
        return Build(attempt);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    // A year written first ("2025/03/21", ISO) wins over the culture's order.
    const std::vector<std::string> orders = numbers[0]->digits > 2 ? std::vector<std::string>{"yMd"}
                                                                    : std::vector<std::string>{data.DateOrder(), "Mdy"};
    // The first order that fits wins: where the culture has "dMy", "03/04/2025" is 3 April and
    // "Mdy" is not tried. Each attempt starts from a fresh copy of the fields.
    for (const std::string& order : orders)
    {
        Fields attempt = f;
        if (AssignNumeric(order, numbers, attempt))
            return Build(attempt);
    }
    return std::nullopt;
}

namespace
{

// Matches the longest of names at text[pos] ignoring case; returns its index or -1.
int MatchName(std::string_view text, std::size_t& pos, const std::string* names, std::size_t count)
{
    int best = -1;
    std::size_t bestLength = 0;
    for (std::size_t k = 0; k < count; ++k)
    {
        const std::string& name = names[k];
        // Only a longer name can replace the match so far; otherwise a name that begins with
        // another one would be cut short.
        if (name.empty() || name.size() <= bestLength || pos + name.size() > text.size())
            continue;
        if (FoldCase(text.substr(pos, name.size())) == FoldCase(name))
        {
            best = static_cast<int>(k);
            bestLength = name.size();
        }
    }
    // Without a match bestLength is 0 and pos stays, so the caller can try another list at the
    // same place.
    pos += bestLength;
    return best;
}

// Takes as many digits as it can up to maxDigits. With limits 1 and 2, "3/" gives 3 and "215"
// gives 21 and leaves the 5. The digits read stay consumed even when there are too few.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits, long long& value)
{
    std::size_t count = 0;
    value = 0;
    while (count < maxDigits && pos < text.size() && IsDigit(text[pos]))
    {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    return count >= minDigits;
}

} // namespace

std::optional<DateTime> Culture::TryParseExact(std::string_view text, std::string_view format) const
{
    const CultureData& data = *_data;
    // Holds the text that format views after the switch, so it has to live as long as the loop
    // below.
    std::string expanded;
    if (format.size() == 1)
    {
        switch (format[0])
        {
        case 'd': expanded = data.ShortDate(); break;
        case 'D': expanded = data.LongDate(); break;
        case 't': expanded = data.ShortTime(); break;
        case 'T': expanded = data.LongTime(); break;
        case 'g': expanded = data.ShortDate() + " " + data.ShortTime(); break;
        case 'G': expanded = data.ShortDate() + " " + data.LongTime(); break;
        case 's': expanded = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
        case 'u': expanded = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"; break;
        default: expanded = std::string(format); break;
        }
        format = expanded;
    }

    Fields f;
    // Fields that the format does not mention keep these values, so a format with only a time
    // gives 1 January of year 1.
    f.year = 1;
    f.month = 1;
    f.day = 1;
    bool twelveHour = false;
    std::size_t pos = 0;
    std::size_t i = 0;
    auto literal = [&](std::string_view expected) {
        // Literals must match byte for byte, case included, and pos moves only when they do.
        if (text.substr(pos, expected.size()) != expected)
            return false;
        pos += expected.size();
        return true;
    };
    while (i < format.size())
    {
        const char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        long long value = 0;
        bool ok = true;
        switch (c)
        {
        case 'd':
            // A single d takes one or two digits and dd exactly two. A weekday name has to match
            // but sets no field.
            if (run <= 2)
            {
                ok = ReadDigits(text, pos, run, 2, value);
                f.day = static_cast<int>(value);
            }
            else
                ok = MatchName(text, pos, run == 3 ? data.AbbreviatedDays().data() : data.Days().data(), 7) >= 0;
            break;
        case 'M':
            if (run <= 2)
            {
                ok = ReadDigits(text, pos, run, 2, value);
                f.month = static_cast<int>(value);
            }
            else
            {
                // Stand-alone names come first, then the forms used next to a day number; a miss
                // leaves pos in place for the second try.
                int named = MatchName(text, pos, run == 3 ? data.AbbreviatedMonths().data() : data.Months().data(), 12);
                if (named < 0)
                    named = MatchName(text, pos,
                                      run == 3 ? data.AbbreviatedMonthsGenitive().data() : data.MonthsGenitive().data(), 12);
                ok = named >= 0;
                f.month = named + 1;
            }
            break;
        case 'y':
            if (run <= 2)
            {
                ok = ReadDigits(text, pos, run, 2, value);
                f.year = TwoDigitYear(static_cast<int>(value));
            }
            else
            {
                // "yyyy" wants exactly four digits and takes them as written, while y and yy go
                // through TwoDigitYear.
                ok = ReadDigits(text, pos, run, run, value);
                f.year = static_cast<int>(value);
            }
            break;
        case 'h':
        case 'H':
            ok = ReadDigits(text, pos, std::min<std::size_t>(run, 2), 2, value);
            f.hour = static_cast<int>(value);
            // Remembered until after the loop, since the designator may come before or after the
            // hour, or not at all.
            twelveHour = twelveHour || c == 'h';
            break;
        case 'm':
            ok = ReadDigits(text, pos, std::min<std::size_t>(run, 2), 2, value);
            f.minute = static_cast<int>(value);
            break;
        case 's':
            ok = ReadDigits(text, pos, std::min<std::size_t>(run, 2), 2, value);
            f.second = static_cast<int>(value);
            break;
        case 'f':
        case 'F':
        {
            // The distance pos moves is the number of digits read, which sets their scale: "05" is
            // 500000 ticks and "5" is 5000000. With f the count must equal the run, with F it may
            // be less, even none.
            const std::size_t start = pos;
            ok = ReadDigits(text, pos, c == 'f' ? run : 0, run, value);
            f.fractionTicks = FractionTicks(value, static_cast<int>(pos - start));
            break;
        }
        case 't':
        {
            const std::string designators[] = {data.Am(), data.Pm()};
            const int matched = MatchName(text, pos, designators, 2);
            ok = matched >= 0;
            f.designator = matched == 0 ? -1 : 1;
            break;
        }
        case 'K':
        case 'z':
            if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z'))
            {
                f.utc = true;
                ++pos;
            }
            else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            {
                const long long sign = text[pos] == '-' ? -1 : 1;
                ++pos;
                long long hours = 0, minutes = 0;
                ok = ReadDigits(text, pos, 1, 2, hours);
                // Minutes are read only after a colon, and then need both digits.
                if (ok && pos < text.size() && text[pos] == ':')
                {
                    ++pos;
                    ok = ReadDigits(text, pos, 2, 2, minutes);
                }
                f.utc = true;
                f.offsetMinutes = sign * (hours * 60 + minutes);
            }
            else
                ok = c == 'K'; // K may be empty (an unspecified time)
            break;
        case ':':
            for (std::size_t k = 0; ok && k < run; ++k)
                ok = literal(data.TimeSeparator());
            break;
        case '/':
            for (std::size_t k = 0; ok && k < run; ++k)
                ok = literal(data.DateSeparator());
            break;
        case '\\':
            // The character after the backslash is matched as it stands. A backslash that ends the
            // format fails the parse.
            ok = i + 1 < format.size() && literal(format.substr(i + 1, 1));
            i += 2;
            if (!ok)
                return std::nullopt;
            continue;
        case '\'':
        case '"':
        {
            std::string expected;
            std::size_t k = i + 1;
            // Quotes and escapes inside them are read as FormatCustom reads them, so a pattern has
            // the same literals in both directions.
            while (k < format.size() && format[k] != c)
            {
                if (format[k] == '\\' && k + 1 < format.size())
                    ++k;
                expected += format[k++];
            }
            if (!literal(expected))
                return std::nullopt;
            i = k + 1;
            continue;
        }
        case '%':
            ++i;
            continue;
        default:
            ok = literal(format.substr(i, run));
            break;
        }
        if (!ok)
            return std::nullopt;
        i += run;
    }
    // Text left over is refused: "21.03.2025x" does not match "dd.MM.yyyy".
    if (pos != text.size())
        return std::nullopt;
    // With a designator filled in, ApplyDesignator leaves the hour alone (12 as PM stays 12, 3 as
    // AM stays 3) and the limit of 1 to 12 applies; with 0 it would let 13 to 23 through.
    if (twelveHour && f.designator == 0)
        f.designator = f.hour == 12 ? 1 : -1; // "h" without "tt": 1..12 read as given
    if (twelveHour && f.designator != 0 && (f.hour < 1 || f.hour > 12))
        return std::nullopt;
    return Build(f);
}

} // namespace engine
