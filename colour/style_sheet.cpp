// SPDX-License-Identifier: MIT
#include "style_sheet.h"

#include "colour_spaces.h"
#include "css_names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace colour {

namespace {

// Blocks nested deeper than any real sheet nests are skipped, with the sheet said to be
// read in part; a variable that needs more than so many others, or grows beyond so many
// bytes, stands for nothing (as a cycle does in a browser).
constexpr std::size_t kDeepest = 256;
constexpr std::size_t kVariableDepth = 32;
constexpr std::size_t kLongestResolved = 64 * 1024;

constexpr std::array<std::string_view, 10> kColourFunctions{"rgb", "rgba", "hsl",   "hsla",  "hwb",
                                                            "lab", "lch",  "oklab", "oklch", "color"};

// The properties whose values a colour's name may stand in, beside those named for colour.
constexpr std::array<std::string_view, 12> kColourProperties{"background",  "border",          "outline", "box-shadow",
                                                             "text-shadow", "text-decoration", "fill",    "stroke",
                                                             "column-rule", "caret",           "accent",  "scrollbar"};

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || static_cast<unsigned char>(c) >= 0x80;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view start)
{
    return text.size() - std::min(at, text.size()) >= start.size() && Lowercase(text.substr(at, start.size())) == start;
}

// The end of a string that starts at the quote: past its closing quote, or at the line's end,
// where CSS ends a string that was never closed; none where the text ends first.
std::optional<std::size_t> StringEnd(std::string_view text, std::size_t quote)
{
    const char closing = text[quote];
    for (std::size_t at = quote + 1; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == closing)
            return at + 1;
        else if (text[at] == '\n')
            return at;
    }
    return std::nullopt;
}

// Past the parenthesis that closes the one just before `at`, or none where the text ends.
std::optional<std::size_t> ClosingParenthesis(std::string_view text, std::size_t at)
{
    int depth = 1;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            const auto end = StringEnd(text, at);
            if (!end)
                return std::nullopt;
            at = *end - 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return at + 1;
        }
    }
    return std::nullopt;
}

// Where a line starts, for the line of any place in the text.
class Lines
{
public:
    explicit Lines(std::string_view text)
    {
        starts_.push_back(0);
        for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
            starts_.push_back(at + 1);
    }

    int LineOf(std::size_t at) const
    {
        return int(std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin());
    }

private:
    std::vector<std::size_t> starts_;
};

struct Declaration
{
    std::string property;  // lowercase, but a variable's name as written
    std::string_view value;
    std::size_t at = 0;  // where the value starts in the text
};

struct Rule
{
    std::string selector;
    int line = 0;
    int parent = -1;
    bool atRule = false;  // @media and the like: a group of rules, no rule of its own
    std::vector<Declaration> declarations;
};

// The blocks and declarations of a sheet, the text kept where it is.
struct Parsed
{
    std::vector<Rule> rules;  // the first holds what stands outside any block
    bool partial = false;
    std::string whyPartial;

    void Partly(std::string why)
    {
        if (!std::exchange(partial, true))
            whyPartial = std::move(why);
    }
};

class Parser
{
public:
    Parser(std::string_view text, SheetKind kind, const Lines& lines, Parsed& parsed)
        : text_(text)
        , kind_(kind)
        , lines_(lines)
        , parsed_(parsed)
    {
    }

    // The sheet between the offsets, inside the rule.
    void Parse(std::size_t begin, std::size_t end, int rule);

private:
    std::optional<std::size_t> Skipped(std::size_t at, std::size_t end);
    std::size_t BlanksSkipped(std::size_t at, std::size_t end);
    void Declare(std::size_t begin, std::size_t end, int rule);
    int Open(std::size_t begin, std::size_t end, int parent);

    std::string_view text_;
    SheetKind kind_;
    const Lines& lines_;
    Parsed& parsed_;
};

// Past a comment, string or url() that starts at `at`, or `at` itself where none does; the
// end where one never ends, the sheet then read in part.
std::optional<std::size_t> Parser::Skipped(std::size_t at, std::size_t end)
{
    const std::string_view rest = text_.substr(0, end);
    const char c = rest[at];
    if (c == '/' && at + 1 < end && rest[at + 1] == '*') {
        const std::size_t close = rest.find("*/", at + 2);
        if (close != std::string_view::npos)
            return close + 2;
        parsed_.Partly("en kommentar på rad " + std::to_string(lines_.LineOf(at)) + " tar aldrig slut");
        return end;
    }
    if (c == '/' && at + 1 < end && rest[at + 1] == '/' && kind_ != SheetKind::Css && kind_ != SheetKind::Html) {
        const std::size_t close = rest.find('\n', at);
        return close == std::string_view::npos ? end : close;
    }
    if (c == '"' || c == '\'') {
        if (const auto close = StringEnd(rest, at))
            return close;
        parsed_.Partly("en sträng på rad " + std::to_string(lines_.LineOf(at)) + " tar aldrig slut");
        return end;
    }
    if ((c == 'u' || c == 'U') && StartsWithNoCase(rest, at, "url(") && (at == 0 || !IsNameChar(rest[at - 1]))) {
        const std::size_t close = rest.find(')', at);
        return close == std::string_view::npos ? end : close + 1;
    }
    return std::nullopt;
}

std::size_t Parser::BlanksSkipped(std::size_t at, std::size_t end)
{
    while (at < end) {
        if (IsBlank(text_[at]))
            ++at;
        else if (const auto past = text_[at] == '/' ? Skipped(at, end) : std::nullopt)
            at = *past;
        else
            break;
    }
    return at;
}

void Parser::Parse(std::size_t begin, std::size_t end, int rule)
{
    std::vector<int> open{rule};
    std::size_t tooDeep = 0;  // blocks opened beyond the deepest kept, whose contents are passed over
    std::size_t start = begin;
    int parentheses = 0;
    for (std::size_t at = begin; at < end;) {
        if (const auto past = Skipped(at, end)) {
            at = *past;
            continue;
        }
        const char c = text_[at];
        if (c == '(') {
            ++parentheses;
        } else if (c == ')') {
            parentheses = std::max(0, parentheses - 1);
        } else if (c == '{' && at > 0 && text_[at - 1] == '#' && kind_ == SheetKind::Scss) {
            const std::size_t close = text_.substr(0, end).find('}', at);  // #{…}, Sass's interpolation
            at = close == std::string_view::npos ? end : close + 1;
            continue;
        } else if (c == '{' && parentheses == 0) {
            if (tooDeep || open.size() > kDeepest) {
                ++tooDeep;
                parsed_.Partly("blocken ligger mer än " + std::to_string(kDeepest) + " nivåer djupt på rad "
                               + std::to_string(lines_.LineOf(at)));
            } else {
                open.push_back(Open(start, at, open.back()));
            }
            start = at + 1;
        } else if ((c == ';' || c == '}') && (parentheses == 0 || c == '}')) {
            if (!tooDeep)
                Declare(start, at, open.back());
            if (c == '}') {
                parentheses = 0;
                if (tooDeep)
                    --tooDeep;
                else if (open.size() > 1)
                    open.pop_back();
            }
            start = at + 1;
        }
        ++at;
    }
    if (!tooDeep)
        Declare(start, end, open.back());
}

int Parser::Open(std::size_t begin, std::size_t end, int parent)
{
    begin = BlanksSkipped(begin, end);
    Rule rule;
    rule.selector = std::string(Trimmed(text_.substr(begin, end - begin)));
    rule.line = lines_.LineOf(begin);
    rule.parent = parent;
    rule.atRule = !rule.selector.empty() && rule.selector.front() == '@';
    // A nested rule of Sass or Less stands for its parent's selector joined to its own.
    const Rule& outer = parsed_.rules[std::size_t(parent)];
    if (!rule.atRule && !outer.atRule && !outer.selector.empty()) {
        if (const std::size_t ampersand = rule.selector.find('&'); ampersand == std::string::npos)
            rule.selector = outer.selector + ' ' + rule.selector;
        else
            rule.selector.replace(ampersand, 1, outer.selector);
    } else if (!rule.atRule && outer.atRule) {
        rule.parent = outer.parent;  // a rule within @media belongs to no rule
    }
    parsed_.rules.push_back(std::move(rule));
    return int(parsed_.rules.size() - 1);
}

void Parser::Declare(std::size_t begin, std::size_t end, int rule)
{
    begin = BlanksSkipped(begin, end);
    std::size_t nameEnd = begin;
    if (nameEnd < end && (text_[nameEnd] == '$' || text_[nameEnd] == '@'))
        ++nameEnd;
    while (nameEnd < end && IsNameChar(text_[nameEnd]))
        ++nameEnd;
    const std::size_t colon = BlanksSkipped(nameEnd, end);
    if (nameEnd == begin || colon >= end || text_[colon] != ':')
        return;
    std::string property(text_.substr(begin, nameEnd - begin));
    if (property.front() != '$' && property.front() != '@' && !property.starts_with("--"))
        property = Lowercase(property);
    const std::size_t valueBegin = BlanksSkipped(colon + 1, end);
    parsed_.rules[std::size_t(rule)].declarations.push_back(
        {std::move(property), Trimmed(text_.substr(valueBegin, end - valueBegin)), valueBegin});
}

// `<style>` elements and `style=""` attributes, each read as a sheet, the attributes as the
// declarations of a rule named for their element.
void ParseHtml(std::string_view text, Parser& parser, Parsed& parsed, const Lines& lines)
{
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        if (text.substr(at, 4) == "<!--") {
            const std::size_t close = text.find("-->", at + 4);
            at = close == std::string_view::npos ? text.size() : close + 3;
            continue;
        }
        std::size_t nameEnd = at + 1;
        while (nameEnd < text.size() && IsNameChar(text[nameEnd]))
            ++nameEnd;
        const std::string element = Lowercase(text.substr(at + 1, nameEnd - at - 1));
        if (element.empty()) {
            ++at;
            continue;
        }
        // The attributes, to the tag's end.
        std::size_t place = nameEnd;
        while (place < text.size() && text[place] != '>') {
            if (!IsNameChar(text[place])) {
                ++place;
                continue;
            }
            std::size_t attributeEnd = place;
            while (attributeEnd < text.size() && IsNameChar(text[attributeEnd]))
                ++attributeEnd;
            const std::string attribute = Lowercase(text.substr(place, attributeEnd - place));
            place = attributeEnd;
            while (place < text.size() && IsBlank(text[place]))
                ++place;
            if (place >= text.size() || text[place] != '=')
                continue;
            ++place;
            while (place < text.size() && IsBlank(text[place]))
                ++place;
            std::size_t valueBegin = place;
            std::size_t valueEnd = place;
            if (place < text.size() && (text[place] == '"' || text[place] == '\'')) {
                const std::size_t close = text.find(text[place], place + 1);
                valueBegin = place + 1;
                valueEnd = close == std::string_view::npos ? text.size() : close;
                place = std::min(text.size(), valueEnd + 1);
            } else {
                while (valueEnd < text.size() && !IsBlank(text[valueEnd]) && text[valueEnd] != '>')
                    ++valueEnd;
                place = valueEnd;
            }
            if (attribute == "style") {
                parsed.rules.push_back({element + "[style]", lines.LineOf(at), -1, false, {}});
                parser.Parse(valueBegin, valueEnd, int(parsed.rules.size() - 1));
            }
        }
        at = place;
        if (element == "style" || element == "script") {
            std::size_t close = at;
            while ((close = text.find("</", close)) != std::string_view::npos
                   && !StartsWithNoCase(text, close + 2, element))
                close += 2;
            const std::size_t contentEnd = close == std::string_view::npos ? text.size() : close;
            if (element == "style" && at < contentEnd)
                parser.Parse(at + 1, contentEnd, 0);
            at = contentEnd;
        }
    }
}

// Where a colour is met as the values are read: its place in the list.
class Colours
{
public:
    void Use(const ReadColour& colour, int line, const std::string& name)
    {
        const auto key = (std::uint64_t(colour.colour) << 16) | std::uint64_t(std::lround(colour.alpha * 1000));
        const auto [found, added] = index_.try_emplace(key, colours_.size());
        if (added)
            colours_.push_back({colour, 0, {}, {}, 0});
        SheetColour& used = colours_[found->second];
        ++used.count;
        if (used.lines.empty() || used.lines.back() != line)
            used.lines.push_back(line);
        if (used.name.empty())
            used.name = name;
    }

    std::vector<SheetColour> Taken() { return std::move(colours_); }

private:
    std::vector<SheetColour> colours_;
    std::unordered_map<std::uint64_t, std::size_t> index_;
};

class Reader
{
public:
    Reader(SheetKind kind, const Lines& lines, Parsed& parsed)
        : kind_(kind)
        , lines_(lines)
        , parsed_(parsed)
    {
        Define();
    }

    SheetReading Read();

private:
    void Define();
    std::optional<std::string_view> Lookup(std::string_view name, int rule) const;
    const std::optional<std::string>& Variable(std::string_view name, int rule);
    bool Resolve(std::string_view value, int rule, std::string& out);
    void FindColours(std::string_view value, bool namesToo, std::size_t at, bool exactLines, const std::string& name,
                     Colours& into) const;
    std::optional<ReadColour> OnlyColour(std::string_view value, int rule);
    void ReadPair(const Rule& rule, int index);

    SheetKind kind_;
    const Lines& lines_;
    Parsed& parsed_;
    std::unordered_map<std::string, std::pair<std::string_view, bool>> variables_;  // value, defined at the root
    std::unordered_map<std::string, std::string_view> ruleVariables_;  // by rule and name: each rule's own
    std::vector<std::string_view> resolving_;
    std::unordered_map<std::string, std::optional<std::string>> resolved_;  // by rule and name
    Colours colours_;
    std::vector<SheetPair> pairs_;
};

// A name as a rule holds it.
std::string RuleKey(int rule, std::string_view name)
{
    std::string key = std::to_string(rule) + ' ';
    key += name;
    return key;
}

bool IsVariable(std::string_view property)
{
    return property.starts_with("--") || property.starts_with('$') || property.starts_with('@');
}

// The sheet's variables, each by its last definition, one at the root (:root, html, or
// outside any rule) before any other.
void Reader::Define()
{
    for (std::size_t index = 0; index < parsed_.rules.size(); ++index) {
        const Rule& rule = parsed_.rules[index];
        const bool root = rule.selector.empty() || rule.selector == ":root" || rule.selector == "html";
        for (const Declaration& declaration : rule.declarations) {
            if (!IsVariable(declaration.property))
                continue;
            ruleVariables_.insert_or_assign(RuleKey(int(index), declaration.property), declaration.value);
            auto [found, added] = variables_.try_emplace(declaration.property, declaration.value, root);
            if (!added && (root || !found->second.second))
                found->second = {declaration.value, root};
        }
    }
}

// A variable as a rule sees it: its own definition, an enclosing rule's, then the sheet's.
std::optional<std::string_view> Reader::Lookup(std::string_view name, int rule) const
{
    for (int at = rule; at >= 0; at = parsed_.rules[std::size_t(at)].parent)
        if (const auto own = ruleVariables_.find(RuleKey(at, name)); own != ruleVariables_.end())
            return own->second;
    const auto found = variables_.find(std::string(name));
    if (found == variables_.end())
        return std::nullopt;
    return found->second.first;
}

// A variable's value as the rule sees it, resolved; none where it stands for nothing. Each
// is resolved once for a rule, so that variables made of others twice over take no longer
// than their text.
const std::optional<std::string>& Reader::Variable(std::string_view name, int rule)
{
    std::string key = RuleKey(rule, name);
    if (const auto known = resolved_.find(key); known != resolved_.end())
        return known->second;
    std::optional<std::string> value;
    const bool cycle = std::find(resolving_.begin(), resolving_.end(), name) != resolving_.end();
    if (const std::optional<std::string_view> defined = cycle ? std::nullopt : Lookup(name, rule)) {
        resolving_.push_back(name);
        std::string out;
        if (Resolve(Trimmed(*defined), rule, out))
            value = std::move(out);
        resolving_.pop_back();
    }
    return resolved_.insert_or_assign(std::move(key), std::move(value)).first->second;
}

// The value with every var(), $variable and @variable put in; false where one stands for
// nothing (undefined without a fallback, in a cycle, or too large).
bool Reader::Resolve(std::string_view value, int rule, std::string& out)
{
    if (resolving_.size() > kVariableDepth)
        return false;
    const auto put = [&](std::string_view name, std::optional<std::string_view> fallback) {
        if (const std::optional<std::string>& variable = Variable(name, rule)) {
            out += *variable;
            return out.size() <= kLongestResolved;
        }
        return fallback && Resolve(Trimmed(*fallback), rule, out);
    };
    for (std::size_t at = 0; at < value.size();) {
        if (out.size() > kLongestResolved)
            return false;
        const char c = value[at];
        if (c == '"' || c == '\'') {
            const std::size_t end = StringEnd(value, at).value_or(value.size());
            out.append(value.substr(at, end - at));
            at = end;
        } else if ((c == 'v' || c == 'V') && StartsWithNoCase(value, at, "var(")
                   && (at == 0 || !IsNameChar(value[at - 1]))) {
            const auto close = ClosingParenthesis(value, at + 4);
            if (!close)
                return false;
            const std::string_view inside = value.substr(at + 4, *close - 1 - (at + 4));
            const std::size_t comma = inside.find(',');
            const std::string_view name = Trimmed(inside.substr(0, comma));
            const auto fallback
                = comma == std::string_view::npos ? std::nullopt : std::optional(inside.substr(comma + 1));
            if (!put(name, fallback))
                return false;
            at = *close;
        } else if (((c == '$' && kind_ == SheetKind::Scss) || (c == '@' && kind_ == SheetKind::Less))
                   && at + 1 < value.size() && IsNameChar(value[at + 1])) {
            std::size_t end = at + 1;
            while (end < value.size() && IsNameChar(value[end]))
                ++end;
            if (!put(value.substr(at, end - at), std::nullopt))
                return false;
            at = end;
        } else {
            out.push_back(c);
            ++at;
        }
    }
    return out.size() <= kLongestResolved;
}

// Every colour in a value: its place in the text where the value was read as written, else
// the declaration's line for them all.
void Reader::FindColours(std::string_view value, bool namesToo, std::size_t at, bool exactLines,
                         const std::string& name, Colours& into) const
{
    const auto found = [&](std::size_t begin, std::size_t end) {
        if (const auto read = ReadColourText(value.substr(begin, end - begin)))
            into.Use(*read, lines_.LineOf(exactLines ? at + begin : at), name);
    };
    for (std::size_t place = 0; place < value.size();) {
        const char c = value[place];
        if (c == '"' || c == '\'') {
            place = StringEnd(value, place).value_or(value.size());
        } else if (c == '/' && place + 1 < value.size() && value[place + 1] == '*') {
            const std::size_t close = value.find("*/", place + 2);
            place = close == std::string_view::npos ? value.size() : close + 2;
        } else if (c == '#') {
            std::size_t end = place + 1;
            while (end < value.size() && IsHexDigit(value[end]))
                ++end;
            const std::size_t digits = end - place - 1;
            if ((digits == 3 || digits == 4 || digits == 6 || digits == 8)
                && (end == value.size() || !IsNameChar(value[end])))
                found(place, end);
            place = std::max(end, place + 1);
        } else if (IsNameChar(c) && !(c >= '0' && c <= '9') && (place == 0 || !IsNameChar(value[place - 1]))) {
            std::size_t end = place;
            while (end < value.size() && IsNameChar(value[end]))
                ++end;
            const std::string word = Lowercase(value.substr(place, end - place));
            if (end < value.size() && value[end] == '(') {
                if (word == "url") {
                    const std::size_t close = value.find(')', end);
                    end = close == std::string_view::npos ? value.size() : close + 1;
                } else if (std::find(kColourFunctions.begin(), kColourFunctions.end(), word)
                           != kColourFunctions.end()) {
                    const std::size_t close = ClosingParenthesis(value, end + 1).value_or(value.size());
                    found(place, close);
                    end = close;
                } else if (word.ends_with("gradient") || word == "color-mix" || word == "light-dark"
                           || word == "drop-shadow") {
                    ++end;  // their colours are read within
                } else {
                    // Sass's and Less's colour functions make other colours of theirs.
                    end = ClosingParenthesis(value, end + 1).value_or(value.size());
                }
            } else if (namesToo && (word == "transparent" || ColourOfCssName(word))) {
                found(place, end);
            }
            place = end;
        } else {
            ++place;
        }
    }
}

bool TakesColourNames(std::string_view property)
{
    return property.find("color") != std::string_view::npos
        || std::any_of(kColourProperties.begin(), kColourProperties.end(),
                       [property](std::string_view each) { return property.starts_with(each); });
}

std::string_view WithoutImportant(std::string_view value)
{
    if (const std::size_t bang = value.rfind('!');
        bang != std::string_view::npos && Lowercase(Trimmed(value.substr(bang + 1))) == "important")
        return Trimmed(value.substr(0, bang));
    return value;
}

// The value's colour where it is one colour alone.
std::optional<ReadColour> Reader::OnlyColour(std::string_view value, int rule)
{
    std::string resolved;
    if (!Resolve(WithoutImportant(value), rule, resolved))
        return std::nullopt;
    const std::string_view alone = Trimmed(resolved);
    if (alone.empty() || alone.find(':') != std::string_view::npos)
        return std::nullopt;  // a declaration's text is read whole, but a value is only a value
    return ReadColourText(alone);
}

// A rule's text colour and its background, where the background is a plain colour: the
// background shorthand's with no picture or gradient in it.
void Reader::ReadPair(const Rule& rule, int index)
{
    const Declaration* text = nullptr;
    const Declaration* background = nullptr;
    for (const Declaration& declaration : rule.declarations) {
        if (declaration.property == "color")
            text = &declaration;
        else if (declaration.property == "background-color" || declaration.property == "background")
            background = &declaration;
    }
    if (!text || !background)
        return;
    const auto textColour = OnlyColour(text->value, index);
    std::optional<ReadColour> backgroundColour = OnlyColour(background->value, index);
    if (!backgroundColour && background->property == "background") {
        std::string resolved;
        if (Resolve(WithoutImportant(background->value), index, resolved)) {
            Colours alone;
            FindColours(resolved, true, 0, false, {}, alone);
            const std::vector<SheetColour> found = alone.Taken();
            const std::string lower = Lowercase(resolved);
            if (found.size() == 1 && found.front().count == 1 && lower.find("url(") == std::string::npos
                && lower.find("gradient(") == std::string::npos)
                backgroundColour = found.front().colour;
        }
    }
    if (textColour && backgroundColour)
        pairs_.push_back({rule.selector, rule.line, *textColour, *backgroundColour});
}

SheetReading Reader::Read()
{
    for (std::size_t index = 0; index < parsed_.rules.size(); ++index) {
        const Rule& rule = parsed_.rules[index];
        for (const Declaration& declaration : rule.declarations) {
            const bool variable = IsVariable(declaration.property);
            std::string name;
            if (variable && OnlyColour(declaration.value, int(index)))
                name = declaration.property.substr(declaration.property.starts_with("--") ? 2 : 1);
            const bool written = declaration.value.find("var(") == std::string_view::npos
                && (kind_ == SheetKind::Css || kind_ == SheetKind::Html
                    || declaration.value.find_first_of("$@") == std::string_view::npos);
            if (written) {
                FindColours(declaration.value, TakesColourNames(declaration.property) || !name.empty(), declaration.at,
                            true, name, colours_);
                continue;
            }
            std::string resolved;
            if (Resolve(declaration.value, int(index), resolved))
                FindColours(resolved, TakesColourNames(declaration.property) || !name.empty(), declaration.at, false,
                            name, colours_);
        }
        if (!rule.atRule && !rule.selector.empty())
            ReadPair(rule, int(index));
        resolved_.clear();  // what a rule resolved is its own
    }
    SheetReading reading{colours_.Taken(), std::move(pairs_), parsed_.partial, parsed_.whyPartial};
    GroupNearColours(reading.colours);
    return reading;
}

std::array<double, 4> Place(const SheetColour& colour)
{
    const Triple oklab = OklabOf(LinearOf(colour.colour.colour));
    return {oklab[0], oklab[1], oklab[2], colour.colour.alpha};
}

}  // namespace

SheetReading ReadStyleSheet(std::string_view text, SheetKind kind)
{
    const Lines lines(text);
    Parsed parsed;
    parsed.rules.push_back({});
    Parser parser(text, kind, lines, parsed);
    if (kind == SheetKind::Html)
        ParseHtml(text, parser, parsed, lines);
    else
        parser.Parse(0, text.size(), 0);
    return Reader(kind, lines, parsed).Read();
}

// Leaders first: the most used colours, then the earliest. Each colour joins the nearest
// leader within the distance, else leads a group of its own, so that no group runs from one
// colour to a far one by small steps. Leaders are found by cells of the distance's side, as
// those within it lie in the cells around a colour's own.
void GroupNearColours(std::vector<SheetColour>& colours)
{
    std::vector<std::size_t> order(colours.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    std::stable_sort(order.begin(), order.end(),
                     [&colours](std::size_t a, std::size_t b) { return colours[a].count > colours[b].count; });
    using Cell = std::array<int, 4>;
    const auto cellOf = [](const std::array<double, 4>& place) {
        Cell cell{};
        for (std::size_t axis = 0; axis < cell.size(); ++axis)
            cell[axis] = int(std::floor(place[axis] / kJustNoticeable));
        return cell;
    };
    const auto key = [](const Cell& cell) {
        std::uint64_t packed = 0;
        for (const int each : cell)
            packed = (packed << 16) | std::uint64_t(std::uint16_t(each + 0x8000));
        return packed;
    };
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> leadersIn;
    std::vector<std::size_t> leaderOf(colours.size());
    for (const std::size_t index : order) {
        const std::array<double, 4> place = Place(colours[index]);
        const Cell cell = cellOf(place);
        std::optional<std::size_t> nearest;
        double nearestDistance = kJustNoticeable;
        for (int around = 0; around < 81; ++around) {
            Cell neighbour = cell;
            for (int axis = 0, step = around; axis < 4; ++axis, step /= 3)
                neighbour[std::size_t(axis)] += step % 3 - 1;
            const auto found = leadersIn.find(key(neighbour));
            if (found == leadersIn.end())
                continue;
            for (const std::size_t leader : found->second) {
                const std::array<double, 4> other = Place(colours[leader]);
                double squared = 0;
                for (std::size_t axis = 0; axis < 4; ++axis)
                    squared += (place[axis] - other[axis]) * (place[axis] - other[axis]);
                if (std::sqrt(squared) < nearestDistance) {
                    nearestDistance = std::sqrt(squared);
                    nearest = leader;
                }
            }
        }
        leaderOf[index] = nearest.value_or(index);
        if (!nearest)
            leadersIn[key(cell)].push_back(index);
    }
    std::map<std::size_t, int> groups;
    for (std::size_t index = 0; index < colours.size(); ++index)
        colours[index].group = groups.try_emplace(leaderOf[index], int(groups.size())).first->second;
}

}  // namespace colour
