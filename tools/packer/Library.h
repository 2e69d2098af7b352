#pragma once

#include "packer/Node.h"

namespace kelvos::packer {

// The YAML files of one kind of content: their shared `constants`, `styles` and `templates`, and
// their other top-level entries, which are the assets. docs/content.md describes the notation.
class Library {
public:
    // Adds a parsed file. A name that is already taken is a mistake.
    void Add(const Node& document);

    // The top-level entries with every constant, style, template, `each` and `if` resolved.
    // An entry with a mistake is reported and left out.
    std::vector<Node::Member> ExpandAssets(Diagnostics& diagnostics) const;

private:
    using Scope = std::vector<Node::Member>;
    using Table = std::map<std::string, Node, std::less<>>;

    // What a value is expanded within: the arguments and loop variables in sight, the key under
    // which it stands, and how many templates deep it lies.
    struct Context {
        const Scope& scope;
        const std::string& name;
        int depth = 0;
    };

    static constexpr int MAX_TEMPLATE_DEPTH = 40;

    Node Expand(const Node& node, const Context& context) const;
    Node ExpandScalar(const Node& node, const Context& context) const;
    Node ExpandList(const Node& node, const Context& context) const;
    Node ExpandMap(const Node& node, const Context& context) const;
    void ExpandMember(const Node::Member& member, const Where& where, const Context& context,
                      std::vector<Node::Member>& members) const;
    Node Instantiate(const Node& templateName, std::vector<Node::Member>& own, const Context& context) const;
    Node StyleNamed(const Node& styleName, const Context& context) const;
    std::vector<Scope> Repetitions(const Node& node, const Context& context) const;
    std::string Substitute(const std::string& text, const Where& where, const Context& context) const;
    Node Lookup(std::string_view variable, const Where& where, const Context& context) const;

    Table constants;
    Table styles;
    Table templates;
    std::vector<Node::Member> assets;
};

}  // namespace kelvos::packer
