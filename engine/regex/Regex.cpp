/*
 * Compiles a pattern once through PCRE2 and then matches, replaces or splits text with it. The
 * constructor rewrites conditional groups, compiles the result and stores the code, limits and one
 * match data block in Impl. Match runs a single Search, while Matches, Replace and Split pass a
 * callback to Each, which loops over Search and turns each hit into a MatchInfo through Read.
 * Every search overwrites the same match data, so its offsets must be read before the next search
 * starts. Library return codes become outcomes, with an exhausted limit reported as TimedOut.
 */
#include "engine/regex/Regex.h"

// Must come before the include: it selects the 8-bit functions that the unsuffixed pcre2_ names
// stand for.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>

namespace engine
{

namespace
{

// Index of the ')' that closes the group whose content starts at `from`, or npos. Escapes and
// character classes are skipped so that "\)" and "[)]" do not count.
std::size_t FindGroupEnd(std::string_view p, std::size_t from)
{
    // Starts at 0 because `from` is already inside the group. For "(?(a(b)c)x|y)" and from 3, the
    // ')' at 6 brings depth back to 0 and the one at 8 is returned.
    int depth = 0;
    bool inClass = false;
    for (std::size_t i = from; i < p.size(); ++i)
    {
        const char c = p[i];
        if (c == '\\')
        {
            ++i;
            continue;
        }
        if (inClass)
        {
            if (c == ']')
                inClass = false;
            continue;
        }
        if (c == '[')
        {
            inClass = true;
            // A ']' right after '[' or '[^' is a literal member.
            if (i + 1 < p.size() && p[i + 1] == '^')
                ++i;
            if (i + 1 < p.size() && p[i + 1] == ']')
                ++i;
        }
        else if (c == '(')
            ++depth;
        else if (c == ')')
        {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return std::string_view::npos;
}

bool IsIdentifier(std::string_view text)
{
    // The cast matters: bytes of non-ASCII text may be negative as char, and isdigit is undefined
    // for such values.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

bool IsDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

bool DefinesGroup(std::string_view pattern, std::string_view name)
{
    // A plain text search over the whole pattern, in the three spellings of a named group, so a
    // group defined after the condition counts too.
    const std::string name1 = "(?<" + std::string(name) + ">";
    const std::string name2 = "(?'" + std::string(name) + "'";
    const std::string name3 = "(?P<" + std::string(name) + ">";
    return pattern.find(name1) != std::string_view::npos || pattern.find(name2) != std::string_view::npos ||
           pattern.find(name3) != std::string_view::npos;
}

// Conditions the library understands itself: assertions, group numbers and names, recursion tests.
bool IsNativeCondition(std::string_view pattern, std::string_view condition)
{
    if (condition.empty())
        return true; // let the compiler report it
    const char first = condition[0];
    if (first == '?' || first == '*')
        return true;
    // Group numbers, absolute as in "1" or relative as in "+1" and "-2".
    if (IsDigits(condition) || ((first == '+' || first == '-') && IsDigits(condition.substr(1))))
        return true;
    if ((first == '<' && condition.back() == '>') || (first == '\'' && condition.back() == '\''))
        return true;
    // "R" needs its own test because IsDigits refuses the empty rest; "R1" and "R&name" test
    // recursion into one group.
    if (condition == "R" || (first == 'R' && IsDigits(condition.substr(1))) || condition.substr(0, 2) == "R&")
        return true;
    if (condition == "DEFINE" || condition.substr(0, 7) == "VERSION")
        return true;
    // A bare word is a group reference only if such a group exists. In "(?(abc)x|y)" without a
    // group abc it is taken as text to look ahead for.
    return IsIdentifier(condition) && DefinesGroup(pattern, condition);
}

// Rewrites "(?(expression)yes|no)" into "(?(?=expression)yes|no)" where expression is not a
// native condition.
std::string TranslateConditionals(std::string_view pattern)
{
    std::string out;
    out.reserve(pattern.size() + 8);
    bool inClass = false;
    std::size_t i = 0;
    while (i < pattern.size())
    {
        const char c = pattern[i];
        if (c == '\\')
        {
            // Text between \Q and \E is literal, so it is copied whole and a "(?(" within it stays
            // untouched. Without \E the quote runs to the end of the pattern.
            if (pattern.substr(i, 2) == "\\Q")
            {
                const std::size_t end = pattern.find("\\E", i + 2);
                const std::size_t stop = end == std::string_view::npos ? pattern.size() : end + 2;
                out.append(pattern.substr(i, stop - i));
                i = stop;
                continue;
            }
            // substr stops at the end of the pattern, so a lone trailing backslash is copied as it
            // is and i ends one past the size, which still ends the loop.
            out.append(pattern.substr(i, 2));
            i += 2;
            continue;
        }
        if (inClass)
        {
            if (c == ']')
                inClass = false;
            out += c;
            ++i;
            continue;
        }
        if (c == '[')
        {
            inClass = true;
            out += c;
            ++i;
            // As in FindGroupEnd, a ']' directly after "[" or "[^" must be copied here, or it
            // would be taken for the end of the class.
            if (i < pattern.size() && pattern[i] == '^')
                out += pattern[i++];
            if (i < pattern.size() && pattern[i] == ']')
                out += pattern[i++];
            continue;
        }
        if (pattern.substr(i, 3) == "(?(")
        {
            // An unclosed condition falls through and is copied unchanged, which leaves the error
            // to the compiler.
            const std::size_t conditionStart = i + 3;
            const std::size_t conditionEnd = FindGroupEnd(pattern, conditionStart);
            if (conditionEnd != std::string_view::npos &&
                !IsNativeCondition(pattern, pattern.substr(conditionStart, conditionEnd - conditionStart)))
            {
                // Only the opening is replaced. Scanning resumes at the condition's own text, so
                // its escapes, classes and nested conditionals get the same treatment, and its ')'
                // is copied by the ordinary path.
                out += "(?(?=";
                i = conditionStart;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::string ErrorText(int code)
{
    PCRE2_UCHAR buffer[256];
    // A negative result means the library has no text for the code or the text did not fit, so the
    // bare number is reported instead.
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "regular expression error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

bool IsLimit(int rc)
{
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT;
}

// Steps over one UTF-8 character: continuation bytes have the form 10xxxxxx, so from the first
// byte of a two-byte character it moves on by 2. Stopping inside a character would give the next
// search an invalid start.
std::size_t NextCharacter(std::string_view input, std::size_t at)
{
    ++at;
    while (at < input.size() && (static_cast<unsigned char>(input[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

} // namespace

// Owns the three library objects and frees them together. The free functions accept null, so a
// Regex whose compilation failed can be destroyed as well. The const methods still write through
// data, since only the pointer itself is const.
struct Regex::Impl
{
    std::string pattern;
    std::string error;
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_match_data* data = nullptr; // reused by every search (single-threaded)
    int groupCount = 0;

    ~Impl()
    {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }

    // One search; rc as the library returns it.
    int Search(std::string_view input, std::size_t start, std::uint32_t flags) const
    {
        // The whole input is passed along with start, not a substring, so that look-behind, \b and
        // ^ see the text before start.
        return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(input.data()), input.size(), start, flags, data, context);
    }

    MatchInfo Read(std::string_view input, int rc) const
    {
        // groups has an entry for every group of the pattern, matched or not. rc is one more than
        // the highest group that took part: for "(a)|(b)" on "a" it is 2, so group 2 keeps its
        // defaults; on "b" it is 3 and group 1 is PCRE2_UNSET.
        MatchInfo info;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        info.groups.resize(static_cast<std::size_t>(groupCount) + 1);
        for (int k = 0; k <= groupCount; ++k)
        {
            if (k >= rc || ovector[2 * k] == PCRE2_UNSET)
                continue;
            Group& group = info.groups[static_cast<std::size_t>(k)];
            group.matched = true;
            group.offset = ovector[2 * k];
            // \K can put the start after the end; such a match is empty.
            group.length = ovector[2 * k + 1] > ovector[2 * k] ? ovector[2 * k + 1] - ovector[2 * k] : 0;
            group.value = std::string(input.substr(group.offset, group.length));
        }
        return info;
    }

    // Calls found(match) for each successive match (at most count when count >= 0). Returns
    // Match, NoMatch, TimedOut or Error.
    template <typename Found>
    Outcome Each(std::string_view input, int count, std::string& errorText, Found&& found) const
    {
        // Empty matches need care to avoid looping on one spot. For "a*" on "baa", the first match
        // is empty at 0; the anchored non-empty retry there fails, start moves to 1 and "aa"
        // matches up to 3; then an empty match at 3 is found and its retry ends the loop. That
        // makes three matches.
        std::size_t start = 0;
        std::uint32_t flags = 0;
        int seen = 0;
        while (count < 0 || seen < count)
        {
            if (start > input.size())
                break;
            const int rc = Search(input, start, flags);
            if (rc == PCRE2_ERROR_NOMATCH)
            {
                // With no flags set the search covered all the remaining text, so nothing further
                // can match.
                if (flags == 0)
                    break;
                // No non-empty match where the empty one was: move on by one character.
                flags = 0;
                if (start >= input.size())
                    break;
                start = NextCharacter(input, start);
                continue;
            }
            // found may already have run for earlier matches by now, so callers must discard what
            // they gathered when this outcome comes back.
            if (rc < 0)
            {
                errorText = ErrorText(rc);
                return IsLimit(rc) ? Outcome::TimedOut : Outcome::Error;
            }
            const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
            // Both ends are copied out before found runs, because a search made from the callback
            // with the same Regex would overwrite the offsets. Taking the larger end keeps start
            // from moving back when \K puts the match start after its end.
            const std::size_t matchStart = ovector[0];
            const std::size_t matchEnd = std::max(ovector[0], ovector[1]);
            found(Read(input, rc));
            ++seen;
            start = matchEnd;
            // After an empty match, the next search tries for a non-empty one at the same place
            // before moving on.
            flags = matchStart == matchEnd ? (PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED) : 0;
        }
        return seen > 0 ? Outcome::Match : Outcome::NoMatch;
    }
};

const std::string& Regex::MatchInfo::Value() const
{
    static const std::string empty;
    return groups.empty() ? empty : groups[0].value;
}

Regex::Regex(std::string_view pattern) : Regex(pattern, Options{}) {}

Regex::Regex(std::string_view pattern, const Options& options) : _impl(std::make_unique<Impl>())
{
    // Pattern() returns the text as the caller gave it, not the translated form.
    _impl->pattern = std::string(pattern);
    const std::string translated = TranslateConditionals(pattern);
    // UTF and UCP make matching work on characters and give classes such as \w their Unicode
    // meaning. The third flag lets the input hold invalid UTF-8 without the search failing with an
    // error.
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (options.ignoreCase)
        flags |= PCRE2_CASELESS;
    if (options.multiline)
        flags |= PCRE2_MULTILINE;
    if (options.singleline)
        flags |= PCRE2_DOTALL;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    _impl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(), flags, &errorCode,
                                &errorOffset, nullptr);
    if (_impl->code == nullptr)
    {
        // The offset counts bytes in the translated text, in which each rewritten condition is two
        // bytes longer than in the original.
        _impl->error = ErrorText(errorCode) + " at offset " + std::to_string(errorOffset);
        return;
    }
    std::uint32_t captures = 0;
    pcre2_pattern_info(_impl->code, PCRE2_INFO_CAPTURECOUNT, &captures);
    _impl->groupCount = static_cast<int>(captures);
    _impl->context = pcre2_match_context_create(nullptr);
    // Sized from the pattern, so there is room for the offsets of every group and a successful
    // search cannot return 0.
    _impl->data = pcre2_match_data_create_from_pattern(_impl->code, nullptr);
    if (_impl->context == nullptr || _impl->data == nullptr)
    {
        _impl->error = "out of memory";
        // IsValid looks at code alone, so it must be null again for the operations to report the
        // error.
        pcre2_code_free(_impl->code);
        _impl->code = nullptr;
        return;
    }
    // Running into either limit makes pcre2_match return a code that IsLimit recognises.
    pcre2_set_match_limit(_impl->context, options.matchLimit);
    pcre2_set_depth_limit(_impl->context, options.depthLimit);
}

// Defaulted here, where Impl is complete, since unique_ptr needs that to delete it. A moved-from
// Regex has a null _impl, which IsValid, Error and Pattern check for.
Regex::~Regex() = default;
Regex::Regex(Regex&& other) noexcept = default;
Regex& Regex::operator=(Regex&& other) noexcept = default;

bool Regex::IsValid() const { return _impl && _impl->code != nullptr; }

const std::string& Regex::Error() const
{
    static const std::string moved = "moved-from regular expression";
    return _impl ? _impl->error : moved;
}

const std::string& Regex::Pattern() const
{
    static const std::string empty;
    return _impl ? _impl->pattern : empty;
}

int Regex::GroupCount() const { return IsValid() ? _impl->groupCount : 0; }

int Regex::GroupNumber(std::string_view name) const
{
    if (!IsValid())
        return -1;
    // The library wants a NUL-terminated name, which a string_view doesn't promise. Its negative
    // results, for an unknown name or one shared by several groups, all become -1.
    const std::string text(name);
    const int number = pcre2_substring_number_from_name(_impl->code, reinterpret_cast<PCRE2_SPTR>(text.c_str()));
    return number < 0 ? -1 : number;
}

// Returns the outcome instead of a bool so that an exhausted budget isn't mistaken for no match.
Regex::Outcome Regex::IsMatch(std::string_view input) const { return Match(input).outcome; }

Regex::MatchResult Regex::Match(std::string_view input, std::size_t start) const
{
    MatchResult result;
    if (!IsValid())
    {
        result.outcome = Outcome::Error;
        result.error = Error();
        return result;
    }
    // A start equal to the size is still searched, because an empty match can occur at the very
    // end.
    if (start > input.size())
        return result;
    const int rc = _impl->Search(input, start, 0);
    if (rc == PCRE2_ERROR_NOMATCH)
        return result;
    if (rc < 0)
    {
        result.outcome = IsLimit(rc) ? Outcome::TimedOut : Outcome::Error;
        result.error = ErrorText(rc);
        return result;
    }
    result.outcome = Outcome::Match;
    result.match = _impl->Read(input, rc);
    return result;
}

Regex::MatchesResult Regex::Matches(std::string_view input) const
{
    MatchesResult result;
    if (!IsValid())
    {
        result.outcome = Outcome::Error;
        result.error = Error();
        return result;
    }
    result.outcome = _impl->Each(input, -1, result.error, [&](MatchInfo info) { result.matches.push_back(std::move(info)); });
    // A list cut short would look complete, so matches found before the failure are dropped.
    if (result.outcome == Outcome::TimedOut || result.outcome == Outcome::Error)
        result.matches.clear();
    return result;
}

namespace
{

// Expands a replacement template for one match.
void Expand(std::string& out, std::string_view replacement, const Regex::MatchInfo& match, std::string_view input,
            const Regex& regex)
{
    // Null means that no group has this number. A group that exists but did not take part gives
    // its empty value and so expands to nothing.
    auto group = [&](std::size_t number) -> const std::string* {
        return number < match.groups.size() ? &match.groups[number].value : nullptr;
    };
    std::size_t i = 0;
    while (i < replacement.size())
    {
        const char c = replacement[i];
        // A '$' at the very end has nothing to select and is kept as text.
        if (c != '$' || i + 1 >= replacement.size())
        {
            out += c;
            ++i;
            continue;
        }
        const char next = replacement[i + 1];
        if (next == '$')
        {
            out += '$';
            i += 2;
        }
        else if (next == '&')
        {
            out += match.Value();
            i += 2;
        }
        else if (next == '`')
        {
            out.append(input.substr(0, match.Offset()));
            i += 2;
        }
        else if (next == '\'')
        {
            // substr throws for a position beyond the end, hence the cap at the input size.
            out.append(input.substr(std::min(input.size(), match.Offset() + match.Length())));
            i += 2;
        }
        else if (next == '_')
        {
            out.append(input);
            i += 2;
        }
        else if (next == '+')
        {
            // The group with the highest number, even if it did not match, in which case nothing
            // is added.
            if (match.groups.size() > 1)
                out += match.groups.back().value;
            i += 2;
        }
        else if (std::isdigit(static_cast<unsigned char>(next)))
        {
            // The longest run of digits that names an existing group.
            std::size_t end = i + 1;
            while (end < replacement.size() && std::isdigit(static_cast<unsigned char>(replacement[end])))
                ++end;
            bool done = false;
            // Tries the full run of digits first and then drops one from the right each time. With
            // three groups, "$12" finds no group 12, then takes group 1 and leaves "2" to be
            // copied as text.
            for (std::size_t stop = end; stop > i + 1 && !done; --stop)
            {
                const std::string digits(replacement.substr(i + 1, stop - i - 1));
                // Nine digits at most keep stoul within range; longer runs are shortened until
                // they fit.
                if (digits.size() > 9)
                    continue;
                if (const std::string* value = group(static_cast<std::size_t>(std::stoul(digits))))
                {
                    out += *value;
                    i = stop;
                    done = true;
                }
            }
            if (!done)
            {
                // Only the '$' is consumed, so the digits after it are copied by the following
                // passes.
                out += '$';
                ++i;
            }
        }
        else if (next == '{')
        {
            // Without a closing '}' the name is empty and value stays null, so the '$' is written
            // as text. This is also why close can be used below once value is set.
            const std::size_t close = replacement.find('}', i + 2);
            const std::string_view name =
                close == std::string_view::npos ? std::string_view() : replacement.substr(i + 2, close - i - 2);
            const std::string* value = nullptr;
            if (IsDigits(name) && name.size() <= 9)
                value = group(static_cast<std::size_t>(std::stoul(std::string(name))));
            else if (!name.empty())
            {
                const int number = regex.GroupNumber(name);
                value = number >= 0 ? group(static_cast<std::size_t>(number)) : nullptr;
            }
            if (value != nullptr)
            {
                out += *value;
                i = close + 1;
            }
            else
            {
                out += '$';
                ++i;
            }
        }
        else
        {
            out += '$';
            ++i;
        }
    }
}

} // namespace

Regex::TextResult Regex::Replace(std::string_view input, std::string_view replacement, int count) const
{
    // The template is expanded afresh for each match by the other overload. The lambda may hold
    // references because it is used only during this call.
    return Replace(
        input,
        [&](const MatchInfo& match) {
            std::string text;
            Expand(text, replacement, match, input, *this);
            return text;
        },
        count);
}

Regex::TextResult Regex::Replace(std::string_view input, const Evaluator& evaluator, int count) const
{
    TextResult result;
    if (!IsValid())
    {
        result.outcome = Outcome::Error;
        result.error = Error();
        return result;
    }
    // copied is the end of the last match handled. Replacing "\d+" by "#" in "a12b3" appends "a#"
    // and sets it to 3, then appends "b#" and sets it to 5, giving "a#b#".
    std::size_t copied = 0;
    std::string text;
    result.outcome = _impl->Each(input, count, result.error, [&](const MatchInfo& match) {
        text.append(input.substr(copied, match.Offset() - copied));
        // An empty evaluator is not called, and the matches are removed.
        text += evaluator ? evaluator(match) : std::string();
        copied = match.Offset() + match.Length();
    });
    if (result.outcome == Outcome::TimedOut || result.outcome == Outcome::Error)
        return result;
    // Also carries over, unchanged, any matches left after count was reached.
    text.append(input.substr(copied));
    result.text = std::move(text);
    return result;
}

Regex::SplitResult Regex::Split(std::string_view input) const
{
    SplitResult result;
    if (!IsValid())
    {
        result.outcome = Outcome::Error;
        result.error = Error();
        return result;
    }
    // Splitting "a1b2" by "(\d)" gives "a", "1", "b", "2" and "", since a match at the end leaves
    // an empty last piece. Groups that did not take part add nothing, so the number of parts can
    // vary from match to match.
    std::size_t copied = 0;
    result.outcome = _impl->Each(input, -1, result.error, [&](const MatchInfo& match) {
        result.parts.emplace_back(input.substr(copied, match.Offset() - copied));
        for (std::size_t k = 1; k < match.groups.size(); ++k)
        {
            if (match.groups[k].matched)
                result.parts.push_back(match.groups[k].value);
        }
        copied = match.Offset() + match.Length();
    });
    if (result.outcome == Outcome::TimedOut || result.outcome == Outcome::Error)
    {
        result.parts.clear();
        return result;
    }
    // Runs without any match too, so the whole input, even an empty one, then comes back as a
    // single part.
    result.parts.emplace_back(input.substr(copied));
    return result;
}

std::string Regex::Escape(std::string_view text)
{
    std::string out;
    // Works byte by byte; the bytes of non-ASCII characters reach the default case and are kept.
    // '-' is kept as well, which matters only inside a character class.
    for (char c : text)
    {
        switch (c)
        {
        case '\\': case '^': case '$': case '.': case '|': case '?': case '*': case '+': case '(': case ')':
        case '[': case ']': case '{': case '}': case '#':
            out += '\\';
            out += c;
            break;
        // Spaces, like '#' above, have a special meaning only in extended mode, where an unescaped
        // one would be ignored.
        case ' ':
            out += "\\ ";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

} // namespace engine
