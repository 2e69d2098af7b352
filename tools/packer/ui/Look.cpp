/*
 * Stores shared definitions and turns written lines into plain ones, with variables, styles,
 * templates and repetition resolved. Read tokenizes a document, keeps its definitions through
 * Define and returns the rest; Expand resolves those, and needs the definitions they use to be
 * stored by then. ExpandInto handles `children` and `each`, ExpandOnce resolves one line, and
 * Instantiate replaces a template by its base kind, calling back into ExpandInto for the
 * template's children. A Scope carries variables, children still to be placed and the nesting
 * depth down this recursion.
 */
#include "packer/ui/Look.h"

#include "packer/YamlValue.h"

namespace kelvos::packer {

namespace {

// Ends the recursion of a template that reaches itself, through its base kind or through its
// children. The 32nd level still expands and the 33rd fails.
constexpr int MAX_TEMPLATE_NESTING = 32;
constexpr std::array<std::string_view, 6> NAMELESS_KINDS = {"rect", "circle", "ngon", "star", "polygon", "speckles"};

// Splits at blanks outside double quotes, and drops the quotes.
std::vector<std::string> Tokenize(const std::string& text, const Where& where) {
    std::vector<std::string> tokens(1);
    bool quoted = false;
    for (const char character : text) {
        if (character == '"') {
            // Quotes may open in the middle of a token: `text="Play now"` becomes the one token
            // `text=Play now`.
            quoted = !quoted;
        } else if (character != ' ' || quoted) {
            tokens.back() += character;
        } else if (!tokens.back().empty()) {
            tokens.emplace_back();
        }
    }
    if (quoted || tokens.back().empty()) {
        throw ContentError(where, quoted ? "a quote is not closed" : "an empty line");
    }
    return tokens;
}

std::vector<Look::Source> ReadSources(const YamlValue& list) {
    std::vector<Look::Source> sources;
    for (const YamlValue& item : list.Items()) {
        if (item.IsScalar()) {
            sources.push_back({Tokenize(item.Text(), item.Place()), {}, item.Place()});
        } else if (item.IsMap() && item.Members().size() == 1) {
            const auto& [text, children] = item.Members().front();
            sources.push_back({Tokenize(text, item.Place()), ReadSources(children), item.Place()});
        } else {
            item.Fail("expected a line, or a line with a colon and its children");
        }
    }
    return sources;
}

// Braces around anything but a word, such as the "{0}" of a format, are left alone.
std::string SubstituteVariables(const std::string& token, const std::map<std::string, std::string>& variables,
                                const Where& where) {
    std::string result;
    for (size_t i = 0; i < token.size(); ++i) {
        const size_t close = token[i] == '{' ? token.find('}', i) : std::string::npos;
        if (close == std::string::npos || !Text::IsLetter(static_cast<char32_t>(token[i + 1]))) {
            result += token[i];
            continue;
        }
        const std::string variable = token.substr(i + 1, close - i - 1);
        const std::string* value = Find(variables, variable);
        if (!value) {
            throw ContentError(where, fmt::format("there is no parameter '{}' here", variable));
        }
        result += *value;
        // Goes on behind the closing brace, so braces inside an inserted value are not substituted
        // again.
        i = close;
    }
    return result;
}

Line PlainLine(const Look::Source& source, size_t firstWord) {
    Line line{.kind = source.tokens[0], .name = source.tokens[1], .where = source.where};
    for (size_t i = firstWord; i < source.tokens.size(); ++i) {
        line.words.push_back(Line::ParseWord(source.tokens[i]));
    }
    return line;
}

}  // namespace

std::vector<Look::Source> Look::Read(const YamlValue& document) {
    std::vector<Source> others = ReadSources(document);
    // The predicate does the storing: Define records a definition and answers true, which also
    // removes it from the lines to return.
    std::erase_if(others, [this](const Source& source) { return Define(source); });
    return others;
}

bool Look::Define(const Source& source) {
    const std::vector<std::string>& tokens = source.tokens;
    const std::string& kind = tokens.front();
    if (kind != "colors" && kind != "style" && kind != "template" && kind != "font" && kind != "glyphs") {
        return false;
    }
    if (tokens.size() < (kind == "colors" ? 2 : 3)) {
        throw ContentError(source.where, fmt::format("this {} is incomplete", kind));
    }

    if (kind == "colors") {
        // A colour list has no name, so its words begin right after the kind. They are stored in
        // order, which lets `accent=ff0000 dim=accent/50` build the second colour on the first.
        const Line line = PlainLine(source, 1);
        for (const Line::Word& word : line.words) {
            colors[word.key] = ParseColor(word.value.value_or(""), line);
        }
    } else if (kind == "style") {
        styles[tokens[1]] = {tokens.begin() + 2, tokens.end()};
    } else if (kind == "template") {
        templates[tokens[1]] = source;
    } else if (kind == "font") {
        Fonts[tokens[1]] = {.kind = kind, .name = tokens[2], .where = source.where};
    } else {
        Glyphs = PlainLine(source, 2);
    }
    return true;
}

Color Look::ParseColor(const std::string& text, const Line& line) const {
    const std::vector<std::string> parts = Text::Split(text, '/');
    const Color* named = Find(colors, parts.front());
    const std::optional<Color> color = named ? *named : Color::FromHex(parts.front());
    const std::optional<float> percent = parts.size() > 1 ? ParseFloat(parts[1]) : 100.0f;
    if (!color || !percent) {
        line.Fail(fmt::format("'{}' is not a colour", text));
    }
    // The percentage scales the alpha the colour already has: a named colour with alpha 0.5,
    // written with `/50`, ends up at 0.25.
    return color->WithAlpha(color->a * *percent / 100.0f);
}

std::vector<Line> Look::Expand(const Source& source) {
    std::vector<Line> lines;
    ExpandInto(lines, source, {});
    return lines;
}

void Look::ExpandInto(std::vector<Line>& lines, const Source& source, const Scope& scope) {
    constexpr std::string_view EACH = "each=";
    if (source.tokens.front() == "children" && scope.slot) {
        // The exchange empties the slot that all copies of this scope point to, so the first
        // `children` reached takes everything and a later one adds nothing. Without a slot,
        // outside a template, `children` is a kind like others.
        Append(lines, std::exchange(*scope.slot, {}));
        return;
    }
    const auto each = std::ranges::find_if(source.tokens, [&](const auto& token) { return token.starts_with(EACH); });
    if (each == source.tokens.end()) {
        if (std::optional<Line> line = ExpandOnce(source, scope)) {
            lines.push_back(std::move(*line));
        }
        return;
    }

    Source repeated = source;
    // Only one `each=` is removed per level, and the recursion handles the next. `sprite
    // Star{each} each=1,2` gives Star1 and Star2, and the line's children see the same `{each}`.
    RemoveFirst(repeated.tokens, *each);
    Scope inner = scope;
    const std::string values = SubstituteVariables(each->substr(EACH.size()), scope.variables, source.where);
    for (const std::string& value : Text::Split(values, ',')) {
        inner.variables["each"] = value;
        ExpandInto(lines, repeated, inner);
    }
}

std::optional<Line> Look::ExpandOnce(const Source& source, const Scope& scope) {
    std::vector<std::string> tokens;
    for (const std::string& token : source.tokens) {
        tokens.push_back(SubstituteVariables(token, scope.variables, source.where));
    }
    // The test comes after substitution: `if={icon}` drops the line with its children when `icon`
    // is empty. With any other value only the `if=` token goes.
    if (Contains(tokens, "if=")) {
        return std::nullopt;
    }
    std::erase_if(tokens, [](const std::string& token) { return token.starts_with("if="); });
    if (tokens.size() > 1 && tokens.front() == "use") {
        tokens.erase(tokens.begin());
    }

    Line line{.kind = tokens.at(0), .where = source.where};
    const bool named = !Contains(NAMELESS_KINDS, line.kind);
    if (named && (tokens.size() < 2 || tokens[1].empty())) {
        line.Fail(fmt::format("a {} needs a name", line.kind));
    }
    if (named) {
        // The counter belongs to the whole Look and is not reset between lines, so two unnamed
        // boxes become, say, `box#1` and `box#2`.
        line.name = tokens[1] == "_" ? Concat(line.kind, "#", ++unnamedCount) : tokens[1];
    }
    line.words = ResolveStyles({tokens.begin() + (named ? 2 : 1), tokens.end()});
    // Children written at the place of use are expanded here, before the template is applied, so
    // they see the variables of that place and not the template's parameters.
    for (const Source& child : source.children) {
        ExpandInto(line.children, child, scope);
    }
    // The base kind may itself be a template, so this repeats until the kind is none.
    for (int depth = scope.depth + 1; templates.contains(line.kind); ++depth) {
        Instantiate(line, templates.at(line.kind), depth);
    }
    return line;
}

// Turns the use of a template into the line that the template stands for.
void Look::Instantiate(Line& line, const Source& definition, int depth) {
    constexpr size_t BASE_KIND = 2;
    if (depth > MAX_TEMPLATE_NESTING) {
        line.Fail(fmt::format("the template '{}' uses itself", line.kind));
    }
    std::vector<Line> given = std::exchange(line.children, {});
    // Starts with `name` alone: a template does not see the variables of the place that uses it,
    // only what is passed as parameters. The slot points at the local `given`, so the scope must
    // not outlive this call.
    Scope scope{{{"name", line.name}}, &given, depth};

    std::vector<std::string> ownTokens;
    for (const std::string& token : std::span(definition.tokens).subspan(BASE_KIND + 1)) {
        if (!token.starts_with('$')) {
            ownTokens.push_back(token);
            continue;
        }
        Line::Word parameter = Line::ParseWord(SubstituteVariables(token, scope.variables, definition.where));
        parameter.key.erase(0, 1);
        // `$width=10` has a default, while a bare `$width` must be given. Matching words are taken
        // out of the line, so they do not count as words of the base kind. The last match wins,
        // and here an empty value does replace the default, which is what lets `if=` drop optional
        // parts. A `$size` parameter also receives a plain `20x30`, since that was parsed under
        // the key `size`.
        std::erase_if(line.words, [&](const Line::Word& word) {
            const bool matches = word.key == parameter.key && word.value;
            parameter.value = matches ? word.value : parameter.value;
            return matches;
        });
        if (!parameter.value) {
            line.Fail(fmt::format("a {} needs {}=", line.kind, parameter.key));
        }
        scope.variables[parameter.key] = *parameter.value;
    }

    // Waits until all parameters are known, so a word may stand before the parameter it uses.
    // Styles are resolved afterwards, so a parameter can also name a style.
    for (std::string& token : ownTokens) {
        token = SubstituteVariables(token, scope.variables, definition.where);
    }
    const std::vector<Line::Word> own = ResolveStyles(ownTokens);
    // The template's words go in front because the last word with a key counts: what is written at
    // the place of use overrides the template.
    line.words.insert(line.words.begin(), own.begin(), own.end());
    line.kind = SubstituteVariables(definition.tokens[BASE_KIND], scope.variables, definition.where);
    for (const Source& child : definition.children) {
        ExpandInto(line.children, child, scope);
    }
    // Children that no `children` line took follow the template's own; otherwise `given` is empty
    // by now.
    Append(line.children, given);
}

std::vector<Line::Word> Look::ResolveStyles(const std::vector<std::string>& tokens) const {
    std::vector<Line::Word> words;
    for (const std::string& token : tokens) {
        if (const std::vector<std::string>* style = Find(styles, token)) {
            // A style's own words may be the look's styles, but not the style itself.
            std::vector<std::string> inner = *style;
            // Without this removal the call below would meet the same style again and never
            // return. The name is added back afterwards as an ordinary word.
            const bool namesItself = std::erase(inner, token) > 0;
            Append(words, ResolveStyles(inner));
            if (namesItself) {
                words.push_back(Line::ParseWord(token));
            }
        } else if (!token.empty()) {
            words.push_back(Line::ParseWord(token));
        }
    }
    return words;
}

}  // namespace kelvos::packer
