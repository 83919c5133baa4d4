#include "engine/culture/CultureData.h"

#include "engine/core/AsciiCase.h"

#include <algorithm>

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numsys.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ucal.h>
#include <unicode/uenum.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>

#include <cstring>
#include <optional>
#include <strings.h>
#include <utility>

// ICU's own look-up of a resource path with fallback to the parent locales (the one its formatters
// use); the library exports it without a public header.
U_CAPI UResourceBundle* U_EXPORT2 ures_getByKeyWithFallback(const UResourceBundle* bundle, const char* path,
                                                            UResourceBundle* fillIn, UErrorCode* status);

namespace engine
{

namespace
{

std::string Utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Time patterns of recent locale data put U+202F (narrow no-break space) or U+00A0 before the day
// period; stored texts and user input use a plain blank there, so patterns are normalised.
std::string PlainSpaces(std::string text)
{
    for (const std::string_view wide : {std::string_view("\xE2\x80\xAF"), std::string_view("\xC2\xA0")})
    {
        for (std::size_t at = text.find(wide); at != std::string::npos; at = text.find(wide, at))
            text.replace(at, wide.size(), " ");
    }
    return text;
}

std::string StripDots(std::string text)
{
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Characters the custom date notation treats specially when they stand unquoted.
bool IsCustomSpecial(char16_t c)
{
    switch (c)
    {
    case u'd': case u'f': case u'F': case u'g': case u'h': case u'H': case u'K': case u'm': case u'M':
    case u's': case u't': case u'y': case u'z': case u'\\': case u'\'': case u'"': case u'%':
        return true;
    default:
        return false;
    }
}

void AppendLiteral(icu::UnicodeString& out, const icu::UnicodeString& literal)
{
    bool needsQuotes = false;
    for (int i = 0; i < literal.length(); ++i)
        needsQuotes = needsQuotes || IsCustomSpecial(literal[i]) || IsAsciiLetter(literal[i]);
    if (!needsQuotes)
    {
        out += literal;
        return;
    }
    out += u'\'';
    for (int i = 0; i < literal.length(); ++i)
    {
        if (literal[i] == u'\'' || literal[i] == u'\\')
            out += u'\\';
        out += literal[i];
    }
    out += u'\'';
}

// Translates a locale-data date pattern into the custom notation. A year of any width becomes
// "yyyy" (so "M/d/yy" reads "M/d/yyyy"); fields without a counterpart (era, zone, week) are dropped.
// Collects the literal words along the way.
std::string ConvertPattern(const icu::UnicodeString& pattern, std::vector<std::string>* words)
{
    icu::UnicodeString out;
    int i = 0;
    const int length = pattern.length();
    while (i < length)
    {
        const char16_t c = pattern[i];
        if (c == u'\'')
        {
            // '' is a quote character; 'text' is literal text ('' inside it is a quote too).
            if (i + 1 < length && pattern[i + 1] == u'\'')
            {
                out += u"\\'";
                i += 2;
                continue;
            }
            icu::UnicodeString literal;
            ++i;
            while (i < length)
            {
                if (pattern[i] == u'\'')
                {
                    if (i + 1 < length && pattern[i + 1] == u'\'')
                    {
                        literal += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += pattern[i++];
            }
            if (words != nullptr)
            {
                // Literal words such as "de" in "d 'de' MMMM".
                icu::UnicodeString trimmed = literal;
                trimmed.trim();
                std::string word = FoldCase(Utf8(trimmed));
                // The parser sees "г." as the word "г" and a separator.
                while (!word.empty() && word.back() == '.')
                    word.pop_back();
                if (!word.empty())
                    words->push_back(std::move(word));
            }
            AppendLiteral(out, literal);
            continue;
        }
        if (!IsAsciiLetter(c))
        {
            AppendLiteral(out, icu::UnicodeString(c));
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < length && pattern[i + run] == c)
            ++run;
        i += run;
        switch (c)
        {
        case u'y': case u'u': case u'Y': case u'r':
            out += u"yyyy";
            break;
        case u'M': case u'L':
            out += run == 1 ? u"M" : run == 2 ? u"MM" : run == 4 ? u"MMMM" : u"MMM";
            break;
        case u'd':
            out += run == 1 ? u"d" : u"dd";
            break;
        case u'E': case u'c': case u'e':
            out += run == 4 ? u"dddd" : u"ddd";
            break;
        case u'a': case u'b': case u'B':
            out += u"tt";
            break;
        case u'h': case u'K':
            out += run == 1 ? u"h" : u"hh";
            break;
        case u'H': case u'k':
            out += run == 1 ? u"H" : u"HH";
            break;
        case u'm':
            out += run == 1 ? u"m" : u"mm";
            break;
        case u's':
            out += run == 1 ? u"s" : u"ss";
            break;
        case u'S':
            out += icu::UnicodeString(std::min(run, 7), u'f', std::min(run, 7));
            break;
        default:
            break; // era, zone, week and quarter fields have no counterpart
        }
    }
    std::string text = Utf8(out);
    // Dropping a field can leave separators at an end ("y G" -> "yyyy ").
    while (!text.empty() && (text.back() == ' ' || text.back() == ','))
        text.pop_back();
    return text;
}

std::string FromSkeleton(icu::DateTimePatternGenerator* generator, const char16_t* skeleton,
                         std::vector<std::string>* words)
{
    if (!generator)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status))
        return {};
    return ConvertPattern(pattern, words);
}

template <std::size_t N>
void CopyNames(std::array<std::string, N>& target, const icu::UnicodeString* names, int count, int first)
{
    for (std::size_t k = 0; k < N; ++k)
    {
        const int index = first + static_cast<int>(k);
        if (names != nullptr && index < count)
            target[k] = Utf8(names[index]);
    }
}

using Style = IcuDateStyle;

// The type of the locale's calendar as ICU's date formatters find it, without making a calendar
// (which also makes the default time zone and reads the region's week data): the kind its
// "calendar" keyword names when ICU knows that kind, else the first of its region's preferred
// calendars, else the Gregorian one; named as ICU's calendar of that kind names itself.
std::string CalendarType(const icu::Locale& locale)
{
    // ICU's calendar kinds and the name each one's calendar reports ("iso8601" is a Gregorian
    // calendar whose weeks start on Monday, "islamic-rgsa" the astronomical Islamic one).
    static constexpr std::pair<const char*, const char*> kinds[] = {
        {"gregorian", "gregorian"},
        {"japanese", "japanese"},
        {"buddhist", "buddhist"},
        {"roc", "roc"},
        {"persian", "persian"},
        {"islamic-civil", "islamic-civil"},
        {"islamic", "islamic"},
        {"hebrew", "hebrew"},
        {"chinese", "chinese"},
        {"indian", "indian"},
        {"coptic", "coptic"},
        {"ethiopic", "ethiopic"},
        {"ethiopic-amete-alem", "ethiopic-amete-alem"},
        {"iso8601", "gregorian"},
        {"dangi", "dangi"},
        {"islamic-umalqura", "islamic-umalqura"},
        {"islamic-tbla", "islamic-tbla"},
        {"islamic-rgsa", "islamic"}};
    auto known = [](const char* name) -> const char*
    {
        for (const auto& [kind, type] : kinds)
            if (strcasecmp(name, kind) == 0)
                return type;
        return nullptr;
    };
    UErrorCode status = U_ZERO_ERROR;
    char keyword[64] = {};
    const int32_t length = locale.getKeywordValue("calendar", keyword, sizeof keyword - 1, status);
    if (U_SUCCESS(status) && length > 0)
        if (const char* type = known(keyword))
            return type;
    status = U_ZERO_ERROR;
    UEnumeration* preferred = ucal_getKeywordValuesForLocale("calendar", locale.getName(), true, &status);
    const char* first = U_SUCCESS(status) ? uenum_next(preferred, nullptr, &status) : nullptr;
    const char* type = U_SUCCESS(status) && first != nullptr ? known(first) : nullptr;
    std::string result = type != nullptr ? type : "gregorian";
    uenum_close(preferred);
    return result;
}

// The style patterns of a locale as ICU's date formatter of one style takes them from the locale
// data: the pattern list of the locale's calendar (the Gregorian one when that calendar has none).
// A formatter is costly to make (it reads the calendar's symbols and makes number formats), so the
// patterns are read here directly; where the formatter would not use the list as it stands (a time
// style under an hour-cycle or region override, or a locale whose data comes from another region
// or language: it then derives the time patterns from the region's hour cycle), or the list cannot
// be read, the formatter is made and asked.
class StylePatterns
{
public:
    // type: the locale's calendar as ICU names it (CalendarType); "" leaves every style to the
    // formatter.
    StylePatterns(const icu::Locale& locale, const std::string& type) : _locale(locale)
    {
        if (type.empty())
            return;
        UErrorCode status = U_ZERO_ERROR;
        icu::LocalUResourceBundlePointer bundle(ures_open(nullptr, locale.getBaseName(), &status));
        if (U_FAILURE(status))
            return;
        if (type != "gregorian")
        {
            const std::string path = "calendar/" + type + "/DateTimePatterns";
            _list.adoptInstead(ures_getByKeyWithFallback(bundle.getAlias(), path.c_str(), nullptr, &status));
        }
        if (type == "gregorian" || status == U_MISSING_RESOURCE_ERROR)
        {
            status = U_ZERO_ERROR;
            _list.adoptInstead(ures_getByKeyWithFallback(
                bundle.getAlias(), "calendar/gregorian/DateTimePatterns", nullptr, &status));
        }
        // Eight styles and the pattern that joins a date and a time, as the formatter requires.
        if (U_FAILURE(status) || ures_getSize(_list.getAlias()) < 9)
        {
            _list.adoptInstead(nullptr);
            return;
        }
        _timesAsListed = TimesAsListed();
    }

    // The ICU pattern of the style.
    icu::UnicodeString Pattern(Style style) const
    {
        const bool time = style == Style::MediumTime || style == Style::ShortTime;
        if (!_list.isNull() && (!time || _timesAsListed))
        {
            UErrorCode status = U_ZERO_ERROR;
            icu::LocalUResourceBundlePointer entry(
                ures_getByIndex(_list.getAlias(), static_cast<int32_t>(style), nullptr, &status));
            int32_t length = 0;
            const UChar* text = nullptr;
            if (U_SUCCESS(status) && ures_getType(entry.getAlias()) == URES_STRING)
                text = ures_getString(entry.getAlias(), &length, &status);
            else if (U_SUCCESS(status) && ures_getType(entry.getAlias()) == URES_ARRAY)
                text = ures_getStringByIndex(entry.getAlias(), 0, &length,
                                             &status); // [pattern, number override]
            if (U_SUCCESS(status) && text != nullptr)
                return icu::UnicodeString(text, length);
        }
        return FromFormatter(style);
    }

private:
    icu::UnicodeString FromFormatter(Style style) const
    {
        const std::unique_ptr<icu::DateFormat> format(
            style == Style::MediumTime
                ? icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, _locale)
            : style == Style::ShortTime
                ? icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, _locale)
            : style == Style::FullDate
                ? icu::DateFormat::createDateInstance(icu::DateFormat::kFull, _locale)
                : icu::DateFormat::createDateInstance(icu::DateFormat::kShort, _locale));
        icu::UnicodeString pattern;
        if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get()))
            simple->toPattern(pattern);
        return pattern;
    }

    // Whether a formatter takes its time styles from the list as it stands. It makes them with the
    // pattern generator instead when the locale names a region or hour cycle of its own, or when the
    // list was found under a locale of another language, or of another region than the one named.
    bool TimesAsListed() const
    {
        UErrorCode ignored = U_ZERO_ERROR, ignoredToo = U_ZERO_ERROR;
        const bool overridden = _locale.getKeywordValue("rg", nullptr, 0, ignored) > 0 ||
                                _locale.getKeywordValue("hours", nullptr, 0, ignoredToo) > 0;
        const char* base = _locale.getBaseName();
        if (base[0] == 0 || std::strcmp(base, "und") == 0)
            return true;
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale baseLocale(base);
        const icu::Locale valid(ures_getLocaleByType(_list.getAlias(), ULOC_VALID_LOCALE, &status));
        if (!overridden && (U_FAILURE(status) || valid == baseLocale))
            return true;
        const char* region = baseLocale.getCountry();
        const bool otherRegion =
            region[0] != 0 && std::strncmp(region, valid.getCountry(), ULOC_COUNTRY_CAPACITY) != 0;
        const bool otherLanguage =
            std::strncmp(baseLocale.getLanguage(), valid.getLanguage(), ULOC_LANG_CAPACITY) != 0;
        return !(overridden || otherRegion || otherLanguage);
    }

    const icu::Locale& _locale;
    icu::LocalUResourceBundlePointer _list;
    bool _timesAsListed = false;
};

} // namespace

const CultureData& CultureData::Loaded(Group group) const
{
    // The handles are const; the groups they read on first use belong to the same object, which is
    // never made const (LoadCultureData makes it).
    std::call_once(_loaded[static_cast<std::size_t>(group)],
                   [this, group] { const_cast<CultureData*>(this)->Load(group); });
    return *this;
}

const std::vector<std::string>& CultureData::LiteralWords() const
{
    std::call_once(_wordsJoined,
                   [this]
                   {
                       auto* self = const_cast<CultureData*>(this);
                       Loaded(Group::ShortDate);
                       Loaded(Group::Styles);
                       Loaded(Group::Skeletons);
                       self->_literalWords = _shortDateWords;
                       self->_literalWords.insert(self->_literalWords.end(), _longDateWords.begin(),
                                                  _longDateWords.end());
                       self->_literalWords.insert(self->_literalWords.end(), _skeletonWords.begin(),
                                                  _skeletonWords.end());
                   });
    return _literalWords;
}

namespace
{

// The number symbols, read when number formatting or reading first needs them: those a symbols
// object of the locale has, read straight from the locale data (making the symbols
// object also reads the locale's currency and its names). The symbols of the locale's numbering
// system when it is a decimal one, else (and for a symbol that system's data lacks) those of the
// Latin digits, each with fallback to the parent locales; ICU's defaults where the data has none.
void ReadNumberSymbols(const icu::Locale& locale, std::string& decimal, std::string& group,
                       std::string& minus, std::string& plus)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberingSystem> system(icu::NumberingSystem::createInstance(locale, status));
    if (U_FAILURE(status) || !system)
        return;
    const std::string digits =
        system->getRadix() == 10 && !system->isAlgorithmic() ? std::string(system->getName()) : "latn";
    icu::LocalUResourceBundlePointer bundle(ures_open(nullptr, locale.getName(), &status));
    if (U_FAILURE(status))
        return;
    auto read = [&](const char* key, std::string& target)
    {
        for (const std::string& numbering : {digits, std::string("latn")})
        {
            UErrorCode found = U_ZERO_ERROR;
            const std::string path = "NumberElements/" + numbering + "/symbols/" + key;
            icu::LocalUResourceBundlePointer symbol(
                ures_getByKeyWithFallback(bundle.getAlias(), path.c_str(), nullptr, &found));
            int32_t length = 0;
            const UChar* text =
                U_SUCCESS(found) ? ures_getString(symbol.getAlias(), &length, &found) : nullptr;
            if (U_SUCCESS(found) && text != nullptr)
            {
                target = Utf8(icu::UnicodeString(text, length));
                return;
            }
        }
    };
    read("decimal", decimal);
    read("group", group);
    read("minusSign", minus);
    read("plusSign", plus);
}

// A list of names of the locale's Gregorian calendar, read from the locale data with fallback to
// the parent locales (and the root's references from stand-alone to format names) as a symbols
// object reads it: the first names of the list in order, the rest of target left as it is. The
// number of names read; nothing when the list cannot be read.
template <std::size_t N>
std::optional<std::size_t> ReadNameList(const UResourceBundle* bundle, const char* path,
                                        std::array<std::string, N>& target)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUResourceBundlePointer list(ures_getByKeyWithFallback(bundle, path, nullptr, &status));
    if (U_FAILURE(status) || ures_getType(list.getAlias()) != URES_ARRAY)
        return std::nullopt;
    const std::size_t count =
        std::min<std::size_t>(N, static_cast<std::size_t>(ures_getSize(list.getAlias())));
    for (std::size_t k = 0; k < count; ++k)
    {
        int32_t length = 0;
        const UChar* name = ures_getStringByIndex(list.getAlias(), static_cast<int32_t>(k), &length, &status);
        if (U_FAILURE(status))
            return std::nullopt;
        target[k] = Utf8(icu::UnicodeString(true, name, length));
    }
    return count;
}

} // namespace

// The names as a symbols object of the locale gives them (its Gregorian calendar's), read straight
// from the locale data: making the symbols object reads and resolves the whole calendar (eras,
// quarters, day periods, every width and context). False when a list cannot be read; nothing is
// changed then.
bool CultureData::ReadNamesFromData(const char* localeBaseName)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUResourceBundlePointer bundle(ures_open(nullptr, localeBaseName, &status));
    if (U_FAILURE(status))
        return false;
    std::array<std::string, 12> months, monthsGenitive, abbreviatedMonths, abbreviatedMonthsGenitive;
    std::array<std::string, 7> days, abbreviatedDays;
    std::array<std::string, 2> amPm;
    const UResourceBundle* data = bundle.getAlias();
    std::optional<std::size_t> designators;
    if (!ReadNameList(data, "calendar/gregorian/monthNames/stand-alone/wide", months) ||
        !ReadNameList(data, "calendar/gregorian/monthNames/format/wide", monthsGenitive) ||
        !ReadNameList(data, "calendar/gregorian/monthNames/stand-alone/abbreviated", abbreviatedMonths) ||
        !ReadNameList(data, "calendar/gregorian/monthNames/format/abbreviated", abbreviatedMonthsGenitive) ||
        !ReadNameList(data, "calendar/gregorian/dayNames/stand-alone/wide", days) ||
        !ReadNameList(data, "calendar/gregorian/dayNames/stand-alone/abbreviated", abbreviatedDays) ||
        !(designators = ReadNameList(data, "calendar/gregorian/AmPmMarkers", amPm)))
        return false;
    _months = std::move(months);
    _monthsGenitive = std::move(monthsGenitive);
    _abbreviatedMonths = std::move(abbreviatedMonths);
    _abbreviatedMonthsGenitive = std::move(abbreviatedMonthsGenitive);
    _days = std::move(days);
    _abbreviatedDays = std::move(abbreviatedDays);
    // The day periods only as a pair, as the symbols object gives them.
    if (*designators == 2)
    {
        _am = std::move(amPm[0]);
        _pm = std::move(amPm[1]);
    }
    return true;
}

// The names from a symbols object of the locale, where the data cannot be read directly.
void CultureData::ReadNamesFromSymbols(const char* localeId)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale(localeId), status);
    if (U_FAILURE(status))
        return;
    using Symbols = icu::DateFormatSymbols;
    int count = 0;
    const icu::UnicodeString* names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
    CopyNames(_months, names, count, 0);
    names = symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE);
    CopyNames(_monthsGenitive, names, count, 0);
    names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
    CopyNames(_abbreviatedMonths, names, count, 0);
    names = symbols.getMonths(count, Symbols::FORMAT, Symbols::ABBREVIATED);
    CopyNames(_abbreviatedMonthsGenitive, names, count, 0);
    // Weekday arrays are 1-based (index 0 is empty), Sunday first.
    names = symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::WIDE);
    CopyNames(_days, names, count, 1);
    names = symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
    CopyNames(_abbreviatedDays, names, count, 1);
    names = symbols.getAmPmStrings(count);
    if (names != nullptr && count >= 2)
    {
        _am = Utf8(names[0]);
        _pm = Utf8(names[1]);
    }
}

void CultureData::FoldNames()
{
    auto fold = [](const std::string& name) { return StripDots(FoldCase(name)); };
    const std::array<const std::array<std::string, 12>*, 4> months{
        &_months, &_monthsGenitive, &_abbreviatedMonths, &_abbreviatedMonthsGenitive};
    for (std::size_t list = 0; list < months.size(); ++list)
        for (std::size_t k = 0; k < 12; ++k)
            _foldedMonths[list * 12 + k] = fold((*months[list])[k]);
    for (std::size_t k = 0; k < 7; ++k)
    {
        _foldedDays[k] = fold(_days[k]);
        _foldedDays[7 + k] = fold(_abbreviatedDays[k]);
    }
    _foldedAm = FoldCase(_am);
    _foldedPm = FoldCase(_pm);
}

void CultureData::LoadInvariant()
{
    invariant = true;
    localeId = "en"; // numbers: "," groups, "." decimals; case: no language rules
    _shortDate = "MM/dd/yyyy";
    _longDate = "dddd, dd MMMM yyyy";
    _shortTime = "HH:mm";
    _longTime = "HH:mm:ss";
    _monthDay = "MMMM dd";
    _yearMonth = "yyyy MMMM";
    _months = {"January", "February", "March",     "April",   "May",      "June",
               "July",    "August",   "September", "October", "November", "December"};
    _monthsGenitive = _months;
    _abbreviatedMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    _abbreviatedMonthsGenitive = _abbreviatedMonths;
    _days = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    _abbreviatedDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    _dateOrder = "Mdy";
    FoldNames();
}

const std::string& CultureData::CalendarOf()
{
    std::call_once(_calendarFound, [this] { _calendarType = CalendarType(icu::Locale(localeId.c_str())); });
    return _calendarType;
}

void CultureData::Load(Group group)
{
    if (invariant)
        return; // every group was set when the culture was made
    const icu::Locale locale(localeId.c_str());
    switch (group)
    {
    case Group::ShortDate:
    {
        _shortDate =
            ConvertPattern(StylePatterns(locale, CalendarOf()).Pattern(Style::ShortDate), &_shortDateWords);
        if (_shortDate.empty())
            _shortDate = "MM/dd/yyyy";
        // The separator that follows the first numeric field ("M/d/yyyy" -> "/").
        _dateOrder.clear();
        for (char c : _shortDate)
        {
            const char field = c == 'M' ? 'M' : c == 'd' ? 'd' : c == 'y' ? 'y' : 0;
            if (field != 0 && _dateOrder.find(field) == std::string::npos)
                _dateOrder += field;
        }
        if (_dateOrder.size() != 3)
            _dateOrder = "Mdy";
        const std::size_t firstField = _shortDate.find_first_of("Mdy");
        if (firstField != std::string::npos)
        {
            const std::size_t afterField = _shortDate.find_first_not_of("Mdy", firstField);
            const std::size_t nextField = _shortDate.find_first_of("Mdy", afterField);
            if (afterField != std::string::npos && nextField != std::string::npos)
            {
                std::string separator = _shortDate.substr(afterField, nextField - afterField);
                // A quoted separator ("'.'") keeps only its text.
                std::erase(separator, '\'');
                if (!separator.empty())
                    _dateSeparator = separator;
            }
        }
        break;
    }
    case Group::Styles:
    {
        const StylePatterns styles(locale, CalendarOf());
        _longDate = ConvertPattern(styles.Pattern(Style::FullDate), &_longDateWords);
        _shortTime = PlainSpaces(ConvertPattern(styles.Pattern(Style::ShortTime), nullptr));
        _longTime = PlainSpaces(ConvertPattern(styles.Pattern(Style::MediumTime), nullptr));
        if (_longDate.empty())
            _longDate = "dddd, dd MMMM yyyy";
        if (_shortTime.empty())
            _shortTime = "HH:mm";
        if (_longTime.empty())
            _longTime = "HH:mm:ss";
        const std::size_t colon = _longTime.find_first_not_of("Hhms");
        if (colon != std::string::npos && _longTime.find_first_of("Hh") == 0)
        {
            const char separator = _longTime[colon];
            if (separator == ':' || separator == '.')
                _timeSeparator = std::string(1, separator);
        }
        break;
    }
    case Group::Skeletons:
    {
        // Costly to make (it reads the locale's whole pattern data): one serves both skeletons.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_FAILURE(status))
            generator.reset();
        _monthDay = FromSkeleton(generator.get(), u"MMMMd", &_skeletonWords);
        _yearMonth = FromSkeleton(generator.get(), u"yMMMM", &_skeletonWords);
        if (_monthDay.empty())
            _monthDay = "MMMM dd";
        if (_yearMonth.empty())
            _yearMonth = "yyyy MMMM";
        break;
    }
    case Group::Names:
    {
        if (!ReadNamesFromData(locale.getBaseName()))
            ReadNamesFromSymbols(localeId.c_str());
        FoldNames();
        break;
    }
    case Group::Numbers:
        ReadNumberSymbols(locale, _decimal, _group, _minus, _plus);
        break;
    case Group::Count:
        break;
    }
}

std::string IcuStylePattern(const std::string& localeId, IcuDateStyle style)
{
    const icu::Locale locale(localeId.c_str());
    return Utf8(StylePatterns(locale, CalendarType(locale)).Pattern(style));
}

std::string FoldCase(std::string_view text)
{
    // Unicode folds nothing below U+0080 but the capitals A to Z: ASCII text (month names, "PM")
    // needs no trip through UTF-16.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    {
        return ToLowerAscii(text);
    }
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.foldCase();
    return Utf8(unicode);
}

std::shared_ptr<CultureData> LoadCultureData(std::string_view name)
{
    auto data = std::make_shared<CultureData>();
    data->name = std::string(name);
    if (name.empty())
    {
        data->LoadInvariant();
        return data;
    }
    std::string tag(name);
    std::replace(tag.begin(), tag.end(), '_', '-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus())
        locale = icu::Locale::getRoot();
    data->localeId = locale.getName();
    return data;
}

} // namespace engine
