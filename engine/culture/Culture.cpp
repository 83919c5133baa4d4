/*
 * Looks up culture data by name and answers questions about patterns, names and number signs from
 * it. Get turns the name into a key, loads the data on the first request for that key and keeps it
 * in a registry that never drops entries, so equal keys share one data object. The accessors read
 * through that shared data, mostly returning references into it. One process-wide slot holds the
 * current culture, starting as en-US.
 */
#include "engine/culture/Culture.h"

#include "engine/culture/CultureData.h"

#include <map>

namespace engine
{

namespace
{

std::string CanonicalKey(std::string_view name)
{
    // Lower-cases ASCII by hand, so the key does not depend on the C locale: "en_US" and "EN-us"
    // both give "en-us".
    std::string key(name);
    for (char& c : key)
    {
        if (c == '_')
            c = '-';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    // The invariant culture's aliases share the empty key, which Get("") also reaches.
    if (key == "invariant" || key == "iv")
        key.clear();
    return key;
}

// Single-threaded by design: the registry is touched from the main thread only.
std::map<std::string, std::shared_ptr<CultureData>>& Registry()
{
    static std::map<std::string, std::shared_ptr<CultureData>> registry;
    return registry;
}

const std::string& Empty()
{
    static const std::string empty;
    return empty;
}

} // namespace

Culture Culture::Get(std::string_view name)
{
    const std::string key = CanonicalKey(name);
    auto& registry = Registry();
    auto found = registry.find(key);
    // The loader receives the caller's spelling, not the key, so the first spelling asked for
    // decides what is loaded. If loading throws, nothing is stored and a later call tries again.
    if (found == registry.end())
        found = registry.emplace(key, LoadCultureData(key.empty() ? std::string_view() : name)).first;
    return Culture(found->second);
}

const Culture& Culture::Invariant()
{
    static const Culture invariant = Get("");
    return invariant;
}

// Refers to the slot itself, so a reference kept by a caller sees later SetCurrent calls; copy it
// to hold on to one culture.
const Culture& Culture::Current() { return CurrentSlot(); }

void Culture::SetCurrent(const Culture& culture) { CurrentSlot() = culture; }

Culture& Culture::CurrentSlot()
{
    static Culture current = Get("en-US");
    return current;
}

const std::string& Culture::Name() const { return _data->name; }
bool Culture::IsInvariant() const { return _data->invariant; }
const std::string& Culture::ShortDatePattern() const { return _data->ShortDate(); }
const std::string& Culture::LongDatePattern() const { return _data->LongDate(); }
const std::string& Culture::ShortTimePattern() const { return _data->ShortTime(); }
const std::string& Culture::LongTimePattern() const { return _data->LongTime(); }
const std::string& Culture::MonthDayPattern() const { return _data->MonthDay(); }
const std::string& Culture::YearMonthPattern() const { return _data->YearMonth(); }
// Returned by value because the text is joined on each call.
std::string Culture::GeneralPattern() const { return _data->ShortDate() + " " + _data->LongTime(); }
const std::string& Culture::DateSeparator() const { return _data->DateSeparator(); }
const std::string& Culture::TimeSeparator() const { return _data->TimeSeparator(); }

const std::string& Culture::MonthName(int month) const
{
    // Months count from 1, so 1 reads index 0 and 12 reads index 11; 0 or 13 gives the shared
    // empty string.
    return month >= 1 && month <= 12 ? _data->Months()[static_cast<std::size_t>(month - 1)] : Empty();
}

const std::string& Culture::AbbreviatedMonthName(int month) const
{
    return month >= 1 && month <= 12 ? _data->AbbreviatedMonths()[static_cast<std::size_t>(month - 1)] : Empty();
}

const std::string& Culture::DayName(DateTime::Weekday day) const
{
    // The remainder keeps the index within seven entries: 7 wraps to 0.
    return _data->Days()[static_cast<std::size_t>(day) % 7];
}

const std::string& Culture::AbbreviatedDayName(DateTime::Weekday day) const
{
    return _data->AbbreviatedDays()[static_cast<std::size_t>(day) % 7];
}

const std::string& Culture::AmDesignator() const { return _data->Am(); }
const std::string& Culture::PmDesignator() const { return _data->Pm(); }
const std::string& Culture::DecimalSeparator() const
{
    return _data->Decimal();
}
const std::string& Culture::GroupSeparator() const
{
    return _data->GroupSeparator();
}
const std::string& Culture::NegativeSign() const
{
    return _data->Minus();
}

} // namespace engine
