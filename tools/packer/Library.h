#pragma once

#include "packer/YamlValue.h"

namespace kelvos::packer {

// The YAML files of one kind of content: their shared `constants`, `styles` and `templates`, and
// their other top-level entries, which are the assets. docs/content.md describes the notation.
class Library {
public:
    // Adds a parsed file. A name that is already taken is a mistake.
    void Add(const YamlValue& document);

    // The top-level entries with every constant, style, template, `each` and `if` resolved.
    // An entry with a mistake is reported and left out.
    std::vector<YamlValue::Member> ExpandAssets(Diagnostics& diagnostics) const;

private:
    using Scope = std::vector<YamlValue::Member>;
    using Table = std::map<std::string, YamlValue, std::less<>>;

    // What a value is expanded within: the arguments and loop variables in sight, the key under
    // which it stands, and how many templates deep it lies.
    struct Context {
        const Scope& scope;
        const std::string& name;
        int depth = 0;
    };

    static constexpr int MAX_TEMPLATE_DEPTH = 40;

    YamlValue Expand(const YamlValue& node, const Context& context) const;
    YamlValue ExpandScalar(const YamlValue& node, const Context& context) const;
    YamlValue ExpandList(const YamlValue& node, const Context& context) const;
    YamlValue ExpandMap(const YamlValue& node, const Context& context, const Scope& baseArguments = {}) const;
    bool IsParameterOfBase(const YamlValue& body, const std::string& key) const;
    void ExpandMember(const YamlValue::Member& member, const Where& where, const Context& context,
                      std::vector<YamlValue::Member>& members) const;
    YamlValue Instantiate(const YamlValue& templateName, std::vector<YamlValue::Member>& own,
                          const Context& context) const;
    YamlValue StyleNamed(const YamlValue& styleName, const Context& context) const;
    std::vector<Scope> Repetitions(const YamlValue& node, const Context& context) const;
    std::string Substitute(const std::string& text, const Where& where, const Context& context) const;
    YamlValue Lookup(std::string_view variable, const Where& where, const Context& context) const;

    Table constants;
    Table styles;
    Table templates;
    std::vector<YamlValue::Member> assets;
};

}  // namespace kelvos::packer
