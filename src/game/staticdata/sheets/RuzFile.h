#pragma once

namespace kelvos {

class Sheet;

// Reads a binary sheet file; docs/static-data.md describes the format. The bytes come from the
// network, so every count is checked against what is left before anything is allocated. A damaged
// file logs why and has no sheets.
class RuzFile final : public Object {
public:
    static constexpr std::string_view SIGNATURE = "\x4A\x4F\x45";
    static constexpr int32_t MAX_SUPPORTED_VERSION = 0;

    explicit RuzFile(std::string_view bytes);

    bool IsValid() const { return valid; }
    const std::vector<Ref<Sheet>>& GetAllSheets() const { return sheets; }
    // Null when there is no such sheet.
    Sheet* GetSheet(int32_t index) const;

private:
    std::vector<Ref<Sheet>> sheets;
    bool valid = false;
};

}  // namespace kelvos
