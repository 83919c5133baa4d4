/*
 * Searches the project's headers for classes that declare `void ResetStatics(` and demands that
 * each is registered with engine::StaticState under its qualified name. Tokens cuts a header into
 * words and punctuation, ClassesWithResetStatics follows the braces to learn which class a
 * declaration stands in, and the last test asks IsRegistered for each name found. It is a small
 * scanner and no C++ parser, so the first test pins down on a sample the forms it has to tell
 * apart.
 */
#include "engine/core/StaticState.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The words and punctuation of a header, without comments, string literals or preprocessor lines.
std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while (i < text.size())
    {
        const char c = text[i];
        // Stops on the line break, which the last branch then drops as white space. Without one
        // the rest of the text is skipped.
        if (text.compare(i, 2, "//") == 0 || c == '#')
            i = text.find('\n', i) == std::string::npos ? text.size() : text.find('\n', i);
        else if (text.compare(i, 2, "/*") == 0)
            i = text.find("*/", i) == std::string::npos ? text.size() : text.find("*/", i) + 2;
        else if (c == '"' || c == '\'')
        {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. If the closing quote is missing, i passes the end and the outer loop stops.
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != c)
                j += text[j] == '\\' ? 2 : 1;
            i = j + 1;
        }
        else if (word(c))
        {
            // "::" belongs to the word, so a::b is one token and a nested namespace has its name
            // in one piece. A single colon stays a token of its own.
            std::size_t j = i;
            while (j < text.size() && (word(text[j]) || text.compare(j, 2, "::") == 0))
                j += text.compare(j, 2, "::") == 0 ? 2 : 1;
            tokens.push_back(text.substr(i, j - i));
            i = j;
        }
        else
        {
            if (!std::isspace(static_cast<unsigned char>(c)))
                tokens.emplace_back(1, c);
            ++i;
        }
    }
    return tokens;
}

// The qualified names of the classes of a header that declare `void ResetStatics(`.
std::vector<std::string> ClassesWithResetStatics(const std::string& text)
{
    struct Scope
    {
        bool isClass = false;
        std::string name; // empty for blocks that name nothing (functions, enumerations ...)
    };
    const std::vector<std::string> t = Tokens(text);
    // One entry for each open brace, innermost last. The name in opening has been read but its
    // brace has not come yet.
    std::vector<Scope> scopes;
    std::optional<Scope> opening;
    std::vector<std::string> found;
    for (std::size_t i = 0; i < t.size(); ++i)
    {
        // A namespace without a name falls through to the brace branch and gets an unnamed scope.
        if (t[i] == "namespace" && i + 1 < t.size() && t[i + 1] != "{")
            opening = Scope{false, t[++i]};
        else if ((t[i] == "class" || t[i] == "struct") && (i == 0 || t[i - 1] != "enum") && i + 1 < t.size())
        {
            // A definition when a brace comes before any ';' or '('; "class T" of a template's
            // parameters is none.
            std::size_t j = i + 2;
            // In `template <class T, class U = int>` T is followed by a comma and U by "=", so
            // neither is taken for a class.
            if (j < t.size() && (t[j] == ">" || t[j] == "," || t[j] == "="))
                continue;
            while (j < t.size() && t[j] != "{" && t[j] != ";" && t[j] != "(")
                ++j;
            if (j < t.size() && t[j] == "{")
                opening = Scope{true, t[i + 1]};
            // Steps back to just before the token that ended the search, so the loop's own ++i
            // hands the brace or semicolon to its branch.
            i = j - 1;
        }
        else if (t[i] == "{")
        {
            // Braces that name nothing are pushed too; otherwise the end of a function body would
            // close its class.
            scopes.push_back(opening.value_or(Scope{}));
            opening.reset();
        }
        else if (t[i] == "}")
        {
            if (!scopes.empty())
                scopes.pop_back();
        }
        else if (t[i] == ";")
            opening.reset();
        else if (t[i] == "ResetStatics" && i > 0 && t[i - 1] == "void" && i + 1 < t.size() && t[i + 1] == "(" &&
                 !scopes.empty() && scopes.back().isClass)
        {
            // Joins the named scopes from the outside in: "a::b", "Outer" and "Inner" give
            // "a::b::Outer::Inner".
            std::string name;
            for (const Scope& scope : scopes)
                if (!scope.name.empty())
                    name += (name.empty() ? "" : "::") + scope.name;
            found.push_back(name);
        }
    }
    return found;
}

TEST(StaticsRegistryTest, FindsTheClassesOfAHeader)
{
    // Holds the traps in one piece: a commented declaration, an enum class, template parameters, a
    // base with angle brackets, a nested class, braces within a function and a forward
    // declaration.
    const std::string header = R"(
namespace a::b
{
// static void ResetStatics(); in a comment
enum class Kind { One };
template <class T, class U = int> class Base;
class Outer final : public Base<int>
{
public:
    static void ResetStatics() { x = 0; }
    struct Inner
    {
        static void ResetStatics();
    };
    void Other() { if (x) { } }
};
struct Plain;
} // namespace a::b
)";
    EXPECT_EQ(ClassesWithResetStatics(header), (std::vector<std::string>{"a::b::Outer", "a::b::Outer::Inner"}));
}

TEST(StaticsRegistryTest, EveryClassWhoseHeaderDeclaresResetStaticsIsRegistered)
{
    namespace fs = std::filesystem;
    int classes = 0;
    for (const char* top : {"engine", "framework", "game", "app"})
    {
        const fs::path folder = fs::path(VOR_SOURCE_DIR) / top;
        // A missing folder is passed over without a failure, so the count at the end is what
        // reveals a wrong source path.
        if (!fs::exists(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
        {
            if (!entry.is_regular_file() || entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (const std::string& owner : ClassesWithResetStatics(text.str()))
            {
                ++classes;
                // An EXPECT, so one run lists each class that is missing and not just the first.
                EXPECT_TRUE(engine::StaticState::IsRegistered(owner))
                    << owner << " (" << fs::relative(entry.path(), VOR_SOURCE_DIR).string()
                    << ") declares ResetStatics but does not register it: add VOR_REGISTER_STATICS(\"" << owner
                    << "\", ...) beside its statics";
            }
        }
    }
    // The scan must have found the framework's and the game's classes, or it checked nothing.
    EXPECT_GT(classes, 0);
}

} // namespace
