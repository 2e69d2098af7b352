#pragma once

namespace kelvos {

// The step of a story that shows a character.
class ShowHologramStoryAction final : public Object {
public:
    std::string Character;
};

// The step of a story that shows a line of dialogue.
class ShowTranscriptStoryAction final : public Object {
public:
    std::string Text;
    std::string Title;
};

// The step of a story that animates the character.
class PlayHoloAnimationStoryAction final : public Object {
public:
    std::string AnimName;
};

// The step of a story that shows a picture with a text.
class ShowHologramInfoStoryAction final : public Object {
public:
    std::string ImageName;
    std::string DisplayText;
    std::string TitleText;
    bool PlanetPanel = false;
};

}  // namespace kelvos
