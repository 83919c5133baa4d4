// Everything that touches the JSON library lives in this one file, so that no header of the
// engine names it (it is heavy to compile): the dynamic Value, the Reader and the Writer, and the
// parse entry point they share.

#include "engine/json/Reader.h"
#include "engine/json/Value.h"
#include "engine/json/Writer.h"
#include "engine/json/detail/TextScan.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine::json
{

// Ordered, so that members come out in the order they were written (records: declaration order).
using Tree = nlohmann::ordered_json;

// A Value without an Impl is JSON null, so a default Value allocates nothing.
struct Value::Impl
{
    Tree tree;
};

namespace detail
{

// The bridge between Value and its tree, used by the Reader and the Writer too. Read allocates
// nothing, Write makes the Impl on demand, Make turns a null tree back into a Value without one.
struct ValueAccess
{
    static const Tree& Read(const Value& value);
    static Tree& Write(Value& value);
    static Value Make(Tree tree);
};

} // namespace detail

namespace
{

using detail::IsJsonSpace;
using detail::kMaxDepth;
using detail::MeasureFirstValue;
using detail::ReplaceInvalidUtf8;

Value::Kind KindOf(const Tree& tree)
{
    switch (tree.type())
    {
    case Tree::value_t::boolean:
        return Value::Kind::Bool;
    case Tree::value_t::number_integer:
    // The parser stores 5 as unsigned and -5 as signed; callers see one kind for both.
    case Tree::value_t::number_unsigned:
        return Value::Kind::Integer;
    // The spelling decides, not the value: 1.0 and 1e2 are floats, and so is an integer too large
    // for 64 bits.
    case Tree::value_t::number_float:
        return Value::Kind::Float;
    case Tree::value_t::string:
        return Value::Kind::String;
    case Tree::value_t::array:
        return Value::Kind::Array;
    case Tree::value_t::object:
        return Value::Kind::Object;
    default:
        // null, and the binary and discarded kinds that a text never produces
        return Value::Kind::Null;
    }
}

const char* KindName(Value::Kind kind)
{
    switch (kind)
    {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Bool:
        return "a bool";
    case Value::Kind::Integer:
        return "an integer";
    case Value::Kind::Float:
        return "a number with a fraction";
    case Value::Kind::String:
        return "a string";
    case Value::Kind::Array:
        return "an array";
    case Value::Kind::Object:
        return "an object";
    }
    return "?";
}

// The indent of -1 puts everything on one line without spaces; `false` keeps non-ASCII characters
// as UTF-8 instead of escaping them.
std::string DumpCompact(const Tree& tree)
{
    // `replace`: a string holding ill-formed UTF-8 must not make dump() throw.
    return tree.dump(-1, ' ', false, Tree::error_handler_t::replace);
}

std::string CleanMessage(const char* what)
{
    // The library prefixes "[json.exception.parse_error.101] "; callers want the sentence only.
    std::string message(what);
    if (!message.empty() && message.front() == '[')
    {
        const auto close = message.find("] ");
        if (close != std::string::npos)
            message.erase(0, close + 2);
    }
    // It also quotes the text it was reading ("; last read: '...'"), which can be a piece of a
    // secret (a token in a damaged file): the message keeps its position and reason only. What
    // was expected is kept when it is one of the library's own token names.
    const auto quoted = message.find("; last read: ");
    if (quoted == std::string::npos)
        return message;
    static constexpr std::string_view kExpected[] = {
        "true literal", "false literal", "null literal", "string literal", "number literal", "'['", "'{'",
        "']'", "'}'", "':'", "','", "end of input", "'[', '{', or a literal"};
    std::string expected;
    // The match includes the quote that closes the quoted text and must reach the end of the
    // message: "...; last read: 'x'; expected end of input" yields "; expected end of input".
    for (const std::string_view name : kExpected)
        if (message.ends_with("'; expected " + std::string(name)))
            expected = "; expected " + std::string(name);
    // Cuts to the end of the message, so the expected token has to be picked out before this.
    message.erase(quoted);
    return message + expected;
}

// Parses without throwing; on failure `out` is untouched and the result names the problem.
ParseResult ParseText(std::string_view text, const ParseOptions& options, Tree& out)
{
    // `text` may point into this string from here on, so it must live until the parse is over.
    std::string cleaned;
    if (options.replaceInvalidUtf8)
    {
        cleaned = ReplaceInvalidUtf8(text);
        text = cleaned;
    }

    // Measured before the library sees the text, so one that is too deep builds no tree. Copying,
    // comparing and dumping a tree recurse once per level and would use up the stack on extreme
    // nesting.
    const detail::Extent extent = MeasureFirstValue(text);
    if (extent.maxDepth > kMaxDepth)
        return ParseResult::Failure("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // Without a complete first value there is no end to cut or check at; the whole text goes to
    // the library, which words the error.
    if (extent.complete)
    {
        // For `{"a":1} x` the value ends at offset 7: with ignoreTrailing the library sees those 7
        // bytes, otherwise the loop skips the space and reports offset 8.
        if (options.ignoreTrailing)
            text = text.substr(0, extent.end);
        else
        {
            // The library stops at a zero byte as if the text ended there; a strict read must not
            // take "{...}\0junk" for a whole text.
            for (std::size_t i = extent.end; i < text.size(); ++i)
                if (!IsJsonSpace(text[i]))
                    return ParseResult::Failure(
                        "JSON does not parse: unexpected bytes after the value at offset " +
                        std::to_string(i));
        }
    }

    try
    {
        // The tree is built as a temporary and moved into `out` only when complete; a throw comes
        // before the assignment.
        out = Tree::parse(text.begin(), text.end());
        return ParseResult::Success();
    }
    catch (const Tree::exception& e)
    {
        return ParseResult::Failure("JSON does not parse: " + CleanMessage(e.what()));
    }
    catch (const std::exception& e)
    {
        return ParseResult::Failure(std::string("JSON does not parse: ") + e.what());
    }
}

} // namespace

namespace detail
{

// The reference points into the Value's Impl, so it dangles once the Value is destroyed or another
// one is assigned to it.
const Tree& ValueAccess::Read(const Value& value)
{
    static const Tree null;
    return value._impl ? value._impl->tree : null;
}

Tree& ValueAccess::Write(Value& value)
{
    if (!value._impl)
        value._impl = std::make_unique<Value::Impl>();
    return value._impl->tree;
}

// Takes the tree by value: Get, At and ReadValue pass a reference and pay for a deep copy, while
// Parse and TakeValue move theirs in.
Value ValueAccess::Make(Tree tree)
{
    Value value;
    if (!tree.is_null())
        value._impl = std::make_unique<Value::Impl>(Value::Impl{std::move(tree)});
    return value;
}

} // namespace detail

// ---- Value

using detail::ValueAccess;

Value::Value() noexcept = default;
Value::Value(std::nullptr_t) noexcept {}
Value::Value(bool value)
{
    ValueAccess::Write(*this) = value;
}
// Without this overload a plain int would be ambiguous between bool, std::int64_t and double.
Value::Value(int value)
{
    ValueAccess::Write(*this) = static_cast<std::int64_t>(value);
}
Value::Value(std::int64_t value)
{
    ValueAccess::Write(*this) = value;
}
Value::Value(double value)
{
    ValueAccess::Write(*this) = value;
}
// Without this overload a string literal would convert to bool, which ranks above the conversion
// to string_view. A null pointer becomes an empty string, not JSON null.
Value::Value(const char* value)
{
    ValueAccess::Write(*this) = std::string(value ? value : "");
}
Value::Value(std::string_view value)
{
    ValueAccess::Write(*this) = std::string(value);
}
Value::Value(const std::string& value)
{
    ValueAccess::Write(*this) = value;
}

// A deep copy: two Values share no nodes, so changing one leaves the other as it was.
Value::Value(const Value& other)
{
    if (other._impl)
        _impl = std::make_unique<Impl>(*other._impl);
}

// The source is left without an Impl and so reads as null.
Value::Value(Value&& other) noexcept = default;

Value& Value::operator=(const Value& other)
{
    // The copy is finished before the old tree is freed, so a failed allocation leaves this value
    // unchanged.
    if (this != &other)
        _impl = other._impl ? std::make_unique<Impl>(*other._impl) : nullptr;
    return *this;
}

Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

Value Value::EmptyArray()
{
    return ValueAccess::Make(Tree::array());
}
Value Value::EmptyObject()
{
    return ValueAccess::Make(Tree::object());
}

// Parses into a local tree, so `out` keeps its old value on failure. The text `null` succeeds and
// gives a Value without an Impl.
ParseResult Value::Parse(std::string_view text, Value& out, const ParseOptions& options)
{
    Tree tree;
    ParseResult result = ParseText(text, options, tree);
    if (result.ok)
        out = ValueAccess::Make(std::move(tree));
    return result;
}

std::string Value::Dump() const
{
    return DumpCompact(ValueAccess::Read(*this));
}

Value::Kind Value::GetKind() const
{
    return KindOf(ValueAccess::Read(*this));
}

bool Value::AsBool(bool fallback) const
{
    const Tree& tree = ValueAccess::Read(*this);
    return tree.is_boolean() ? tree.get<bool>() : fallback;
}

// Converts nothing but integers: 1.0 gives the fallback, and so does 9223372036854775808, one past
// the largest std::int64_t.
std::int64_t Value::AsInt64(std::int64_t fallback) const
{
    const Tree& tree = ValueAccess::Read(*this);
    // is_number_integer() is true for unsigned numbers as well, hence the second test.
    if (tree.is_number_integer() && !tree.is_number_unsigned())
        return tree.get<std::int64_t>();
    if (tree.is_number_unsigned())
    {
        const auto u = tree.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(u);
    }
    return fallback;
}

// Integers are accepted too, rounded where a double cannot hold them: 9007199254740993 becomes
// 9007199254740992.
double Value::AsDouble(double fallback) const
{
    const Tree& tree = ValueAccess::Read(*this);
    return tree.is_number() ? tree.get<double>() : fallback;
}

std::string Value::AsString(std::string_view fallback) const
{
    const Tree& tree = ValueAccess::Read(*this);
    return tree.is_string() ? tree.get<std::string>() : std::string(fallback);
}

std::size_t Value::Size() const
{
    const Tree& tree = ValueAccess::Read(*this);
    // The library's size() is 1 for a string, number or bool, so the kind has to be tested first.
    return tree.is_array() || tree.is_object() ? tree.size() : 0;
}

// A member that holds null counts as present, whereas Get returns the same null Value for it as
// for a missing one.
bool Value::Has(std::string_view key) const
{
    const Tree& tree = ValueAccess::Read(*this);
    return tree.is_object() && tree.find(key) != tree.end();
}

// Returns a deep copy: changes to it reach this Value only when written back with Set.
Value Value::Get(std::string_view key) const
{
    const Tree& tree = ValueAccess::Read(*this);
    if (!tree.is_object())
        return {};
    // The ordered map is a vector searched from the front, so the cost grows with the number of
    // members.
    auto it = tree.find(key);
    return it == tree.end() ? Value() : ValueAccess::Make(*it);
}

Value Value::At(std::size_t index) const
{
    const Tree& tree = ValueAccess::Read(*this);
    if (!tree.is_array() || index >= tree.size())
        return {};
    return ValueAccess::Make(tree[index]);
}

std::vector<std::string> Value::Keys() const
{
    std::vector<std::string> keys;
    const Tree& tree = ValueAccess::Read(*this);
    if (tree.is_object())
    {
        keys.reserve(tree.size());
        for (auto it = tree.begin(); it != tree.end(); ++it)
            keys.push_back(it.key());
    }
    return keys;
}

// Turns anything that is not an object into an empty one first, dropping its content: on [1,2],
// Set("a", 3) leaves {"a":3}.
void Value::Set(std::string_view key, Value value)
{
    Tree& tree = ValueAccess::Write(*this);
    if (!tree.is_object())
        tree = Tree::object();
    // `value` is the callee's own copy, so its tree can be moved out, and v.Set("old", v) stores v
    // as it was before the call.
    Tree member = value._impl ? std::move(value._impl->tree) : Tree();
    // A new key goes to the end; an existing one keeps its place and gets the new content.
    tree[std::string(key)] = std::move(member);
}

// Like Set, replaces anything that is not an array by an empty one. Pushing a null Value still
// adds an element, so the size grows by one.
void Value::Push(Value value)
{
    Tree& tree = ValueAccess::Write(*this);
    if (!tree.is_array())
        tree = Tree::array();
    tree.push_back(value._impl ? std::move(value._impl->tree) : Tree());
}

bool Value::Remove(std::string_view key)
{
    // Looks at _impl directly, because ValueAccess::Write would allocate an Impl just to find
    // nothing.
    if (!_impl || !_impl->tree.is_object())
        return false;
    return _impl->tree.erase(std::string(key)) > 0;
}

// Member order counts, as the objects compare as vectors: {"a":1,"b":2} differs from
// {"b":2,"a":1}. Numbers compare across kinds, so 1 equals 1.0.
bool operator==(const Value& a, const Value& b)
{
    return ValueAccess::Read(a) == ValueAccess::Read(b);
}

// ---- Reader

struct Reader::Impl
{
    // One step on the way from the root to the current node; it records how the node was reached
    // so that Path() can name it.
    struct Frame
    {
        const Tree* node;
        std::string_view key; // the member name that led here, when entered by name
        std::size_t index;    // the element index that led here, when entered by index of an array
        bool byKey;
        // Where the next search by name in this object starts: just after the member found last.
        // Records read their members in about the order they are written, so most searches end at
        // their first compare.
        std::size_t nextMember = 0;
    };

    Tree owned;
    // Holds at least the root frame once a constructor is done, and Leave keeps that one, so
    // Node() can call back() unchecked.
    std::vector<Frame> frames;
    std::string error;
    // Not cleared again: after the first failure the reads return early and leave their outputs
    // alone.
    bool failed = false;

    const Tree& Node() const { return *frames.back().node; }

    // Starts at frame 1, since the root is the "$". Entering "items", then index 2, then "id"
    // gives "$.items[2].id".
    std::string Path() const
    {
        std::string path = "$";
        for (std::size_t i = 1; i < frames.size(); ++i)
        {
            if (frames[i].byKey)
            {
                path += '.';
                path.append(frames[i].key);
            }
            else
            {
                path += '[';
                path += std::to_string(frames[i].index);
                path += ']';
            }
        }
        return path;
    }

    // Keeps the first message, which is nearest to the cause.
    void Fail(std::string message)
    {
        if (failed)
            return;
        failed = true;
        error = std::move(message);
    }
};

Reader::Reader(std::string_view text, const ParseOptions& options) : _impl(std::make_unique<Impl>())
{
    ParseResult parsed = ParseText(text, options, _impl->owned);
    if (!parsed.ok)
        _impl->Fail(std::move(parsed.error));
    // Pushed after a failed parse too: `owned` is then null, and Current(), Size() and Leave()
    // still have a node to work on.
    _impl->frames.push_back({&_impl->owned, {}, 0, false});
}

// Reads the caller's tree in place, without a copy: `root` must outlive the reader and stay
// unchanged meanwhile.
Reader::Reader(const Value& root) : _impl(std::make_unique<Impl>())
{
    _impl->frames.push_back({&ValueAccess::Read(root), {}, 0, false});
}

Reader::~Reader() = default;

bool Reader::Failed() const
{
    return _impl->failed;
}
const std::string& Reader::Error() const
{
    return _impl->error;
}
ParseResult Reader::Result() const
{
    return _impl->failed ? ParseResult::Failure(_impl->error) : ParseResult();
}

Value::Kind Reader::Current() const
{
    return KindOf(_impl->Node());
}

// A missing key returns false without failing the reader, so the caller decides whether the member
// is optional. Each true result needs one Leave().
bool Reader::Enter(std::string_view key)
{
    Impl::Frame& frame = _impl->frames.back();
    const Tree& node = *frame.node;
    if (_impl->failed || !node.is_object())
        return false;
    // Member names are unique in the tree: a search that wraps around finds what find would. The
    // members are a vector (whose operator[] the map hides behind its own, by name).
    const auto members = node.get_ref<const Tree::object_t&>().begin();
    const std::size_t count = node.size();
    // With members a, b, c: after "a" the search starts at b, so "b" matches at once; asking for
    // "a" again then looks at c and wraps round. After "c", nextMember is 3 and the search
    // restarts at 0. A missing key costs one compare per member.
    std::size_t i = frame.nextMember < count ? frame.nextMember : 0;
    for (std::size_t tried = 0; tried < count; ++tried, i = i + 1 == count ? 0 : i + 1)
    {
        if (members[i].first == key)
        {
            // Must come before the push, which may reallocate the frames and leave `frame`
            // dangling.
            frame.nextMember = i + 1;
            // The key view points into the tree, which lives as long as the reader.
            _impl->frames.push_back({&members[i].second, std::string_view(members[i].first), 0, true});
            return true;
        }
    }
    return false;
}

// Also walks an object's members in stored order, with KeyAt giving the names; such a frame counts
// as entered by name, so the path shows ".name" rather than "[1]".
bool Reader::EnterIndex(std::size_t index)
{
    const Tree& node = _impl->Node();
    if (_impl->failed || index >= node.size())
        return false;
    if (node.is_array())
    {
        _impl->frames.push_back({&node[index], {}, index, false});
        return true;
    }
    if (node.is_object())
    {
        const auto& member = node.get_ref<const Tree::object_t&>().begin()[index];
        _impl->frames.push_back({&member.second, std::string_view(member.first), 0, true});
        return true;
    }
    // Reached by index 0 on a string, number or bool, whose size() of 1 passes the bounds check.
    return false;
}

std::string_view Reader::KeyAt(std::size_t index) const
{
    const Tree& node = _impl->Node();
    if (!node.is_object() || index >= node.size())
        return {};
    return node.get_ref<const Tree::object_t&>().begin()[index].first;
}

// Works after a failure too, so callers can unwind what they entered. The parent's frame comes
// back with its nextMember, and the search by name goes on from there.
void Reader::Leave()
{
    if (_impl->frames.size() > 1)
        _impl->frames.pop_back();
}

std::size_t Reader::Size() const
{
    const Tree& node = _impl->Node();
    return node.is_array() || node.is_object() ? node.size() : 0;
}

// Unlike Enter, a mismatch here fails the whole reader.
bool Reader::ExpectObject()
{
    if (_impl->failed)
        return false;
    if (_impl->Node().is_object())
        return true;
    FailExpected("an object");
    return false;
}

bool Reader::ExpectArray()
{
    if (_impl->failed)
        return false;
    if (_impl->Node().is_array())
        return true;
    FailExpected("an array");
    return false;
}

// As in the other reads, `out` is written only on success, so a default set beforehand survives a
// failure.
bool Reader::ReadBool(bool& out)
{
    if (_impl->failed)
        return false;
    const Tree& node = _impl->Node();
    if (!node.is_boolean())
    {
        FailExpected("a bool");
        return false;
    }
    out = node.get<bool>();
    return true;
}

bool Reader::ReadInt64(std::int64_t& out, std::int64_t min, std::int64_t max)
{
    if (_impl->failed)
        return false;
    const Tree& node = _impl->Node();
    // Must come before the is_number_integer() branch, which would accept unsigned numbers too and
    // wrap those above the std::int64_t range to negative ones.
    if (node.is_number_unsigned())
    {
        const auto value = node.get<std::uint64_t>();
        // A negative max is caught first: cast to unsigned, -1 would become 18446744073709551615
        // and let everything through.
        if (max < 0 || value > static_cast<std::uint64_t>(max))
        {
            Fail("integer " + std::to_string(value) + " out of range");
            return false;
        }
        out = static_cast<std::int64_t>(value);
        return true;
    }
    if (node.is_number_integer())
    {
        const auto value = node.get<std::int64_t>();
        if (value < min || value > max)
        {
            Fail("integer " + std::to_string(value) + " out of range");
            return false;
        }
        out = value;
        return true;
    }
    FailExpected("an integer");
    return false;
}

bool Reader::ReadUint64(std::uint64_t& out, std::uint64_t max)
{
    if (_impl->failed)
        return false;
    const Tree& node = _impl->Node();
    if (node.is_number_unsigned())
    {
        const auto value = node.get<std::uint64_t>();
        if (value > max)
        {
            Fail("integer " + std::to_string(value) + " out of range");
            return false;
        }
        out = value;
        return true;
    }
    if (node.is_number_integer())
    {
        Fail("integer " + std::to_string(node.get<std::int64_t>()) + " out of range");
        return false;
    }
    FailExpected("an integer");
    return false;
}

bool Reader::ReadDouble(double& out)
{
    if (_impl->failed)
        return false;
    const Tree& node = _impl->Node();
    if (!node.is_number())
    {
        FailExpected("a number");
        return false;
    }
    out = node.get<double>();
    return true;
}

bool Reader::ReadFloat(float& out)
{
    double value = 0;
    if (!ReadDouble(value))
        return false;
    // Converting a double beyond the float range is undefined behaviour, so 1e39 is refused here
    // (the largest float is about 3.4e38). Smaller numbers are merely rounded to the nearest
    // float.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        Fail("number out of range for a float");
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool Reader::ReadString(std::string& out)
{
    if (_impl->failed)
        return false;
    const Tree& node = _impl->Node();
    if (!node.is_string())
    {
        FailExpected("a string");
        return false;
    }
    out = node.get_ref<const std::string&>();
    return true;
}

// Takes a node of whatever kind, so there is no mismatch to report. The deep copy stays valid
// after the reader is gone.
void Reader::ReadValue(Value& out)
{
    if (_impl->failed)
        return;
    out = ValueAccess::Make(_impl->Node());
}

// Builds, for example, "expected an object at $.items[2], found a string". It goes to Impl::Fail
// directly, since Reader::Fail would append the path a second time.
void Reader::FailExpected(std::string_view what)
{
    std::string message = "expected ";
    message.append(what);
    message += " at ";
    message += _impl->Path();
    message += ", found ";
    message += KindName(Current());
    _impl->Fail(std::move(message));
}

// The path is that of the current node, so call this before Leave() to name the place that is
// wrong.
void Reader::Fail(std::string_view message)
{
    std::string text(message);
    text += " at ";
    text += _impl->Path();
    _impl->Fail(std::move(text));
}

// ---- Writer

struct Writer::Impl
{
    Tree root;
    // Needed beside `root`, because a top-level null that was written looks the same as nothing
    // written.
    bool hasRoot = false;
    // Open containers, innermost last. The pointers stay valid: a container only grows while it is
    // the innermost one, so no open ancestor ever reallocates under a child.
    std::vector<Tree*> open;
    std::string pendingKey;
    // A flag of its own, because an empty string is a valid key.
    bool hasKey = false;

    // Puts the value at the top level, under the pending key or at the end of the innermost array.
    // Returns its place so that BeginObject and BeginArray can open it, or nullptr when it does
    // not fit there and is dropped.
    Tree* Place(Tree value)
    {
        if (open.empty())
        {
            if (hasRoot)
                return nullptr; // a second top-level value
            root = std::move(value);
            hasRoot = true;
            return &root;
        }
        Tree& container = *open.back();
        if (container.is_object())
        {
            if (!hasKey)
                return nullptr;
            hasKey = false;
            // A repeated key finds the earlier member: its value is replaced and its position
            // kept.
            Tree& slot = container[pendingKey];
            slot = std::move(value);
            return &slot;
        }
        container.push_back(std::move(value));
        return &container.back();
    }

    // An end that does not match the innermost container is ignored.
    void Close(bool object)
    {
        if (open.empty() || open.back()->is_object() != object)
            return;
        open.pop_back();
        // A key still waiting for its value is dropped with its object; otherwise the enclosing
        // object's next value would land under it.
        hasKey = false;
    }
};

Writer::Writer() : _impl(std::make_unique<Impl>()) {}
Writer::~Writer() = default;

void Writer::BeginObject()
{
    if (Tree* node = _impl->Place(Tree::object()))
        _impl->open.push_back(node);
}

void Writer::EndObject()
{
    _impl->Close(true);
}

void Writer::Key(std::string_view key)
{
    if (_impl->open.empty() || !_impl->open.back()->is_object())
        return;
    // The tree is untouched until the value arrives, so a second Key() in a row simply replaces
    // the first.
    _impl->pendingKey.assign(key);
    _impl->hasKey = true;
}

void Writer::BeginArray()
{
    if (Tree* node = _impl->Place(Tree::array()))
        _impl->open.push_back(node);
}

void Writer::EndArray()
{
    _impl->Close(false);
}

void Writer::Null()
{
    _impl->Place(Tree());
}
void Writer::Bool(bool value)
{
    _impl->Place(Tree(value));
}
void Writer::Int(std::int64_t value)
{
    _impl->Place(Tree(value));
}
void Writer::Uint(std::uint64_t value)
{
    _impl->Place(Tree(value));
}

void Writer::Float(float value)
{
    // JSON has no spelling for infinity or NaN. Null still fills the slot, so a pending key is
    // used up and array positions do not shift.
    if (!std::isfinite(value))
    {
        Null();
        return;
    }
    // Shortest digits for the float, read back as the double nearest to them, so that the
    // library's double printing shows those digits.
    char buffer[32];
    // 0.1f widened directly would print as 0.10000000149011612; here it becomes "0.1" and then the
    // double 0.1. The shortest form of a float fits easily into 32 characters.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Starts as the plain widening, which from_chars leaves in place if it fails.
    double widened = value;
    std::from_chars(buffer, written.ptr, widened);
    _impl->Place(Tree(widened));
}

void Writer::Double(double value)
{
    if (!std::isfinite(value))
    {
        Null();
        return;
    }
    _impl->Place(Tree(value));
}

void Writer::String(std::string_view value)
{
    _impl->Place(Tree(std::string(value)));
}

// Inserts a deep copy of a tree, not JSON text, under the same placing rules as the other values.
void Writer::Raw(const Value& value)
{
    _impl->Place(ValueAccess::Read(value));
}

// Can be called while containers are open: it prints what has been placed so far, and "null"
// before the first value.
std::string Writer::Dump() const
{
    return DumpCompact(_impl->root);
}

Value Writer::TakeValue()
{
    Value value = ValueAccess::Make(std::move(_impl->root));
    // A fresh Impl also drops the open pointers, which lead into the tree just moved away, and any
    // pending key; the writer can then start a new value.
    _impl = std::make_unique<Impl>();
    return value;
}

} // namespace engine::json
