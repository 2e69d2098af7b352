#pragma once

namespace kelvos::StringUtils {

// "troop_infantry" gives "TroopInfantry", but "hq" gives "Hq".
std::string ToPascalCase(std::string_view s);
// "BuildingType" gives "building_type"; runs of capitals stay, so "HQLevel" gives "HQlevel".
std::string ToLowerCaseUnderscoreSeperated(std::string_view s);
// Empty below 1, and plain digits from 200 on.
std::string GetRomanNumeral(int32_t number);
int32_t GetIndexOfFirstNumericCharacter(std::string_view s);
std::string Substring(std::string_view s, int32_t startIndex, int32_t endIndex);
std::string Substring(std::string_view s, int32_t startIndex);
bool IsBlank(std::string_view s);
bool IsNotBlank(std::string_view s);
// Lower-case letters and digits, from the view generator.
std::string GenerateRandom(int32_t length);
bool IsGuidValid(std::string_view guid);
bool IsBase64String(std::string_view s);

int32_t ParseEnumValue(std::string_view name, const EnumNames& names, TypeId type);

// The member that the text names once it is in PascalCase. Digits are taken as a raw value, which
// need not have a member. An empty text gives 0, and so does an unknown name, with an error logged.
template <NamedEnum E>
E ParseEnum(std::string_view name) {
    return static_cast<E>(ParseEnumValue(name, NamesOfEnum(E{}), TypeId::Of<E>()));
}

}  // namespace kelvos::StringUtils
