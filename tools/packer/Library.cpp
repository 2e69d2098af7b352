/*
 * Stores the definitions of the content files, then expands the assets that refer to them. Add
 * resolves no references, so files may refer to each other in any order, but ExpandAssets has to
 * run after the last one is added. Expand recurses by kind of value: ExpandMember and Repetitions
 * deal with keys and loops, ExpandMap merges templates and styles with a map's own members, and
 * Lookup answers `$` references. The Context handed down holds references, so its scope and name
 * must outlive the call. Mistakes travel as ContentError up to the Attempt around one asset.
 */
#include "packer/Library.h"

#include "packer/Arithmetic.h"
#include "packer/Diagnostics.h"

namespace kelvos::packer {
namespace {

// A reference such as `$width` or `$(width)` and the number of characters it takes.
struct VariableReference {
    std::string_view name;
    size_t length = 0;
};

// Expects `text` to begin with `$`. `$width*2` gives the name `width` and length 6, `$(w)px` gives
// `w` and 4. An unclosed `$(` gives an empty name and length 0, which ExpandScalar does not take
// for a whole reference.
VariableReference ReadReference(std::string_view text) {
    if (text.starts_with("$(")) {
        const size_t close = text.find(')');
        return close == text.npos ? VariableReference{} : VariableReference{text.substr(2, close - 2), close + 1};
    }
    size_t end = 1;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
        ++end;
    }
    return {text.substr(1, end - 1), end};
}

// Works `2+1` out before it is passed on, so that `$width*2` keeps its meaning.
YamlValue Folded(const YamlValue& value) {
    // The search starts at index 1, so a plain negative number such as `-5` stays as written.
    // Quoted text is never worked out.
    if (!value.IsScalar() || value.IsQuoted() || value.Text().find_first_of("+-*/%(", 1) == std::string::npos) {
        return value;
    }
    const std::optional<double> number = Calculate(value.Text());
    // Adding 0.0 turns a negative zero into a positive one, so that the text is `0` and not `-0`.
    return number ? YamlValue::Scalar(fmt::format("{:.7g}", *number + 0.0), value.Place()) : value;
}

// Two sides that both work out to numbers are compared by value, otherwise as text.
bool SidesEqual(std::string_view left, std::string_view right) {
    const std::optional<double> a = Calculate(left);
    const std::optional<double> b = Calculate(right);
    return a && b ? *a == *b : left == right;
}

// Expects a condition whose references are already replaced. An absent one is false, and a list or
// map is true even when it is empty.
bool Holds(const YamlValue& condition) {
    if (!condition.IsScalar()) {
        return static_cast<bool>(condition);
    }
    const std::string_view text = condition.Text();
    // The spaces belong to the operator, so `a==b` is no comparison but plain text, which counts
    // as true.
    for (const std::string_view relation : {" == ", " != ", " >= ", " < "}) {
        const size_t at = text.find(relation);
        if (at == text.npos) {
            continue;
        }
        const std::string_view left = text.substr(0, at);
        const std::string_view right = text.substr(at + relation.size());
        if (relation == " == " || relation == " != ") {
            return SidesEqual(left, right) == (relation == " == ");
        }
        const auto number = [&](std::string_view side) {
            return YamlValue::Scalar(std::string(side), condition.Place()).Number();
        };
        // One comparison serves both operators, as `>=` is the opposite of `<`. For `3 >= 3`, 3 <
        // 3 is false and the relation is not ` < `, so false == false holds.
        return (number(left) < number(right)) == (relation == " < ");
    }
    return !text.empty() && text != "false" && text != "0";
}

// The values of one `each` variable: a list, or an inclusive range such as `1..5`.
std::vector<YamlValue> LoopValues(const YamlValue& values) {
    if (!values.IsScalar()) {
        return values.Items();
    }
    const size_t dots = values.Text().find("..");
    if (dots == std::string::npos) {
        values.Fail("expected a list or a range such as 1..5");
    }
    const int first = YamlValue::Scalar(values.Text().substr(0, dots), values.Place()).Int();
    const int last = YamlValue::Scalar(values.Text().substr(dots + 2), values.Place()).Int();
    std::vector<YamlValue> result;
    // Both ends are included: `1..3` gives 1, 2 and 3. A range that runs backwards, such as
    // `3..1`, gives no values and so no repetitions.
    for (int i = first; i <= last; ++i) {
        result.push_back(YamlValue::Scalar(std::to_string(i), values.Place()));
    }
    return result;
}

// Lays `top` over `base`: maps merge member by member, `key+` extends a list, all else is replaced.
void Overlay(std::vector<YamlValue::Member>& base, const std::vector<YamlValue::Member>& top) {
    for (const auto& [writtenKey, value] : top) {
        const bool extends = writtenKey.ends_with('+');
        const std::string key = extends ? writtenKey.substr(0, writtenKey.size() - 1) : writtenKey;
        const auto old = std::ranges::find(base, key, &YamlValue::Member::first);
        if (old == base.end()) {
            // The key goes in without its `+`, so extending a list that the base lacks simply sets
            // it.
            base.emplace_back(key, value);
        } else if (extends) {
            std::vector<YamlValue> items = old->second.Items();
            items.insert(items.end(), value.Items().begin(), value.Items().end());
            old->second = YamlValue::OfItems(std::move(items), value.Place());
        } else if (old->second.IsMap() && value.IsMap()) {
            std::vector<YamlValue::Member> merged = old->second.Members();
            Overlay(merged, value.Members());
            old->second = YamlValue::OfMembers(std::move(merged), value.Place());
        } else {
            old->second = value;
        }
    }
}

// Keeps the order of insertion. An absent value has no place of its own, so the message then falls
// back on `where`.
void AddUnique(std::vector<YamlValue::Member>& members, const std::string& key, const YamlValue& value,
               const Where& where) {
    if (std::ranges::find(members, key, &YamlValue::Member::first) != members.end()) {
        throw ContentError(value ? value.Place() : where, fmt::format("duplicate name '{}'", key));
    }
    members.emplace_back(key, value);
}

bool IsDirective(std::string_view key) {
    return key == "use" || key == "style" || key == "each" || key == "if" || key == "params";
}

}  // namespace

void Library::Add(const YamlValue& document) {
    for (const auto& [key, value] : document.Members()) {
        Table* table = key == "constants"   ? &constants
                       : key == "styles"    ? &styles
                       : key == "templates" ? &templates
                                            : nullptr;
        if (!table) {
            // An entry without a value becomes an empty map placed at the document, so that it
            // still has a place for messages.
            AddUnique(assets, key, value ? value : YamlValue::OfMembers({}, document.Place()), document.Place());
            continue;
        }
        for (const auto& [name, definition] : value.Members()) {
            // On a name already taken, emplace leaves the first definition alone, and the message
            // can point to it.
            const auto [earlier, added] = table->emplace(name, definition);
            if (!added) {
                definition.Fail(fmt::format("'{}' is already defined at {}", name, earlier->second.Place().ToString()));
            }
        }
    }
}

std::vector<YamlValue::Member> Library::ExpandAssets(Diagnostics& diagnostics) const {
    std::vector<YamlValue::Member> expanded;
    const Scope empty;
    for (const YamlValue::Member& asset : assets) {
        // All assets expand into one list, so two entries whose loops produce the same name
        // collide in AddUnique and are reported.
        diagnostics.Attempt([&] { ExpandMember(asset, asset.second.Place(), {empty, asset.first}, expanded); });
    }
    return expanded;
}

YamlValue Library::Expand(const YamlValue& node, const Context& context) const {
    // Depth grows only on entering a template, style or constant, not with nested lists and maps,
    // so the limit catches circular references without restricting how deep plain content may
    // nest.
    if (context.depth > MAX_TEMPLATE_DEPTH) {
        node.Fail("a template, style or constant refers to itself");
    }
    if (node.IsScalar()) {
        return ExpandScalar(node, context);
    }
    if (node.IsList()) {
        return ExpandList(node, context);
    }
    return node.IsMap() ? ExpandMap(node, context) : node;
}

YamlValue Library::ExpandScalar(const YamlValue& node, const Context& context) const {
    const std::string& text = node.Text();
    if (text.find('$') == std::string::npos) {
        return node;
    }
    if (text.starts_with('$')) {
        const VariableReference reference = ReadReference(text);
        // A value that is nothing but one reference becomes the referenced value itself, which may
        // be a list or a map. Anything longer is pasted together as text: `$width*2` with width 3
        // becomes `3*2`, to be worked out when it is read as a number.
        if (reference.length == text.size() && !reference.name.empty()) {
            return Lookup(reference.name, node.Place(), context);
        }
    }
    return YamlValue::Scalar(Substitute(text, node.Place(), context), node.Place(), node.IsQuoted());
}

YamlValue Library::ExpandList(const YamlValue& node, const Context& context) const {
    std::vector<YamlValue> items;
    items.reserve(node.Items().size());
    for (const YamlValue& item : node.Items()) {
        if (!item.IsMap()) {
            items.push_back(Expand(item, context));
            continue;
        }
        for (const Scope& scope : Repetitions(item, context)) {
            const Context inner{scope, context.name, context.depth};
            // A map whose single member is `<<` adds the items of a list to this one, whereas a
            // bare `$points` item would become a nested list. Next to other members, `<<` merges a
            // map instead, in ExpandMember.
            if (item.Has("<<") && item.Members().size() == 1) {
                const YamlValue spliced = Expand(item["<<"], inner);
                items.insert(items.end(), spliced.Items().begin(), spliced.Items().end());
            } else {
                items.push_back(Expand(item, inner));
            }
        }
    }
    return YamlValue::OfItems(std::move(items), node.Place());
}

// Builds the result from weakest to strongest: the template's members, then the styles in the
// order named, then the map's own members. Directives are left out of the result.
YamlValue Library::ExpandMap(const YamlValue& node, const Context& context, const Scope& baseArguments) const {
    std::vector<YamlValue::Member> own;
    for (const YamlValue::Member& member : node.Members()) {
        if (!IsDirective(member.first)) {
            ExpandMember(member, node.Place(), context, own);
        }
    }
    // Arguments passed down for a base template's parameter win over what this body writes under
    // the same key. They join `own` before `use` is resolved, so that Instantiate can take them
    // from there.
    for (const YamlValue::Member& argument : baseArguments) {
        std::erase_if(own, [&](const YamlValue::Member& member) { return member.first == argument.first; });
        own.push_back(argument);
    }
    std::vector<YamlValue::Member> members;
    if (const YamlValue templateName = Expand(node["use"], context)) {
        // This removes from `own` whatever served as an argument. It must come before the final
        // Overlay, or the arguments would show up as members of the result.
        members = Instantiate(templateName, own, context).Members();
    }
    for (const YamlValue& styleName : Expand(node["style"], context).OneOrMany()) {
        Overlay(members, StyleNamed(styleName, context).Members());
    }
    // With nothing to lay them over, the members are returned untouched. Overlay would strip the
    // `+` from a key such as `tags+`, and a style holding it could then no longer extend the list
    // of the map that it is applied to.
    if (members.empty() && !node.Has("use")) {
        return YamlValue::OfMembers(std::move(own), node.Place());
    }
    Overlay(members, own);
    return YamlValue::OfMembers(std::move(members), node.Place());
}

void Library::ExpandMember(const YamlValue::Member& member, const Where& where, const Context& context,
                           std::vector<YamlValue::Member>& members) const {
    const auto& [key, value] = member;
    if (key == "<<") {
        const YamlValue spliced = Expand(value, context);
        // Spliced members are added, not laid over: a name that is already present is an error.
        for (const auto& [splicedKey, splicedValue] : spliced.Members()) {
            AddUnique(members, splicedKey, splicedValue, where);
        }
        return;
    }
    const auto add = [&](const Scope& scope) {
        // The key is expanded once per scope: `button_$i` with i in `1..2` gives `button_1` and
        // `button_2`. A key that leaves out the loop variable repeats itself, and AddUnique
        // rejects it.
        const std::string name = Substitute(key, where, {scope, context.name, context.depth});
        // Only a map is an object with a name of its own; in other values $name keeps its meaning.
        AddUnique(members, name, Expand(value, {scope, value.IsMap() ? name : context.name, context.depth}), where);
    };
    if (!value.IsMap() || !(value.Has("each") || value.Has("if"))) {
        add(context.scope);
        return;
    }
    for (const Scope& scope : Repetitions(value, context)) {
        add(scope);
    }
}

// Takes the template's arguments out of `own` and returns its expanded body.
YamlValue Library::Instantiate(const YamlValue& templateName, std::vector<YamlValue::Member>& own,
                               const Context& context) const {
    const auto found = templates.find(templateName.Text());
    if (found == templates.end()) {
        templateName.Fail(fmt::format("unknown template '{}'", templateName.Text()));
    }
    const YamlValue& body = found->second;
    // The body also sees the variables of the place where the template is used. Parameters are
    // appended behind them and win, since Lookup searches from the back.
    Scope scope = context.scope;
    // Fixes `$name` to the key that uses the template, even inside nested maps of the body that
    // have keys of their own. Being quoted, a name such as `1-2` is not worked out as a sum.
    scope.emplace_back("name", YamlValue::Scalar(context.name, templateName.Place(), true));
    // Refers to `scope`, which still grows below, so a default can use the parameters before it.
    // With params {w: 1, h: $w*2} and the argument w: 3, h expands to `3*2` and is folded to 6.
    const Context inner{scope, context.name, context.depth + 1};
    for (const auto& [parameter, fallback] : body["params"].Members()) {
        const auto argument = std::ranges::find(own, parameter, &YamlValue::Member::first);
        // Arguments were already expanded where the template is used; only a default is expanded
        // in the new scope.
        const YamlValue value = argument != own.end() ? argument->second : Expand(fallback, inner);
        if (argument != own.end()) {
            own.erase(argument);
        }
        scope.emplace_back(parameter, Folded(value));
    }
    // ExpandMap is called directly below, which bypasses the depth check in Expand.
    if (inner.depth > MAX_TEMPLATE_DEPTH) {
        body.Fail("a template refers to itself");
    }
    Scope baseArguments;
    // Loops over a copy, because the body of the loop erases from `own`.
    for (const YamlValue::Member& member : Scope(own)) {
        if (IsParameterOfBase(body, member.first)) {
            baseArguments.push_back(member);
            own.erase(std::ranges::find(own, member.first, &YamlValue::Member::first));
        }
    }
    return ExpandMap(body, inner, baseArguments);
}

// A template that builds on another also takes that one's arguments.
bool Library::IsParameterOfBase(const YamlValue& body, const std::string& key) const {
    const YamlValue* base = &body;
    // Follows the chain of `use` names until a template declares the key or the chain ends. The
    // bound stops templates that use each other in a circle.
    for (int depth = 0; depth < MAX_TEMPLATE_DEPTH; ++depth) {
        base = Find(templates, (*base)["use"].Text(""));
        if (!base || (*base)["params"].Has(key)) {
            return base != nullptr;
        }
    }
    return false;
}

YamlValue Library::StyleNamed(const YamlValue& styleName, const Context& context) const {
    const auto found = styles.find(styleName.Text());
    if (found == styles.end()) {
        styleName.Fail(fmt::format("unknown style '{}'", styleName.Text()));
    }
    // A style is expanded in the scope of its user, so it can refer to that one's parameters and
    // loop variables.
    return Expand(found->second, {context.scope, context.name, context.depth + 1});
}

// One scope for each time that a map appears: every combination of its `each`, filtered by `if`.
std::vector<Library::Scope> Library::Repetitions(const YamlValue& node, const Context& context) const {
    // Starting from one scope makes a map without `each` and `if` appear exactly once.
    std::vector<Scope> scopes{context.scope};
    for (const auto& [variable, values] : node["each"].Members()) {
        std::vector<Scope> combined;
        for (const Scope& scope : scopes) {
            // The values are expanded anew in each scope so far, so a later variable can depend on
            // an earlier one: {x: 1..2, y: 1..$x} gives (1, 1), (2, 1) and (2, 2).
            for (const YamlValue& value : LoopValues(Expand(values, {scope, context.name, context.depth}))) {
                Scope& inner = combined.emplace_back(scope);
                // A map among the values is a row, whose members become variables as well.
                if (value.IsMap()) {
                    inner.insert(inner.end(), value.Members().begin(), value.Members().end());
                }
                // Added after the members of a row, so the variable itself wins over a member of
                // the same name.
                inner.emplace_back(variable, Folded(value));
            }
        }
        scopes = std::move(combined);
    }
    if (node.Has("if")) {
        std::erase_if(scopes, [&](const Scope& scope) {
            return !Holds(Expand(node["if"], {scope, context.name, context.depth}));
        });
    }
    return scopes;
}

std::string Library::Substitute(const std::string& text, const Where& where, const Context& context) const {
    std::string result;
    std::string_view rest = text;
    for (size_t at = rest.find('$'); at != rest.npos; at = rest.find('$')) {
        result += rest.substr(0, at);
        rest.remove_prefix(at);
        // `$$` stands for a plain dollar sign.
        if (rest.starts_with("$$")) {
            result += '$';
            rest.remove_prefix(2);
            continue;
        }
        const VariableReference reference = ReadReference(rest);
        // An absent value becomes empty text. What is inserted is not searched for `$` again, as
        // `rest` moves only through the original text.
        result += Lookup(reference.name, where, context).Text("");
        rest.remove_prefix(reference.length);
    }
    return result.append(rest);
}

YamlValue Library::Lookup(std::string_view variable, const Where& where, const Context& context) const {
    // Searched from the back, so the innermost definition of a name wins.
    for (auto entry = context.scope.rbegin(); entry != context.scope.rend(); ++entry) {
        if (entry->first == variable) {
            return entry->second;
        }
    }
    if (const auto constant = constants.find(variable); constant != constants.end()) {
        // A constant is expanded without the variables in sight, so they cannot change its meaning
        // from one use to another. Only `$name` still follows the context.
        const Scope empty;
        return Folded(Expand(constant->second, {empty, context.name, context.depth + 1}));
    }
    // Checked last, so a variable or constant called `name` takes precedence over the current key.
    if (variable == "name") {
        return YamlValue::Scalar(context.name, where, true);
    }
    throw ContentError(where, fmt::format("unknown parameter or constant '${}'", variable));
}

}  // namespace kelvos::packer
