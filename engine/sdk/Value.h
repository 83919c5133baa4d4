#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::sdk
{

using TextList = std::vector<std::string>;

// One property value handed to an SDK. std::monostate is "no value" (the SDKs leave such entries out
// or pass them unset, as each one documents). Integers are 64-bit; a plain int literal selects the
// integer alternative, a string literal the text alternative.
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, TextList>;

struct Property
{
    std::string key;
    Value value;
};

// Ordered properties: SDK calls keep the order their callers built.
using Properties = std::vector<Property>;

// Ordered text pairs (text-only dictionaries such as attribution event values or bid keywords).
using StringPairs = std::vector<std::pair<std::string, std::string>>;

// Readable forms, used by the call logs: "null", "true", "42", "0.5", the text itself, "[a, b]".
std::string ValueText(const Value& value);
// "{key: value, key: value}"
std::string PropertiesText(const Properties& properties);
std::string PairsText(const StringPairs& pairs);

// A JSON object text of the properties (what SDK callbacks that carry JSON text deliver).
std::string PropertiesJson(const Properties& properties);
// A JSON text literal, quotes included.
std::string JsonQuote(std::string_view text);

// The first property with that key, or nullptr.
const Value* FindValue(const Properties& properties, std::string_view key);
// Replaces the first property with that key, or appends it.
void SetValue(Properties& properties, std::string key, Value value);
// Removes every property with that key; returns whether any was removed.
bool EraseValue(Properties& properties, std::string_view key);

const std::string* FindText(const StringPairs& pairs, std::string_view key);

} // namespace engine::sdk
