#pragma once

#include "packer/Diagnostics.h"
#include "packer/ui/Line.h"

namespace kelvos::packer {

class YamlValue;

// The definitions that layouts and drawings share: colours, fonts, styles and templates.
// docs/layouts.md describes the notation.
class Look {
public:
    // A line as it was written, before its templates and variables are resolved.
    struct Source {
        std::vector<std::string> tokens;
        std::vector<Source> children;
        Where where;
    };

    // Takes the definitions of a file, and answers its other lines.
    std::vector<Source> Read(const YamlValue& document);
    // The lines that a source line stands for: none, one or, with `each`, several.
    std::vector<Line> Expand(const Source& source);

    // A name or "rrggbb", and after a slash the opacity in percent.
    Color ParseColor(const std::string& text, const Line& line) const;

    // Font files by the name that labels use.
    OrderedMap<std::string, Line> Fonts;
    // The icon font, with the style sheet that names its glyphs.
    std::optional<Line> Glyphs;

private:
    using Variables = std::map<std::string, std::string>;

    struct Scope {
        Variables variables;
        // The children given where the template is used, until `children` takes them.
        std::vector<Line>* slot = nullptr;
        int depth = 0;
    };

    bool Define(const Source& source);
    void ExpandInto(std::vector<Line>& lines, const Source& source, const Scope& scope);
    std::optional<Line> ExpandOnce(const Source& source, const Scope& scope);
    void Instantiate(Line& line, const Source& definition, int depth);
    std::vector<Line::Word> ResolveStyles(const std::vector<std::string>& tokens) const;

    std::map<std::string, Color> colors;
    std::map<std::string, std::vector<std::string>> styles;
    std::map<std::string, Source> templates;
    int unnamedCount = 0;
};

}  // namespace kelvos::packer
