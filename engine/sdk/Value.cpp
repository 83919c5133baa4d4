/*
 * Turns property values into readable text or JSON, and finds, sets and erases entries in ordered
 * key lists. The readable form leaves keys and text unquoted, so it suits logs but cannot be
 * parsed back reliably; the JSON form quotes and escapes them. Both forms visit the variant with
 * one overload per alternative and share NumberText for finite doubles. Lookups are linear scans
 * that match the key exactly.
 */
#include "engine/sdk/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::sdk
{

namespace
{
// Gives the shortest text that reads back as the same double, whatever the locale: 0.5 becomes
// "0.5" and 2.0 becomes "2", so a whole double looks like an integer.
std::string NumberText(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buffer[64];
    // to_chars writes no terminating zero, so the string's end comes from result.ptr. The shortest
    // form of a double fits well within 64 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string JsonValue(const Value& value)
{
    struct Visitor
    {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        // JSON has no NaN or infinity: such a number goes out as null rather than as broken JSON.
        std::string operator()(double d) const { return std::isfinite(d) ? NumberText(d) : "null"; }
        std::string operator()(const std::string& s) const { return JsonQuote(s); }
        std::string operator()(const TextList& list) const
        {
            std::string out = "[";
            for (std::size_t i = 0; i < list.size(); ++i)
            {
                // The comma goes before every item but the first, so an empty list comes out as []
                // and no comma trails.
                if (i > 0)
                    out += ',';
                out += JsonQuote(list[i]);
            }
            return out + "]";
        }
    };
    return std::visit(Visitor{}, value);
}
} // namespace

std::string ValueText(const Value& value)
{
    // Unlike the JSON visitor, this one keeps NaN and the infinities by name and leaves text raw:
    // a list holding "a, b" and a list holding "a" and "b" both read [a, b].
    struct Visitor
    {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return NumberText(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const TextList& list) const
        {
            std::string out = "[";
            for (std::size_t i = 0; i < list.size(); ++i)
            {
                if (i > 0)
                    out += ", ";
                out += list[i];
            }
            return out + "]";
        }
    };
    return std::visit(Visitor{}, value);
}

std::string PropertiesText(const Properties& properties)
{
    std::string out = "{";
    for (std::size_t i = 0; i < properties.size(); ++i)
    {
        if (i > 0)
            out += ", ";
        out += properties[i].key + ": " + ValueText(properties[i].value);
    }
    return out + "}";
}

std::string PairsText(const StringPairs& pairs)
{
    std::string out = "{";
    for (std::size_t i = 0; i < pairs.size(); ++i)
    {
        if (i > 0)
            out += ", ";
        out += pairs[i].first + ": " + pairs[i].second;
    }
    return out + "}";
}

std::string JsonQuote(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would be escaped as control characters. With it, UTF-8 sequences pass through
            // unchanged.
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buffer;
            }
            else
            {
                out += c;
            }
        }
    }
    return out + "\"";
}

// An integer 1 under a and no value under b give {"a":1,"b":null}: unset entries are written as
// null, not left out, and repeated keys are all written.
std::string PropertiesJson(const Properties& properties)
{
    std::string out = "{";
    for (std::size_t i = 0; i < properties.size(); ++i)
    {
        if (i > 0)
            out += ',';
        out += JsonQuote(properties[i].key) + ":" + JsonValue(properties[i].value);
    }
    return out + "}";
}

// The pointer leads into the vector and may dangle once an entry is added or erased. A key stored
// with no value still yields a non-null pointer.
const Value* FindValue(const Properties& properties, std::string_view key)
{
    for (const auto& property : properties)
    {
        if (property.key == key)
            return &property.value;
    }
    return nullptr;
}

void SetValue(Properties& properties, std::string key, Value value)
{
    for (auto& property : properties)
    {
        if (property.key == key)
        {
            // Assigning in place keeps the entry's position in the order; later entries with the
            // same key stay untouched.
            property.value = std::move(value);
            return;
        }
    }
    properties.push_back(Property{std::move(key), std::move(value)});
}

bool EraseValue(Properties& properties, std::string_view key)
{
    const auto before = properties.size();
    // remove_if moves the kept entries forward in their order and erase cuts off the tail. The key
    // must not view a string inside properties, since these moves would change it during the scan.
    properties.erase(std::remove_if(properties.begin(), properties.end(),
                                    [key](const Property& p) { return p.key == key; }),
                     properties.end());
    return properties.size() != before;
}

const std::string* FindText(const StringPairs& pairs, std::string_view key)
{
    for (const auto& pair : pairs)
    {
        if (pair.first == key)
            return &pair.second;
    }
    return nullptr;
}

} // namespace engine::sdk
