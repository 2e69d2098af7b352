#include "packer/Library.h"

#include "packer/Arithmetic.h"

namespace kelvos::packer {
namespace {

// A reference such as `$width` or `$(width)` and the number of characters it takes.
struct VariableReference {
    std::string_view name;
    size_t length = 0;
};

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
Node Folded(const Node& value) {
    if (!value.IsScalar() || value.IsQuoted() || value.Text().find_first_of("+-*/%(", 1) == std::string::npos) {
        return value;
    }
    const std::optional<double> number = Calculate(value.Text());
    return number ? Node::Scalar(fmt::format("{:.7g}", *number + 0.0), value.Place()) : value;
}

bool SidesEqual(std::string_view left, std::string_view right) {
    const std::optional<double> a = Calculate(left);
    const std::optional<double> b = Calculate(right);
    return a && b ? *a == *b : left == right;
}

bool Holds(const Node& condition) {
    if (!condition.IsScalar()) {
        return static_cast<bool>(condition);
    }
    const std::string_view text = condition.Text();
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
            return Node::Scalar(std::string(side), condition.Place()).Number();
        };
        return (number(left) < number(right)) == (relation == " < ");
    }
    return !text.empty() && text != "false" && text != "0";
}

// The values of one `each` variable: a list, or an inclusive range such as `1..5`.
std::vector<Node> LoopValues(const Node& values) {
    if (!values.IsScalar()) {
        return values.Items();
    }
    const size_t dots = values.Text().find("..");
    if (dots == std::string::npos) {
        values.Fail("expected a list or a range such as 1..5");
    }
    const int first = Node::Scalar(values.Text().substr(0, dots), values.Place()).Int();
    const int last = Node::Scalar(values.Text().substr(dots + 2), values.Place()).Int();
    std::vector<Node> result;
    for (int i = first; i <= last; ++i) {
        result.push_back(Node::Scalar(std::to_string(i), values.Place()));
    }
    return result;
}

// Lays `top` over `base`: maps merge member by member, `key+` extends a list, all else is replaced.
void Overlay(std::vector<Node::Member>& base, const std::vector<Node::Member>& top) {
    for (const auto& [writtenKey, value] : top) {
        const bool extends = writtenKey.ends_with('+');
        const std::string key = extends ? writtenKey.substr(0, writtenKey.size() - 1) : writtenKey;
        const auto old = std::ranges::find(base, key, &Node::Member::first);
        if (old == base.end()) {
            base.emplace_back(key, value);
        } else if (extends) {
            std::vector<Node> items = old->second.Items();
            items.insert(items.end(), value.Items().begin(), value.Items().end());
            old->second = Node::List(std::move(items), value.Place());
        } else if (old->second.IsMap() && value.IsMap()) {
            std::vector<Node::Member> merged = old->second.Members();
            Overlay(merged, value.Members());
            old->second = Node::Map(std::move(merged), value.Place());
        } else {
            old->second = value;
        }
    }
}

void AddUnique(std::vector<Node::Member>& members, const std::string& key, const Node& value, const Where& where) {
    if (std::ranges::find(members, key, &Node::Member::first) != members.end()) {
        throw ContentError(value ? value.Place() : where, fmt::format("duplicate name '{}'", key));
    }
    members.emplace_back(key, value);
}

bool IsDirective(std::string_view key) {
    return key == "use" || key == "style" || key == "each" || key == "if" || key == "params";
}

}  // namespace

void Library::Add(const Node& document) {
    for (const auto& [key, value] : document.Members()) {
        Table* table = key == "constants"   ? &constants
                       : key == "styles"    ? &styles
                       : key == "templates" ? &templates
                                            : nullptr;
        if (!table) {
            AddUnique(assets, key, value ? value : Node::Map({}, document.Place()), document.Place());
            continue;
        }
        for (const auto& [name, definition] : value.Members()) {
            const auto [earlier, added] = table->emplace(name, definition);
            if (!added) {
                definition.Fail(fmt::format("'{}' is already defined at {}", name, earlier->second.Place().ToString()));
            }
        }
    }
}

std::vector<Node::Member> Library::ExpandAssets(Diagnostics& diagnostics) const {
    std::vector<Node::Member> expanded;
    const Scope empty;
    for (const Node::Member& asset : assets) {
        diagnostics.Attempt([&] { ExpandMember(asset, asset.second.Place(), {empty, asset.first}, expanded); });
    }
    return expanded;
}

Node Library::Expand(const Node& node, const Context& context) const {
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

Node Library::ExpandScalar(const Node& node, const Context& context) const {
    const std::string& text = node.Text();
    if (text.find('$') == std::string::npos) {
        return node;
    }
    if (text.starts_with('$')) {
        const VariableReference reference = ReadReference(text);
        if (reference.length == text.size() && !reference.name.empty()) {
            return Lookup(reference.name, node.Place(), context);
        }
    }
    return Node::Scalar(Substitute(text, node.Place(), context), node.Place(), node.IsQuoted());
}

Node Library::ExpandList(const Node& node, const Context& context) const {
    std::vector<Node> items;
    items.reserve(node.Items().size());
    for (const Node& item : node.Items()) {
        if (!item.IsMap()) {
            items.push_back(Expand(item, context));
            continue;
        }
        for (const Scope& scope : Repetitions(item, context)) {
            const Context inner{scope, context.name, context.depth};
            if (item.Has("<<") && item.Members().size() == 1) {
                const Node spliced = Expand(item["<<"], inner);
                items.insert(items.end(), spliced.Items().begin(), spliced.Items().end());
            } else {
                items.push_back(Expand(item, inner));
            }
        }
    }
    return Node::List(std::move(items), node.Place());
}

Node Library::ExpandMap(const Node& node, const Context& context) const {
    std::vector<Node::Member> own;
    for (const Node::Member& member : node.Members()) {
        if (!IsDirective(member.first)) {
            ExpandMember(member, node.Place(), context, own);
        }
    }
    std::vector<Node::Member> members;
    if (const Node templateName = Expand(node["use"], context)) {
        members = Instantiate(templateName, own, context).Members();
    }
    for (const Node& styleName : Expand(node["style"], context).OneOrMany()) {
        Overlay(members, StyleNamed(styleName, context).Members());
    }
    if (members.empty() && !node.Has("use")) {
        return Node::Map(std::move(own), node.Place());
    }
    Overlay(members, own);
    return Node::Map(std::move(members), node.Place());
}

void Library::ExpandMember(const Node::Member& member, const Where& where, const Context& context,
                           std::vector<Node::Member>& members) const {
    const auto& [key, value] = member;
    if (key == "<<") {
        const Node spliced = Expand(value, context);
        for (const auto& [splicedKey, splicedValue] : spliced.Members()) {
            AddUnique(members, splicedKey, splicedValue, where);
        }
        return;
    }
    const auto add = [&](const Scope& scope) {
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
Node Library::Instantiate(const Node& templateName, std::vector<Node::Member>& own, const Context& context) const {
    const auto found = templates.find(templateName.Text());
    if (found == templates.end()) {
        templateName.Fail(fmt::format("unknown template '{}'", templateName.Text()));
    }
    const Node& body = found->second;
    Scope scope{{"name", Node::Scalar(context.name, templateName.Place(), true)}};
    const Context inner{scope, context.name, context.depth + 1};
    for (const auto& [parameter, fallback] : body["params"].Members()) {
        const auto argument = std::ranges::find(own, parameter, &Node::Member::first);
        const Node value = argument != own.end() ? argument->second : Expand(fallback, inner);
        if (argument != own.end()) {
            own.erase(argument);
        }
        scope.emplace_back(parameter, Folded(value));
    }
    return Expand(body, inner);
}

Node Library::StyleNamed(const Node& styleName, const Context& context) const {
    const auto found = styles.find(styleName.Text());
    if (found == styles.end()) {
        styleName.Fail(fmt::format("unknown style '{}'", styleName.Text()));
    }
    const Scope empty;
    return Expand(found->second, {empty, context.name, context.depth + 1});
}

// One scope for each time that a map appears: every combination of its `each`, filtered by `if`.
std::vector<Library::Scope> Library::Repetitions(const Node& node, const Context& context) const {
    std::vector<Scope> scopes{context.scope};
    for (const auto& [variable, values] : node["each"].Members()) {
        std::vector<Scope> combined;
        for (const Scope& scope : scopes) {
            for (const Node& value : LoopValues(Expand(values, {scope, context.name, context.depth}))) {
                Scope& inner = combined.emplace_back(scope);
                // A map among the values is a row, whose members become variables as well.
                if (value.IsMap()) {
                    inner.insert(inner.end(), value.Members().begin(), value.Members().end());
                }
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
        if (rest.starts_with("$$")) {
            result += '$';
            rest.remove_prefix(2);
            continue;
        }
        const VariableReference reference = ReadReference(rest);
        result += Lookup(reference.name, where, context).Text("");
        rest.remove_prefix(reference.length);
    }
    return result.append(rest);
}

Node Library::Lookup(std::string_view variable, const Where& where, const Context& context) const {
    for (auto entry = context.scope.rbegin(); entry != context.scope.rend(); ++entry) {
        if (entry->first == variable) {
            return entry->second;
        }
    }
    if (const auto constant = constants.find(variable); constant != constants.end()) {
        const Scope empty;
        return Folded(Expand(constant->second, {empty, context.name, context.depth + 1}));
    }
    if (variable == "name") {
        return Node::Scalar(context.name, where, true);
    }
    throw ContentError(where, fmt::format("unknown parameter or constant '${}'", variable));
}

}  // namespace kelvos::packer
